/*
 * Pushes a camera position to the front of a list of planes and, separately, tracks the point a
 * forward ray reaches. ApplyLimit hands one position by reference from plane to plane, so each
 * check starts from the previous result. Awake and OnDestroy keep the single slot that Instance
 * reads.
 */
#include "input/cameras/CameraLimit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Tarvo::Framework {

namespace {
Engine::Ref<CameraLimitPlane>& Live() {
  static Engine::Ref<CameraLimitPlane> live;
  return live;
}
}  // namespace

void LimitPlane::Awake() { _Plane = Engine::Plane(transform().forward(), transform().position()); }

CameraLimitPlane* CameraLimitPlane::Instance() { return Live().Get(); }

void CameraLimitPlane::Awake() {
  if (Live().Get() != nullptr) {
    Engine::Destroy(&gameObject());
    return;
  }
  CameraLimit::Awake();
  Live() = Engine::Ref<CameraLimitPlane>(this);
  _Live = true;
}

void CameraLimitPlane::OnDestroy() {
  // A duplicate turned away in Awake never ran the base Awake, so it skips the base teardown too.
  if (!_Live) return;
  CameraLimit::OnDestroy();
  if (Live().Get() == this) Live().Reset();
}

void CameraLimitPlane::ApplyLimit(Engine::Vector3& cameraPosition, const Engine::Vector3&) {
  if (!Limits) return;
  for (const Engine::Ref<LimitPlane>& limit : *Limits) {
    if (const LimitPlane* plane = limit.Get()) CheckPlane(plane->Plane(), cameraPosition);
  }
}

void CameraLimitPlane::CheckPlane(const Engine::Plane& plane, Engine::Vector3& cameraPosition) {
  if (plane.GetSide(cameraPosition)) return;
  _Ray = Engine::Ray(cameraPosition, plane.normal);
  float t = 0;
  // For a plane at z 0 facing +z, a camera at z -3 gives t = 3 and lands on z 0.
  if (plane.Raycast(_Ray, t) && t > 0) cameraPosition = _Ray.GetPoint(t);
}

void CameraTarget::FixedUpdate() {
  const Engine::Vector3 direction = transform().forward().normalized();
  _Ray = Engine::Ray(transform().position() + direction * MinDistance, direction);
  if (Engine::Physics::Raycast(_Ray, _Hit, MaxDistance, Layers)) {
    _Target = _Hit.point;
  } else {
    _Target = transform().position() + direction * MaxDistance;
  }
}

}  // namespace Tarvo::Framework
