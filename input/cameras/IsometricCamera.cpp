/*
 * Turns the pointer, a target and a few angles into a camera pose once per frame. Update casts the
 * pointer ray; the late step then computes the pull of the point of interest and the zoom that
 * depends on it, and UpdateCamera hands angles and zoom to SetScreenSpace before Place writes the
 * transform. Place works from fields that those steps leave behind, so their order matters. The
 * two rigs share all of this and differ in how they smooth the values they pass on.
 */
#include "input/cameras/IsometricCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/components/GamePause.h"
#include "base/helpers/GameScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "input/cameras/CameraLimit.h"

namespace Tarvo::Framework {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
constexpr float kDeg = 0.017453292f;
}  // namespace

// ---- shared ----------------------------------------------------------------------

bool IsoRigBase::PlaneRayIntersection(const Engine::Plane& plane, const Engine::Ray& ray, Vector3& intersectPosition) {
  float t = 0;
  if (plane.Raycast(ray, t)) {
    intersectPosition = ray.GetPoint(t);
    return true;
  }
  intersectPosition = Vector3();
  return false;
}

void IsoRigBase::Awake() {
  DynamicBehaviour::Awake();
  // Until the first Update reads the pointer it counts as centred, so a placement made before that
  // gets no preview shift.
  _CursorScreenPosition = Vector3(GameScreen::Width() * 0.5f, GameScreen::Height() * 0.5f, 0);
}

void IsoRigBase::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Camera = Engine::Ref<Engine::Camera>(gameObject().GetComponent<Engine::Camera>());
  // Emptied first, so that a repeated call does not list a limit twice; without a camera the list
  // stays empty.
  _Limits.clear();
  if (!_Camera) {
    Engine::Log::Error("Camera component not found: the isometric camera belongs on a camera's scene object ('" +
                       gameObject().Name() + "')");
    return;
  }
  for (CameraLimit* l : gameObject().GetComponents<CameraLimit>()) _Limits.emplace_back(l);
}

Vector3 IsoRigBase::HandleMousePosition() {
  const Engine::Vector2 p = Engine::Input::mousePosition();
  return Vector3(p.x, p.y, 0);
}

float IsoRigBase::Dt() const { return IgnoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime(); }

void IsoRigBase::Update() {
  _CursorScreenPosition = HandleMousePosition();
  if (!GamePause::Paused && _Camera) {
    _CursorScreenRay = _Camera->ScreenPointToRay(_CursorScreenPosition);
    Engine::RaycastHit hit;
    // The unlimited ray goes to the physics as a finite length.
    if (Engine::Physics::Raycast(_CursorScreenRay, hit, std::numeric_limits<float>::max(), WorldRayastLayerMask)) {
      _RaycastWorldPosition = hit.point;
    } else {
      _RaycastWorldPosition = _CursorScreenRay.origin + _CursorScreenRay.direction * _Camera->farClipPlane;
    }
  }
  DynamicBehaviour::Update();
}

void IsoRigBase::SetScreenSpace(float around, float look, float zoom) {
  // Splits the zoom into a horizontal and a vertical leg: a look of 30 at a zoom of 8 gives about
  // 6.93 back and 4 up.
  _ZDistace = std::cos(look * kDeg) * zoom;
  _YDistace = std::sin(look * kDeg) * zoom;
  _ScreenMovementSpace = Quaternion::AngleAxis(around, Vector3(0, 1, 0));
  _ScreenForward = _ScreenMovementSpace * Vector3(0, 0, 1);
  _ScreenRight = _ScreenMovementSpace * Vector3(1, 0, 0);
}

void IsoRigBase::PullTowardInterest() {
  const Engine::Transform* target = Target.Get();
  if (target == nullptr || !PointOfInterest) {
    _Offset = Vector3();
    _LengthOffset = 0;
    return;
  }
  Vector3 p = *PointOfInterest;
  const Vector3 d = target->position() - p;
  const float length = d.magnitude();
  _LengthOffset = length;
  if (length > MaxOffset) {
    const Vector3 unit = length > 0.00001f ? d / length : Vector3();
    // Moves the point toward the target until MaxOffset remains: from 10 away with a limit of 6 it
    // moves 4, and the offset is 6 long.
    p = p + unit * (length - MaxOffset);
    _LengthOffset = MaxOffset;
  }
  _Offset = p - target->position();
}

