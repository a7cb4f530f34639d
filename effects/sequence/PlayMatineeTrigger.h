// PlayMatineeTrigger: a trigger volume that starts a Matinee: an accepted entry
// begins a Delay (scaled time) and switches the component on; when it is over the
// Matinee is sought to SeekTime (with Seek) and played. A further accepted entry
// restarts the delay. An empty Matinee plays nothing.
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "input/triggers/Trigger.h"

namespace Tarvo::Framework::Sequence {
class Matinee;
}

namespace Tarvo::Framework::Triggers {

class PlayMatineeTrigger : public Trigger {
 public:
  Engine::Ref<Sequence::Matinee> Matinee;
  bool Seek = false;
  float SeekTime = 0.0f;
  float Delay = 0.0f;

 protected:
  bool OnEnter(Engine::Collider& other) override;
  void Update() override;

 private:
  Tarvo::Framework::TimeWatch _DelayTW;
};

}  // namespace Tarvo::Framework::Triggers
