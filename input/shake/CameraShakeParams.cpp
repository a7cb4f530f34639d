/*
 * Builds, clamps and copies a shake request. The clamps run in a fixed order, because Frequency is
 * bounded by the already corrected Duration.
 */
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Framework {

CameraShakeParams::CameraShakeParams()
    : Intensity(std::vector<Engine::Keyframe>{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 0.0f)}) {}

void CameraShakeParams::Validate() {
  Duration = Duration > 0.1f ? Duration : 0.1f;
  Frequency = Frequency < Duration ? Frequency : Duration;
  // Duration is at least 0.1 by now, so this floor cannot exceed it: 0.05 and 1 end as 0.1 and
  // 0.1.
  Frequency = Frequency > 0.02f ? Frequency : 0.02f;
  if (Roll < 0.0f) Roll = 0.0f;
  if (Range < 0.0f) Range = 0.0f;
  if (Intensity.length() == 0) Intensity.AddKey(Engine::Keyframe(0.0f, 1.0f));
  // An empty curve has just gained its key at 0, so it ends at time 1; a lone key at 2 gains its
  // zero at 3.
  if (Intensity.length() <= 1) Intensity.AddKey(Engine::Keyframe(Intensity.keys()[0].time + 1.0f, 0.0f));
  if (Directions.empty()) Directions.assign(1, Engine::Vector3(0.0f, 0.2f, 0.0f));
}

std::shared_ptr<CameraShakeParams> CameraShakeParams::Clone() const {
  auto copy = std::make_shared<CameraShakeParams>();
  copy->Priority = Priority;
  copy->Duration = Duration;
  copy->Frequency = Frequency;
  copy->Roll = Roll;
  copy->Range = Range;
  copy->ByDistance = ByDistance;
  copy->Intensity = Engine::AnimationCurve(Intensity.keys());
  copy->Intensity.preWrapMode = Intensity.preWrapMode;
  copy->Intensity.postWrapMode = Intensity.postWrapMode;
  copy->Directions = Directions;
  return copy;
}

}  // namespace Tarvo::Framework
