// RandomActive: switches Target on after each random pause drawn from Interval;
// the target hides itself again. An unset target is skipped.
#pragma once

#include "base/values/MinMax.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class RandomActive : public Engine::Component {
 public:
  // Set in the editor.
  Tarvo::Framework::MinMax Interval{2.0f, 5.0f};
  Engine::Ref<Engine::SceneObject> Target;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Tarvo::Framework::TimeWatch _TW;
};
