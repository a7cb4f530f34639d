/*
 * Moves, pins or spins transforms once per frame or around a camera's render. NeutralCameraShake
 * adds a shake offset before the picture is drawn, and a FreezeTransform on the same object can
 * take it away again after rendering. SyncPosition and Rotator work from their target in each
 * Update. ObjectWrapper2D gathers its children first, centres and lines them up in Start, then in
 * Update compares the row's bounds with the camera's view and shifts by whole Widths, keeping its
 * piece list in left-to-right order.
 */
#include "input/modules/TransformModules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/components/GamePause.h"
#include "base/helpers/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "input/shake/CameraShake.h"

namespace Tarvo::Framework::Modules {

// ---- FreezeTransform --------------------------------------------------------

void FreezeTransform::OnEnable() {
  Engine::Transform& t = transform();
  _Scale = t.localScale();
  // A local pose lets the object ride along with its parent. RestoreTransform makes the same test,
  // so it relies on the object not gaining or losing a parent in between.
  if (t.parent() != nullptr) {
    _Position = t.localPosition();
    _Rotation = t.localRotation();
  } else {
    _Position = t.position();
    _Rotation = t.rotation();
  }
  // The remembered camera keeps a second enable from adding the handler twice, and OnDisable
  // removes it from that same camera.
  if (Engine::Camera* camera = GetComponent<Engine::Camera>(); camera != nullptr && !_HookedCamera) {
    camera->PostRender.Add(this, &FreezeTransform::OnPostRender);
    _HookedCamera = camera;
  }
}

void FreezeTransform::OnDisable() {
  if (Engine::Camera* camera = _HookedCamera.Get()) camera->PostRender.Remove(this, &FreezeTransform::OnPostRender);
  _HookedCamera.Reset();
}

void FreezeTransform::RestoreTransform() {
  Engine::Transform& t = transform();
  t.SetLocalScale(_Scale);
  if (t.parent() != nullptr) {
    t.SetLocalPosition(_Position);
    t.SetLocalRotation(_Rotation);
  } else {
    t.SetPositionAndRotation(_Position, _Rotation);
  }
}

void FreezeTransform::Update() {
  if (!Late) RestoreTransform();
}

void FreezeTransform::LateUpdate() {
  if (Late) RestoreTransform();
}

void FreezeTransform::OnPostRender(Engine::Camera&) {
  if (PostRender) RestoreTransform();
}

// ---- NeutralCameraShake -----------------------------------------------------

void NeutralCameraShake::Start() {
  if (!Shaker) {
    if (Engine::Camera* main = Engine::Camera::main()) Shaker = main->GetComponent<CameraShake>();
  }
  if (CameraShake* shaker = Shaker.Get(); shaker != nullptr && !_Hooked) {
    shaker->Shaked.Add(this, &NeutralCameraShake::OnShaked);
    _Hooked = shaker;
  }
  // OnShaked adds to the current pose and never subtracts, so without a restore after rendering
  // the offsets of successive frames would pile up.
  if (FreezeTransform* freeze = GetComponent<FreezeTransform>()) freeze->PostRender = true;
}

void NeutralCameraShake::OnDestroy() {
  if (CameraShake* shaker = _Hooked.Get()) shaker->Shaked.Remove(this, &NeutralCameraShake::OnShaked);
  _Hooked.Reset();
  Shaker.Reset();
}

void NeutralCameraShake::OnShaked(const Engine::Vector3& deltaPosition, float roll) {
  Engine::Transform& t = transform();
  t.SetPosition(t.position() + deltaPosition);
  // Multiplying from the left applies the roll in world space, about the object's own forward axis
  // as it points now.
  t.SetRotation(Engine::Quaternion::AngleAxis(roll, t.forward()) * t.rotation());
}

// ---- SyncPosition -----------------------------------------------------------

void SyncPosition::Update() {
  const Engine::Transform* target = Target.Get();
  if (target == nullptr) return;
  Engine::Vector3 p = transform().position();
  const Engine::Vector3 to = target->position();
  const Engine::Vector3 forward = Offset != 0.0f ? target->forward() * Offset : Engine::Vector3();
  if (X) p.x = to.x + forward.x;
  if (Y) p.y = to.y + forward.y;
  if (Z) p.z = to.z + forward.z;
  transform().SetPosition(p);
}

// ---- Rotator ----------------------------------------------------------------

void Rotator::OnValidate() {
  if (!Target) Target = &transform();
}

void Rotator::Awake() { OnValidate(); }

void Rotator::Update() {
  Engine::Transform* target = Target.Get();
  if (target == nullptr) return;
  const float dt = RealTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
  target->Rotate(EulerAngles * (Speed * dt), Space);
}

// ---- ObjectWrapper2D --------------------------------------------------------

void ObjectWrapper2D::GetReferences() {
  DynamicBehaviour::GetReferences();
  Engine::Camera* camera = Engine::Camera::main();
  _Camera = camera;
  if (camera != nullptr) _CameraTransform = &camera->transform();
  _ObjectsToWrap.clear();
  Engine::Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) _ObjectsToWrap.emplace_back(own.GetChild(i));
}

