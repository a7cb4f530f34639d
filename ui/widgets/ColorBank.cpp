/*
 * Looks up colours by key and writes them into a UI component on the key's object. A key reaches
 * Refresh when it is enabled or through UpdateScene, which walks the keys found in the scene.
 * Refresh fetches the shared bank through Instance, finds an entry with FindColor and stops after
 * the first component it can colour. The cached bank serves all callers until its own OnDestroy or
 * ResetForTests drops it.
 */
#include "ui/widgets/ColorBank.h"

#include <algorithm>

#include "base/helpers/Utility.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ToggleFollowers.h"

namespace Tarvo::Framework::UI {

std::shared_ptr<ColorBank> ColorBank::_Instance;

std::shared_ptr<ColorBank> ColorBank::Instance() {
  if (_Instance) return _Instance;
  _Instance = Engine::Assets::Load<ColorBank>(AssetName);
  // The fallback is cached too, so after a failed load later calls return this same bank and do
  // not try the asset again until the cache is reset. Its Colors stays null, which makes Refresh
  // return early.
  if (!_Instance) _Instance = std::make_shared<ColorBank>();
  return _Instance;
}

void ColorBank::ResetForTests() { _Instance.reset(); }

void ColorBank::OnEnable() {
  if (!Colors) return;
  // Taking the maximum with the current value means the counter never falls: ids 3, 7 and 5 leave
  // 7, and GetNewColorId then returns 8.
  for (const ColorData& c : *Colors) _MaxColorId = std::max(_MaxColorId, c.Id);
}

void ColorBank::OnDestroy() {
  // Only the cached bank clears the cache; destroying another bank leaves it in place.
  if (_Instance.get() == this) _Instance.reset();
}

// Returns a pointer into the caller's vector, valid only until that vector is changed or
// destroyed. With duplicate ids the first entry wins.
const ColorBank::ColorData* ColorBank::FindColor(const std::vector<ColorData>& colors, int id) {
  for (const ColorData& c : colors) {
    if (c.Id == id) return &c;
  }
  return nullptr;
}

const ColorBank::ColorData* ColorBank::FindColor(const std::vector<ColorData>& colors, const std::string& colorName) {
  for (const ColorData& c : colors) {
    if (c.Name == colorName) return &c;
  }
  return nullptr;
}

void ColorBank::UpdateScene() {
  for (ColorKey* key : Engine::FindObjectsOfType<ColorKey>()) Refresh(*key);
}

void ColorBank::Refresh(ColorKey& ck) {
  const std::shared_ptr<ColorBank> bank = Instance();
  if (!bank->Colors) return;
  const ColorData* data = FindColor(*bank->Colors, ck.ColorId);
  // The name is tried only when no id matches, so a key whose id hits an entry ignores its name.
  if (data == nullptr) data = FindColor(*bank->Colors, ck.ColorName);
  if (data == nullptr) {
    Engine::SceneObject& object = ck.gameObject();
    Engine::Log::Warning("invalid Color for ColorKey '" + Utility::GetPath(&object.Root(), object) + "'");
    return;
  }
  using CS = ColorKey::ComponentSelection;
  const CS cs = ck.Component;
  // With Auto each check below passes and the first component present takes the colour. A specific
  // kind lets only its own check pass, and nothing is coloured if that component is absent.
  auto allowed = [cs](CS kind) { return cs == CS::Auto || cs == kind; };
  const Engine::Color normal = data->Color.normalColor;
  Engine::SceneObject& o = ck.gameObject();
  if (allowed(CS::Text)) {
    if (auto* text = o.GetComponent<Engine::UI::Text>()) {
      text->SetColor(normal);
      // An entry without a material writes a default one, so a material left by an earlier colour
      // does not stay on the text.
      text->material() = data->Material ? *data->Material : Engine::UI::Material{};
      return;
    }
  }
  if (allowed(CS::Selectable)) {
    if (auto* selectable = o.GetComponent<Engine::UI::Selectable>()) {
      // A selectable takes the whole colour block; the other targets get single colours out of it.
      selectable->SetColors(data->Color);
      return;
    }
  }
  if (allowed(CS::Image)) {
    if (auto* image = o.GetComponent<Engine::UI::Image>()) {
      image->SetColor(normal);
      return;
    }
  }
  // An Outline is a Shadow too: it answers first, as it is asked first.
  if (allowed(CS::Outline)) {
    if (auto* outline = o.GetComponent<Engine::UI::Outline>()) {
      outline->effectColor = normal;
      return;
    }
  }
  if (allowed(CS::Shadow)) {
    if (auto* shadow = o.GetComponent<Engine::UI::Shadow>()) {
      shadow->effectColor = normal;
      return;
    }
  }
  if (allowed(CS::ToggleColor)) {
    if (auto* toggle = o.GetComponent<ToggleColor>()) {
      toggle->On = normal;
      toggle->Off = data->Color.disabledColor;
    }
  }
}

Engine::Component* ColorKey::GetTargetComponent(ComponentSelection cs, Engine::SceneObject& obj) {
  switch (cs) {
    case ComponentSelection::Auto: {
      // All six lookups run before the loop starts, and the order of the array decides which
      // component wins.
      Engine::Component* found[] = {obj.GetComponent<Engine::UI::Text>(), obj.GetComponent<Engine::UI::Selectable>(),
                                    obj.GetComponent<Engine::UI::Image>(), obj.GetComponent<ToggleColor>(),
                                    obj.GetComponent<Engine::UI::Outline>(), obj.GetComponent<Engine::UI::Shadow>()};
      for (Engine::Component* c : found) {
        if (c != nullptr) return c;
      }
      return nullptr;
    }
    case ComponentSelection::Text: return obj.GetComponent<Engine::UI::Text>();
    case ComponentSelection::Selectable: return obj.GetComponent<Engine::UI::Selectable>();
    case ComponentSelection::Image: return obj.GetComponent<Engine::UI::Image>();
    case ComponentSelection::ToggleColor: return obj.GetComponent<ToggleColor>();
    case ComponentSelection::Outline: return obj.GetComponent<Engine::UI::Outline>();
    case ComponentSelection::Shadow: return obj.GetComponent<Engine::UI::Shadow>();
  }
  return nullptr;
}

}  // namespace Tarvo::Framework::UI
