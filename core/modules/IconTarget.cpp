/*
 * Places a camera to look at a point from a given distance and direction; LookAtMe passes the
 * component's own fields to the static LookAt.
 */
#include "core/modules/IconTarget.h"

#include "engine/math/Quaternion.h"

namespace Tarvo::Framework::Modules {

void IconTarget::LookAtMe(Engine::Transform& camera) const {
  const Engine::Transform* target = Target.Get();
  if (target == nullptr) return;
  LookAt(target->position(), Rotation, Offset, Distance, camera);
}

void IconTarget::LookAt(const Engine::Vector3& target, const Engine::Vector3& rotation, const Engine::Vector3& offset,
                        float distance, Engine::Transform& camera) {
  const Engine::Quaternion q = Engine::Quaternion::Euler(rotation);
  // With no rotation or offset, target (0, 0, 0) and distance 2 put the camera at (0, 0, -2).
  camera.SetPosition(target + q * Engine::Vector3(0, 0, -distance) + q * offset);
  camera.SetRotation(q);
}

}  // namespace Tarvo::Framework::Modules
