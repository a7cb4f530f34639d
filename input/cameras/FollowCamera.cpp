/*
 * Eases the camera's yaw and height toward the target's in each late step, then rebuilds the
 * position from both, so the transform itself carries the state from one frame to the next.
 */
#include "input/cameras/FollowCamera.h"

#include <cmath>

#include "base/components/GamePause.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

namespace Tarvo::Framework {

namespace {
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

void FollowCamera::LateUpdate() {
  const Engine::Transform* target = Target.Get();
  if (GamePause::Paused || target == nullptr) return;
  const Engine::Vector3 at = target->position();
  const float wantedYaw = target->eulerAngles().y;
  const float wantedHeight = at.y + Height;
  float yaw = transform().eulerAngles().y;
  float height = transform().position().y;
  const float dt = IgnoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
  float d = wantedYaw - yaw;
  // Wraps the difference to the short way round: turning from 350 to 10, -340 becomes 20, and a
  // difference of 270 becomes -90.
  d = d - 360.0f * std::floor(d / 360.0f);
  if (d > 180) d -= 360;
  yaw += d * Clamp01(RotationDamping * dt);
  height += (wantedHeight - height) * Clamp01(HeightDamping * dt);
  const Engine::Vector3 f = Engine::Quaternion::Euler(0, yaw, 0) * Engine::Vector3(0, 0, 1);
  transform().SetPosition(Engine::Vector3(at.x - f.x * Distance, height, at.z - f.z * Distance));
  transform().LookAt(at);
}

}  // namespace Tarvo::Framework