// Adds the back vector, the eased offset and the preview shift to the target's position, lets the
// limits correct the sum and only then eases toward it. The limits therefore act on the goal, not
// on the eased position. With fast set, both easings are skipped.
void IsoRigBase::Place(bool fast, float preview, float offsetDamping, bool clampLag, float fov) {
  Engine::Camera* camera = _Camera.Get();
  const Engine::Transform* target = Target.Get();
  if (camera == nullptr || target == nullptr) {
    // Records a lost target, so that assigning one later counts as a change, even if it is the
    // same one as before.
    _PreTarget = Target;
    return;
  }
  const Vector3 at = target->position();
  // Set at every placement, because the cursor plane moves with the target's height. A ray that
  // misses it takes the point found by Update instead.
  _MovementPlane.distance = CursorPlaneHeight - at.y;
  if (!PlaneRayIntersection(_MovementPlane, _CursorScreenRay, _CursorPlanePosition)) _CursorPlanePosition = _RaycastWorldPosition;
  Vector3 shift;
  if (_LengthOffset < preview) {
    const float w = static_cast<float>(GameScreen::Width()), h = static_cast<float>(GameScreen::Height());
    // One divisor for both axes makes a pixel count the same in each: at 960 x 540 the right edge
    // gives 1 and the top edge 0.5625.
    const float m = std::max(w / 2, h / 2);
    // A screen of no pixels has no pointer side.
    if (m > 0) {
      const float dx = (_CursorScreenPosition.x - w / 2) / m;
      const float dy = (_CursorScreenPosition.y - h / 2) / m;
      shift = ScreenForward() * dy + ScreenRight() * dx;
      shift.y = 0;
    }
  }
  camera->FieldOfView = fov;
  Vector3 offset = _Offset;
  if (!IgnoreCustomOffset) offset = offset + _ScreenMovementSpace * CustomOffset;
  _SomeOFOffsets = fast ? offset : Lerp(_SomeOFOffsets, offset, Clamp01(Dt() * offsetDamping));
  const Vector3 back(-ScreenForward().x * _ZDistace, _YDistace, -ScreenForward().z * _ZDistace);
  Vector3 p = at + back + _SomeOFOffsets + shift * preview;
  if (Target.Get() != _PreTarget.Get()) _PrePosition.reset();
  if (!_Limits.empty() && _PrePosition) {
    for (const auto& l : _Limits) {
      if (CameraLimit* limit = l.Get()) limit->ApplyLimit(p, *_PrePosition);
    }
  }
  const Vector3 current = transform().position();
  if (!fast) p = Lerp(current, p, Clamp01(Dt() * Damping));
  if (clampLag) {
    const Vector3 d = current - p;
    const float len = d.magnitude();
    if (len > MaxOffset) p = p + (len > 0.00001f ? d / len : Vector3()) * MaxOffset;
  }
  transform().SetPosition(p);
  // No look direction at a zoom of 0: the rotation stays.
  if (back.magnitude() > 0.00001f) transform().SetRotation(Quaternion::LookRotation(-back.normalized()));
  _PrePosition = p;
  _PreTarget = Target;
}

// ---- IsometricCamera -------------------------------------------------------------

void IsometricCamera::Awake() {
  IsoRigBase::Awake();
  // Start keeps the zoom at 0 or more, so -1 cannot match it and the first UpdateScreenSpace does
  // its work.
  _PreZoom = -1;
}

void IsometricCamera::Start() {
  DynamicBehaviour::Start();
  _MovementPlane = Engine::Plane(Vector3(0, 1, 0), Vector3());
  // Keeps 0 <= ZoomIn <= ZoomOut: 10 and 4 become 10 and 10. AfterFrame repeats this, since both
  // fields can be changed at run time.
  if (ZoomIn < 0) ZoomIn = 0;
  if (ZoomOut < ZoomIn) ZoomOut = ZoomIn;
  // The midpoint matters when UpdateCamera returns early; with a target and a camera it is
  // replaced at once.
  _Zoom = (ZoomIn + ZoomOut) * 0.5f;
  UpdateCamera(true);
}