bool ObjectWrapper2D::Usable() {
  // The row, and a Width beyond it on each side, must stay within float range.
  const bool sized = Width > 0.0f && std::isfinite(Width * static_cast<float>(_ObjectsToWrap.size() + 2));
  // A NaN Width fails the comparison with 0, and a Width whose padded row overflows fails
  // isfinite, so both end up as unusable.
  if (!_ObjectsToWrap.empty() && sized && _Camera && _CameraTransform) return true;
  if (!_Warned) {
    Engine::Log::Warning("ObjectWrapper2D of '" + gameObject().Name() +
                         "' needs pieces (children), a Width above 0 and a main camera; it does nothing");
  }
  _Warned = true;
  return false;
}

void ObjectWrapper2D::Start() {
  DynamicBehaviour::Start();
  if (!Usable()) return;
  const float n = static_cast<float>(_ObjectsToWrap.size());
  // The bounds are relative to the row's centre: four pieces of Width 10 span -20 to 20.
  _Left = -Width * n * 0.5f;
  _Right = Width * n * 0.5f;
  Engine::Vector3 p = transform().position();
  p.x = _CameraTransform->position().x;
  transform().SetPosition(p);
  AlignObjects();
}

void ObjectWrapper2D::AlignObjects() {
  for (std::size_t i = 0; i < _ObjectsToWrap.size(); ++i) {
    Engine::Transform* piece = _ObjectsToWrap[i].Get();
    if (piece == nullptr) continue;
    Engine::Vector3 local = piece->localPosition();
    // Half a Width takes the piece from its slot's left edge to its centre: with _Left -20 and
    // Width 10, pieces 0 and 1 sit at -15 and -5.
    local.x = _Left + Width * static_cast<float>(i) + Width * 0.5f;
    piece->SetLocalPosition(local);
  }
}

void ObjectWrapper2D::ShiftRight() { Shift(1.0); }

void ObjectWrapper2D::ShiftLeft() { Shift(-1.0); }

void ObjectWrapper2D::Shift(double count) {
  // In double: the bounds move by whole Widths even where a float step would be lost
  // (a Width of 1e-7 beside a bound of 10 changed nothing and the caller looped for ever).
  const auto bound = [](double v) {
    // Clamped before the cast, since converting a double outside float's range is undefined.
    return static_cast<float>(std::clamp(v, -double{std::numeric_limits<float>::max()}, double{std::numeric_limits<float>::max()}));
  };
  _Left = bound(_Left + count * Width);
  _Right = bound(_Right + count * Width);
  const double n = static_cast<double>(_ObjectsToWrap.size());
  if (n > 0) {
    // Each shift to the right sends the first piece to the end; to the left, the last to the front.
    const auto turn = static_cast<std::ptrdiff_t>(std::fmod(std::fmod(count, n) + n, n));
    // fmod keeps the sign of count, so n is added to bring the turn into 0 to n - 1: with four
    // pieces a count of -1 gives 3, and 10001 gives 1.
    std::rotate(_ObjectsToWrap.begin(), _ObjectsToWrap.begin() + turn, _ObjectsToWrap.end());
  }
  AlignObjects();
}

void ObjectWrapper2D::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused || !Usable()) return;
  Engine::Camera& camera = *_Camera.Get();
  if (_ScreenSizeChange.IsChanged() || _FrustumHalfWidth <= 0.0f) {
    _FrustumHalfWidth = (camera.Orthographic ? MathHelper::OrthographicWidth(camera)
                                             : MathHelper::FrustumWidthAtDistance(camera, Distance)) *
                        0.5f;
  }
  const float c = _CameraTransform->position().x;
  const float h = _FrustumHalfWidth;
  Engine::Vector3 p = transform().position();
  if (Speed != 0.0f) {
    p.x += Engine::Time::deltaTime() * Speed;
    transform().SetPosition(p);
  }
  const float x = p.x;
  // As many whole shifts as the view needs, counted at once: a far camera or a tiny
  // Width costs one step instead of a loop per piece width.
  const double left = (static_cast<double>(_Left) + x + Width) - (static_cast<double>(c) - h);
  // A position that is not finite would make the shift count meaningless, so the frame ends before
  // the bounds change.
  if (!std::isfinite(left / Width)) return;
  if (left > 0) Shift(-std::ceil(left / Width));
  // With bounds -20 to 20, Width 10, the row at 0 and the camera at 12 seeing 5 each way, this is
  // 17 - 10 = 7, so one shift to the right. It is worked out after the left test, since Shift may
  // have changed _Right.
  const double right = (static_cast<double>(c) + h) - (static_cast<double>(_Right) + x - Width);
  if (right > 0 && std::isfinite(right / Width)) Shift(std::ceil(right / Width));
}

}  // namespace Tarvo::Framework::Modules
