// MatineeBreak: lets the player skip a cutscene by holding a key. After
// StartDelay seconds of play time, holding BreakKey for KeyHoldTime starts the
// skip (BreakStart: optional pause, the screen fader covers over Delay - 0.2 s);
// after Delay the Matinee stops without rollback, the check point is applied,
// the fader uncovers (Break) and this component switches itself off. A frame
// without the key restarts the hold. Needs a Matinee and a CheckPoint on its own
// object: without one the creation hook throws MissingComponentException.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace Tarvo::Framework {
class CheckPoint;
}

namespace Tarvo::Framework::Sequence {

class Matinee;

class MatineeBreak : public DynamicBehaviour {
 public:
  float StartDelay = 2.0f;
  Engine::KeyCode BreakKey = Engine::KeyCode::Escape;
  float KeyHoldTime = 0.0f;
  float Delay = 0.0f;
  bool PauseOnBreak = false;

  Sequence::Matinee* Matinee() const { return _Matinee.Get(); }

 protected:
  void GetReferences() override;
  void Update() override;
  virtual void BreakStart();
  virtual void Break();

 private:
  Engine::Ref<Sequence::Matinee> _Matinee;
  Engine::Ref<CheckPoint> _CheckPoint;
  bool _IsBreaking = false;
  TimeWatch _BreakDelay;
  TimeWatch _KeyHoldTW;
};

}  // namespace Tarvo::Framework::Sequence
