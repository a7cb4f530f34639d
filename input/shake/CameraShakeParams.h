// CameraShakeParams: one shake request. Requests are shared, never copied: the
// broadcast hands the caller's object to every receiver, each keeps it while it
// shakes, and Validate clamps it in place. Intensity always has a curve (the
// constructor makes one); Clone copies keys and directions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

class CameraShakeParams {
 public:
  CameraShakeParams();

  std::int32_t Priority = 0;
  float Duration = 1.0f;
  float Frequency = 0.1f;
  float Roll = 0.5f;
  float Range = 50.0f;
  bool ByDistance = true;
  Engine::AnimationCurve Intensity;
  std::vector<Engine::Vector3> Directions{Engine::Vector3(0.0f, 0.2f, 0.0f)};

  // Clamps durations, roll and range, completes the curve and the directions.
  void Validate();
  std::shared_ptr<CameraShakeParams> Clone() const;
};

class CameraShakeEventArgs : public Engine::EventArgs {
 public:
  CameraShakeEventArgs(std::shared_ptr<CameraShakeParams> shake, const Engine::Vector3& source)
      : Shake(std::move(shake)), Source(source) {}

  std::shared_ptr<CameraShakeParams> Shake;
  Engine::Vector3 Source;
};

using CameraShakeEvent = Engine::Event<Engine::Object*, const CameraShakeEventArgs&>;

}  // namespace Tarvo::Framework
