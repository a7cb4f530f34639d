// BazaarCloudButton: the store's cloud-save button, for builds without the
// store's cloud save: it hides itself (and its busy indicator).
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Plugins {

class BazaarCloudButton : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> Loading;  // the busy indicator; set in the scene

  void Click() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Tarvo::Framework::TimeWatch _DisableTW;
};

}  // namespace Tarvo::Plugins
