// WeaponSoundBase, WeaponSound and WeaponLoopSound: the sounds of a Weapon, placed
// on the weapon's object (or given the weapon). They only listen to its events.
// Clips play as one-shots on the object's audio source: through the root Global at
// the user's effects volume when a root exists, else plainly. The components own
// their clip lists; the weapon and the source are siblings, never owned.
// Errors: no weapon fails creation with MissingComponentException "Weapon not
// found" (the engine logs it) and the component stays idle;
// no audio source logs the warning "Can not find AudioSource of weapon" and nothing
// sounds; fewer Sounds entries than projectiles logs "Not enough sound defined for
// each projectile of weapon" - a projectile past the list uses the last entry, and
// an empty list plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
class EventArgs;
}  // namespace Engine

namespace Tarvo::Framework::Weapons {

class Weapon;
class WeaponReloadEventArgs;
class WeaponShootEventArgs;

using ClipPtr = std::shared_ptr<Engine::AudioClip>;

class WeaponSoundBase : public StaticBehaviour {
 public:
  Engine::Ref<Weapons::Weapon> Weapon;
  ClipPtr EmptySound;

  // Nothing without an audio source or clip.
  void PlaySound(const ClipPtr& clip);
  // Plays the clip and notes how long it sounds, so a cancel can cut it.
  void PlayReloadSoundClip(const ClipPtr& clip);
  void CancelReloadSound();
  Engine::AudioSource* AudioSource() const { return _AudioSource.Get(); }

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;
  // The weapon found at creation; empty when there was none.
  Weapons::Weapon* HookedWeapon() const { return _Hooked.Get(); }
  // Logs the shortage warning when `count` entries do not cover every projectile.
  void CheckSoundCount(size_t count) const;

 private:
  void OnEmpty();
  void OnReloadCancel(Weapons::Weapon*, const Engine::EventArgs&);

  Engine::Ref<Engine::AudioSource> _AudioSource;
  Engine::Ref<Weapons::Weapon> _Hooked;
  TimeWatch _ReloadTW;
};

class WeaponSound : public WeaponSoundBase {
 public:
  struct SoundData {
    ClipPtr Reload;
    ClipPtr CompleteReload;
    std::vector<ClipPtr> Fires;
  };
  std::vector<SoundData> Sounds;

  // The entry at min(index, last); empty when there are none.
  const SoundData* GetSoundData(int index) const;

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void OnShoot(Weapons::Weapon*, const WeaponShootEventArgs& args);
  void OnReload(Weapons::Weapon*, const WeaponReloadEventArgs& args);
};

class WeaponLoopSound : public WeaponSoundBase {
 public:
  struct SoundData {
    ClipPtr Start;
    ClipPtr Loop;
    ClipPtr Stop;
    ClipPtr Reload;
    ClipPtr CompleteReload;
  };
  std::vector<SoundData> Sounds;

  bool IsDelay() const { return _DelayTW.IsEnabled(); }
  // The entry at min(index, last); empty when there are none.
  const SoundData* GetSoundData(int index) const;

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void Update() override;

 private:
  void OnFireStarted(Weapons::Weapon& weapon);
  void OnFireStoped(Weapons::Weapon& weapon);
  void OnReload(Weapons::Weapon*, const WeaponReloadEventArgs& args);

  bool _IsFiring = false;
  TimeWatch _DelayTW;
};

}  // namespace Tarvo::Framework::Weapons
