#include "effects/effects/SpecularController.h"

#include <algorithm>

#include "engine/core/Scenes.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::Effects {

Engine::Ref<SpecularController> SpecularController::_Instance;

void SpecularController::Awake() {
  if (_Instance && _Instance.Get() != this) {
    _Duplicate = true;
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  _SpecId = Engine::Material::PropertyToID("_SpecColor");
}

void SpecularController::Start() {
  if (_Duplicate) return;
  _Materials.clear();
  for (Engine::Renderer* r : Engine::FindObjectsOfType<Engine::Renderer>(Engine::FindMode::ActiveAndEnabled)) {
    for (const auto& m : r->sharedMaterials()) {
      if (!m || !m->HasProperty(_SpecId)) continue;
      if (std::find(_Materials.begin(), _Materials.end(), m) == _Materials.end()) _Materials.push_back(m);
    }
  }
  SetColor(DefaultColor);
}

void SpecularController::OnDestroy() {
  if (_Duplicate) return;
  SetColor(DefaultColor);
  if (_Instance.Get() == this) _Instance = nullptr;
}

void SpecularController::SetSpecularColor(const Engine::Color& color) {
  _SpecColor = color;
  SetColor(color);
}

void SpecularController::SetColor(const Engine::Color& color) {
  for (const auto& m : _Materials) m->SetColor(_SpecId, color);
}

}  // namespace Tarvo::Framework::Effects
