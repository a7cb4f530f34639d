/*
 * A wheel's death drives the code here. Events_Hit passes matching hits on to Health, and OnDie
 * notifies the chassis, spawns the effect and lowers the wheel. The chassis then eases toward its
 * summed target each unpaused frame until its watch runs out and it disables itself.
 */
#include "input/modules/PuncturableParts.h"

#include "base/components/GamePause.h"
#include "base/managers/CacheManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Tarvo::Framework::Modules::Vehicles {

void PuncturableChassis::Start() {
  DynamicBehaviour::Start();
  SetEnabled(false);
  _Euler.Reset(transform().eulerAngles());
}

void PuncturableChassis::NotifyWheelPuncture(PuncturableWheel& puncturedWheel) {
  // Idle, the chassis may have turned since start: tilt from where it stands now.
  if (!_UpdateTW.IsEnabledButNotOver()) _Euler.Reset(transform().eulerAngles());
  // Added to the target, not to the current angles, so a second burst in mid-tilt stacks: two
  // wheels at (2, 0, 2) aim for (4, 0, 4) above the starting pose.
  _Euler.SetTarget(_Euler.Target() + puncturedWheel.PunctureRotation);
  _UpdateTW.Begin(PunctureSmoothing.SmoothTime + 0.5f, false);
  SetEnabled(true);
}

void PuncturableChassis::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused) return;
  _Euler.Update(PunctureSmoothing);
  transform().SetRotation(Engine::Quaternion::Euler(_Euler.Current()));
  if (_UpdateTW.IsEnabledButNotOver()) return;
  _UpdateTW.End();
  SetEnabled(false);
}

void PuncturableWheel::Events_Hit(Engine::Object* sender, const HitEventArgs& args) {
  if (!args.IntersectWith(PunctureHitType)) return;
  Health::Events_Hit(sender, args);
}

void PuncturableWheel::OnDie() {
  if (PuncturableChassis* chassis = Chassis.Get()) chassis->NotifyWheelPuncture(*this);
  Engine::Transform& t = transform();
  if (PuncturePrefab) {
    Engine::Vector3 direction = t.TransformDirection(PuncturePrefabDirection);
    // A zero direction has no look rotation: the effect takes the wheel's own.
    const Engine::Quaternion rotation =
        direction.sqrMagnitude() > 1e-12f ? Engine::Quaternion::LookRotation(direction) : t.rotation();
    Managers::CacheManager::Spawn(PuncturePrefab, t.position(), rotation, true);
  }
  // Comes after the spawn, which needs the undropped position; with the default height a wheel at
  // y 0.5 ends at 0.3.
  t.SetPosition(t.position() - Engine::Vector3(0.0f, PunctureHeight, 0.0f));
  Health::OnDie();
}

}  // namespace Tarvo::Framework::Modules::Vehicles
