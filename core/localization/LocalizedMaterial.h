// Swaps the material of the renderer on its object by the selected language:
// the material of the first entry for that language (even an empty one), else
// the renderer's material as it was first found. Refreshed when it is enabled
// and, through Localization::UpdateScene, on every change of language. Without
// a renderer on its object it does nothing.
#pragma once

#include <memory>
#include <vector>

#include "core/localization/Language.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Tarvo::Framework {

class LocalizedMaterial : public Engine::Component {
 public:
  struct MaterialData {
    LocalizationLanguage Language = LocalizationLanguage::English;
    std::shared_ptr<Engine::Material> Material;
  };

  // Set in the editor.
  std::vector<MaterialData> Materials;

  // Every LocalizedMaterial on an active object.
  static void UpdateAll();
  void UpdateMaterial();

 protected:
  void OnEnable() override { UpdateMaterial(); }

 private:
  Engine::Ref<Engine::Renderer> _Renderer;
  std::shared_ptr<Engine::Material> _DefaultMaterial;
};

}  // namespace Tarvo::Framework