void IsometricCamera::UpdateScreenSpace() {
  if (LookAngle == _PreLookAngle && _Zoom == _PreZoom && AroundAngle == _PreAroundAngle) return;
  _PreLookAngle = LookAngle;
  _PreZoom = _Zoom;
  _PreAroundAngle = AroundAngle;
  SetScreenSpace(AroundAngle, LookAngle, _Zoom);
}

void IsometricCamera::AfterFrame() {
  if (GamePause::Paused) return;
  PullTowardInterest();
  if (ZoomIn < 0) ZoomIn = 0;
  if (ZoomOut < ZoomIn) ZoomOut = ZoomIn;
  // A pull of 3 with a MaxOffset of 6 lands halfway, at 12 between 8 and 16. The floor of 0.01
  // keeps the division defined at a MaxOffset of 0.
  const float zoomTarget = Lerp(ZoomIn, ZoomOut, Clamp01(_LengthOffset / std::max(MaxOffset, 0.01f)));
  _Zoom = Lerp(_Zoom, zoomTarget, Clamp01(Dt() * ZoomDamping));
  UpdateCamera(false);
}

void IsometricCamera::UpdateCamera(bool fast) {
  if (Target.Get() == nullptr || !_Camera) {
    _PreTarget = Target;
    return;
  }
  // Start calls this before any pull is computed, so the view opens at ZoomIn.
  if (fast) _Zoom = Lerp(ZoomIn, ZoomOut, Clamp01(_LengthOffset / std::max(MaxOffset, 0.01f)));
  UpdateScreenSpace();
  Place(fast, CameraPreview, OffsetDamping, FastTarget, Fov);
}

// ---- IsoCamera ---------------------------------------------------------------------

void IsoCamera::Start() {
  DynamicBehaviour::Start();
  _MovementPlane = Engine::Plane(Vector3(0, 1, 0), Vector3());
  for (TimedSmoothingBase<float>* s : {static_cast<TimedSmoothingBase<float>*>(&_Zoom), static_cast<TimedSmoothingBase<float>*>(&_Around),
                                       static_cast<TimedSmoothingBase<float>*>(&_Look), static_cast<TimedSmoothingBase<float>*>(&_Fov)}) {
    // The smoothers get their own time source, so IgnoreTimeScale does not reach them; it still
    // governs the easing in Place.
    s->SetTime(SmoothingTime::FixedUnscaledDeltaTime);
  }
  _Zoom.Reset(ZoomIn);
  _Around.Reset(Around);
  _Look.Reset(Look);
  _Fov.Reset(Fov);
  UpdateCamera(true);
}

void IsoCamera::AfterFrame() {
  if (GamePause::Paused) return;
  _Look.SetTarget(Look);
  _Fov.SetTarget(Fov);
  _Around.SetTarget(Around);
  _Around.Update(Damping);
  _Look.Update(Damping);
  _Zoom.Update(Damping);
  _Fov.Update(Damping);
  PullTowardInterest();
  // The goal needs the pull computed just above, after the zoom has taken its step, so the zoom
  // moves toward it from the next frame on.
  _Zoom.SetTarget(Lerp(ZoomIn, ZoomOut, Clamp01(_LengthOffset / std::max(MaxOffset, 0.01f))));
  UpdateCamera(false);
}

void IsoCamera::UpdateCamera(bool fast) {
  if (Target.Get() == nullptr || !_Camera) {
    _PreTarget = Target;
    return;
  }
  if (fast) _Zoom.Reset(Lerp(ZoomIn, ZoomOut, Clamp01(_LengthOffset / std::max(MaxOffset, 0.01f))));
  SetScreenSpace(_Around.Current(), _Look.Current(), _Zoom.Current());
  Place(fast, Preview, Damping, true, _Fov.Current());
}

}  // namespace Tarvo::Framework
