#include "gamekit/weapons/WeaponSound.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Weapons {

namespace {

template <class Data>
const Data* EntryAt(const std::vector<Data>& sounds, int index) {
  if (sounds.empty()) return nullptr;
  const size_t last = sounds.size() - 1;
  return &sounds[std::min(static_cast<size_t>(std::max(index, 0)), last)];
}

template <class Data>
void PlayReloadOf(WeaponSoundBase& sound, const Data* data, bool isComplete) {
  if (data == nullptr) return;
  sound.PlayReloadSoundClip(isComplete && data->CompleteReload ? data->CompleteReload : data->Reload);
}

}  // namespace

void WeaponSoundBase::PlaySound(const ClipPtr& clip) {
  if (_AudioSource == nullptr || !clip) return;
  if (Global* root = Global::Instance()) {
    root->PlayOneShot(_AudioSource.Get(), clip, Audio::SoundCategory::FX);
  } else {
    _AudioSource->PlayOneShot(clip);
  }
}

void WeaponSoundBase::PlayReloadSoundClip(const ClipPtr& clip) {
  if (!clip) return;
  PlaySound(clip);
  _ReloadTW.Begin(clip->length());
}

void WeaponSoundBase::CancelReloadSound() {
  if (_AudioSource != nullptr && _ReloadTW.IsEnabledButNotOver()) _AudioSource->Stop();
}

void WeaponSoundBase::GetReferences() {
  StaticBehaviour::GetReferences();
  if (!Weapon) {
    if (auto* own = gameObject().GetComponent<Weapons::Weapon>()) Weapon = own;
  }
  // A configuration error: creation stops here (the engine logs it), nothing is hooked.
  if (!Weapon) throw Engine::MissingComponentException("Weapon not found");
  _AudioSource = gameObject().GetComponent<Engine::AudioSource>();
  if (_AudioSource == nullptr) Engine::Log::Warning("Can not find AudioSource of weapon");
}

void WeaponSoundBase::CheckSoundCount(size_t count) const {
  const Weapons::Weapon* w = Weapon.Get();
  if (w != nullptr && count < w->Projectiles.size()) {
    Engine::Log::Warning("Not enough sound defined for each projectile of weapon");
  }
}

void WeaponSoundBase::HookEvents() {
  StaticBehaviour::HookEvents();
  _Hooked = Weapon.Get();
  if (_Hooked == nullptr) return;
  _Hooked->Empty.Add(this, &WeaponSoundBase::OnEmpty);
  _Hooked->ReloadCancel.Add(this, &WeaponSoundBase::OnReloadCancel);
}

void WeaponSoundBase::UnhookEvents() {
  // The weapon may already be gone with its object: only a live one is unhooked.
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == _Hooked) {
    w->Empty.Remove(this, &WeaponSoundBase::OnEmpty);
    w->ReloadCancel.Remove(this, &WeaponSoundBase::OnReloadCancel);
  }
  StaticBehaviour::UnhookEvents();
}

void WeaponSoundBase::OnEmpty() { PlaySound(EmptySound); }

void WeaponSoundBase::OnReloadCancel(Weapons::Weapon*, const Engine::EventArgs&) { CancelReloadSound(); }

// --- WeaponSound ---------------------------------------------------------------------

const WeaponSound::SoundData* WeaponSound::GetSoundData(int index) const { return EntryAt(Sounds, index); }

void WeaponSound::GetReferences() {
  WeaponSoundBase::GetReferences();
  CheckSoundCount(Sounds.size());
}

void WeaponSound::HookEvents() {
  WeaponSoundBase::HookEvents();
  if (Weapons::Weapon* w = HookedWeapon()) {
    w->Shoot.Add(this, &WeaponSound::OnShoot);
    w->Reload.Add(this, &WeaponSound::OnReload);
  }
}

void WeaponSound::UnhookEvents() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == HookedWeapon()) {
    w->Shoot.Remove(this, &WeaponSound::OnShoot);
    w->Reload.Remove(this, &WeaponSound::OnReload);
  }
  WeaponSoundBase::UnhookEvents();
}

