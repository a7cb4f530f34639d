// FramePerSecond: a frame-rate meter. FPS is the frames counted since the last
// measurement divided by the real time elapsed since then, rounded (halves to
// even); measured every Frequency seconds by a routine (default) or in the
// per-frame step. 0 before the first measurement.
#pragma once

#include "base/StaticBehaviour.h"
#include "engine/core/Routine.h"

namespace Tarvo::Framework {

class FramePerSecond : public DynamicBehaviour {
 public:
  float Frequency = 0.5f;
  bool UseRoutine = true;

  int FPS() const { return _FPS; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Routine Measure();
  void BeginCount();
  void Measured();

  int _FPS = 0;
  int _Frames = 0;
  double _Since = 0.0;
};

}  // namespace Tarvo::Framework
