/*
 * Copies a trigger's settings onto a camera component when a collider enters. Awake fills an unset
 * reference through FindOnCameras; OnEnter passes it, with the class's static _LastTrigger, to
 * EnterCameraTrigger, which decides whether Apply runs. The bool it returns goes back to
 * Trigger::OnTriggerEnter, where true can use up TriggerCount. The limit-plane trigger stands
 * apart: it keeps no memory of the last trigger and writes to a singleton.
 */
#include "input/triggers/CameraTriggers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "input/cameras/CameraLimit.h"
#include "input/cameras/IsometricCamera.h"
#include "input/cameras/IsometricCameraMotion.h"

namespace Tarvo::Framework::Triggers {

namespace {

// The component on the main camera's object, else on the first enabled camera carrying one.
template <class T>
T* FindOnCameras() {
  if (Engine::Camera* main = Engine::Camera::main()) {
    if (T* found = main->GetComponent<T>()) return found;
  }
  for (Engine::Camera* camera : Engine::Camera::allCameras()) {
    if (T* found = camera->GetComponent<T>()) return found;
  }
  return nullptr;
}

// The shared entry rule; `apply` runs when this trigger was not the last one applied.
template <class T, class C, class F>
bool EnterCameraTrigger(T* self, const Engine::Ref<C>& camera, Engine::Ref<T>& last, F&& apply) {
  // Tested before the last trigger is touched: a failed entry leaves the memory alone, so a later
  // entry with a camera still applies.
  if (!camera) {
    Engine::Log::Error("Miisin reference to IsometricCameraMotion");
    return false;
  }
  if (last.Get() != self) {
    last = self;
    apply();
  }
  // True also when nothing was applied, so re-entering the last trigger can still use up a count.
  return true;
}

}  // namespace

bool CameraLimitPlaneTrigger::OnEnter(Engine::Collider&) {
  CameraLimitPlane* limits = CameraLimitPlane::Instance();
  // Without a limit-plane instance the entry returns false and uses up no count.
  if (limits == nullptr) return false;
  limits->Limits = Limits;
  return true;
}

void IsoCameraTrigger::Awake() {
  Trigger::Awake();
  // Searched once, here: a reference set beforehand is kept, and a camera component added later is
  // not picked up.
  if (!Camera) Camera = FindOnCameras<IsoCamera>();
}

bool IsoCameraTrigger::OnEnter(Engine::Collider&) {
  return EnterCameraTrigger(this, Camera, _LastTrigger, [this] { Apply(); });
}

void IsoCameraTrigger::Apply() {
  IsoCamera* camera = Camera.Get();
  // Apply is public and can run without the check in OnEnter, so the reference is tested again.
  if (camera == nullptr) return;
  camera->Damping = Damping;
  camera->MaxOffset = MaxOffset;
  camera->Fov = Fov;
  camera->Around = AroundAngle;
  camera->Look = LookAngle;
  camera->Preview = Preview;
  camera->ZoomIn = ZoomIn;
  camera->ZoomOut = ZoomOut;
  camera->CustomOffset = CustomOffset;
}

void IsometricCameraTrigger::Awake() {
  Trigger::Awake();
  if (!Camera) Camera = FindOnCameras<IsometricCamera>();
}

bool IsometricCameraTrigger::OnEnter(Engine::Collider&) {
  return EnterCameraTrigger(this, Camera, _LastTrigger, [this] { Apply(); });
}

void IsometricCameraTrigger::Apply() {
  IsometricCamera* camera = Camera.Get();
  if (camera == nullptr) return;
  camera->Damping = Damping;
  camera->OffsetDamping = OffsetDamping;
  camera->ZoomDamping = ZoomDamping;
  camera->MaxOffset = MaxOffset;
  camera->FastTarget = FastTarget;
}

void IsometricCameraMotionTrigger::Awake() {
  Trigger::Awake();
  if (!Motion) Motion = FindOnCameras<IsometricCameraMotion>();
}

bool IsometricCameraMotionTrigger::OnEnter(Engine::Collider&) {
  // An entry glides; the immediate branch of Apply is for direct callers.
  return EnterCameraTrigger(this, Motion, _LastTrigger, [this] { Apply(false); });
}

void IsometricCameraMotionTrigger::Apply(bool fast) {
  IsometricCameraMotion* motion = Motion.Get();
  if (motion == nullptr) return;
  IsometricCamera* camera = motion->Camera();
  // A fast call whose motion has no camera falls through to the glides.
  if (fast && camera != nullptr) {
    camera->Fov = Fov;
    camera->AroundAngle = AroundAngle;
    camera->LookAngle = LookAngle;
    camera->CameraPreview = Preview;
    camera->ZoomIn = ZoomIn;
    camera->ZoomOut = ZoomOut;
    camera->CustomOffset = CustomOffset;
    // Comes after the field writes, so the update works from the complete new set.
    camera->FastUpdate();
    return;
  }
  motion->MotionFov(Fov, MotionTime);
  motion->MotionAroundAngle(AroundAngle, MotionTime);
  motion->MotionLookAngle(LookAngle, MotionTime);
  motion->MotionPreview(Preview, MotionTime);
  motion->MotionZoomIn(ZoomIn, MotionTime);
  motion->MotionZoomOut(ZoomOut, MotionTime);
  motion->MotionCustomOffset(CustomOffset, MotionTime);
}

void ResetCameraTriggersForTests() {
  // The references are static and outlive a fixture; left set, they would carry over into the next
  // test.
  IsoCameraTrigger::_LastTrigger.Reset();
  IsometricCameraTrigger::_LastTrigger.Reset();
  IsometricCameraMotionTrigger::_LastTrigger.Reset();
}

}  // namespace Tarvo::Framework::Triggers