void WeaponSound::OnShoot(Weapons::Weapon* weapon, const WeaponShootEventArgs&) {
  if (weapon == nullptr) return;
  const SoundData* data = GetSoundData(weapon->SelectedProjectileIndex());
  if (data == nullptr || data->Fires.empty()) return;
  PlaySound(data->Fires[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(data->Fires.size())))]);
}

void WeaponSound::OnReload(Weapons::Weapon* weapon, const WeaponReloadEventArgs& args) {
  if (weapon == nullptr) return;
  PlayReloadOf(*this, GetSoundData(weapon->SelectedProjectileIndex()), args.IsComplete());
}

// --- WeaponLoopSound -----------------------------------------------------------------

const WeaponLoopSound::SoundData* WeaponLoopSound::GetSoundData(int index) const { return EntryAt(Sounds, index); }

void WeaponLoopSound::GetReferences() {
  WeaponSoundBase::GetReferences();
  CheckSoundCount(Sounds.size());
}

void WeaponLoopSound::HookEvents() {
  WeaponSoundBase::HookEvents();
  if (Weapons::Weapon* w = HookedWeapon()) {
    w->FireStarted.Add(this, &WeaponLoopSound::OnFireStarted);
    w->FireStoped.Add(this, &WeaponLoopSound::OnFireStoped);
    w->Reload.Add(this, &WeaponLoopSound::OnReload);
  }
}

void WeaponLoopSound::UnhookEvents() {
  if (Weapons::Weapon* w = Weapon.Get(); w != nullptr && w == HookedWeapon()) {
    w->FireStarted.Remove(this, &WeaponLoopSound::OnFireStarted);
    w->FireStoped.Remove(this, &WeaponLoopSound::OnFireStoped);
    w->Reload.Remove(this, &WeaponLoopSound::OnReload);
  }
  WeaponSoundBase::UnhookEvents();
}

void WeaponLoopSound::OnFireStarted(Weapons::Weapon& weapon) {
  if (_IsFiring) return;
  _IsFiring = true;
  const SoundData* data = GetSoundData(weapon.SelectedProjectileIndex());
  if (data != nullptr && data->Start) {
    _DelayTW.Begin(data->Start->length(), weapon.IgnoreTimeScale);
    PlaySound(data->Start);
  } else {
    _DelayTW.Begin(0.0f, weapon.IgnoreTimeScale);
  }
}

// The sounds' base has no step of its own: the engine's default step marks a
// component as one it need not step, so it is not called.
void WeaponLoopSound::Update() {
  if (!_IsFiring || !_DelayTW.IsEnabledAndOver()) return;
  _DelayTW.End();
  Engine::AudioSource* source = AudioSource();
  Weapons::Weapon* w = HookedWeapon();
  if (source == nullptr || w == nullptr) return;
  const SoundData* data = GetSoundData(w->SelectedProjectileIndex());
  if (data == nullptr || !data->Loop) return;
  source->Stop();
  source->SetClip(data->Loop);
  source->SetLoop(true);
  if (Global* root = Global::Instance(); root != nullptr && root->HasSettings()) {
    source->SetVolume(root->Settings().GetVolume(Audio::SoundCategory::FX));
  }
  source->Play();
}

void WeaponLoopSound::OnFireStoped(Weapons::Weapon& weapon) {
  if (!_IsFiring) return;
  _IsFiring = false;
  if (Engine::AudioSource* source = AudioSource()) {
    source->SetLoop(false);
    source->Stop();
    source->SetClip(nullptr);
  }
  _DelayTW.End();
  if (const SoundData* data = GetSoundData(weapon.SelectedProjectileIndex())) PlaySound(data->Stop);
}

void WeaponLoopSound::OnReload(Weapons::Weapon* weapon, const WeaponReloadEventArgs& args) {
  if (weapon == nullptr) return;
  PlayReloadOf(*this, GetSoundData(weapon->SelectedProjectileIndex()), args.IsComplete());
}

}  // namespace Tarvo::Framework::Weapons
