/*
 * Chooses a renderer's material from the entries for the selected language. Every update starts
 * again from the remembered default, so nothing of the previous language carries over.
 */
#include "core/localization/LocalizedMaterial.h"

#include "core/localization/Localization.h"
#include "engine/core/Scenes.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework {

void LocalizedMaterial::UpdateAll() {
  for (LocalizedMaterial* m : Engine::FindObjectsOfType<LocalizedMaterial>(Engine::FindMode::ActiveObjects)) {
    m->UpdateMaterial();
  }
}

void LocalizedMaterial::UpdateMaterial() {
  Engine::Renderer* renderer = _Renderer.Get();
  if (renderer == nullptr) {
    renderer = GetComponent<Engine::Renderer>();
    if (renderer == nullptr) return;
    _Renderer = renderer;
    // Read only when the renderer is newly found, before the swap below. Reading it on later
    // updates would make a localized material the fallback.
    _DefaultMaterial = renderer->sharedMaterial();
  }
  const LocalizationLanguage language = Localization::SelectedLanguage();
  std::shared_ptr<Engine::Material> chosen = _DefaultMaterial;
  for (const MaterialData& entry : Materials) {
    if (entry.Language == language) {
      chosen = entry.Material;
      break;
    }
  }
  if (renderer->sharedMaterial() != chosen) renderer->SetSharedMaterial(std::move(chosen));
}

}  // namespace Tarvo::Framework
