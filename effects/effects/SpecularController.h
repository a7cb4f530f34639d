// SpecularController: one specular colour ("_SpecColor") on every shared material
// of the scene that has one. On start it collects the distinct shared materials of
// the active renderers of the loaded scenes (in the order found) and gives them
// DefaultColor; on destroy they get DefaultColor back. The materials are shared
// assets held by their renderers, so the colour reaches every object using them.
// A singleton: the first one created is Instance; a later one destroys its object.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Material;
}

namespace Tarvo::Framework::Effects {

class SpecularController : public Engine::Component {
 public:
  static SpecularController* Instance() { return _Instance.Get(); }

  Engine::Color DefaultColor;

  Engine::Color SpecularColor() const { return _SpecColor; }
  // Stores the colour and applies it.
  void SetSpecularColor(const Engine::Color& color);
  // Applies the colour without storing it.
  void SetColor(const Engine::Color& color);
  const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return _Materials; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static Engine::Ref<SpecularController> _Instance;
  std::vector<std::shared_ptr<Engine::Material>> _Materials;
  int _SpecId = 0;
  Engine::Color _SpecColor;
  bool _Duplicate = false;
};

}  // namespace Tarvo::Framework::Effects
