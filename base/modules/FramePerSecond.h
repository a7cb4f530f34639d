// FramePerSecond: a frame-rate meter. FPS is the frames the engine rendered since
// the last mark over the real seconds since it, rounded (halves to even), measured
// every Frequency seconds of scaled time by a routine (Coroutine) or in the
// per-frame step. 0 before the first measurement; an interval of no real time
// keeps the last value. At time scale 0 the interval never ends: FPS stays.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Routine.h"

namespace Tarvo::Framework::Modules {

class FramePerSecond : public DynamicBehaviour {
 public:
  float Frequency = 0.5f;
  bool Coroutine = true;

  int FPS() const { return _FPS; }
  void SetFPS(int fps) { _FPS = fps; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Routine Measure();
  void Mark();
  int Rate() const;

  TimeWatch _UpdateTW;
  int _LastFrameCount = 0;
  float _LastTime = 0.0f;
  int _FPS = 0;
};

}  // namespace Tarvo::Framework::Modules
