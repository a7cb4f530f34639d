#include "effects/sequence/SoundTrack.h"

#include "core/Global.h"
#include "core/audio/AudioSubtitle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::Sequence {

float SoundKey::Length() const { return Clip ? Clip->length() : 0.0f; }

void SoundKey::FireEvent() {
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr) return;
  float volume = 1.0f;
  if (Global* root = Global::Instance()) volume = root->Settings().GetVolume(Category);
  if (!PlayOneShot) {
    if (source->isPlaying()) source->Stop();
    source->SetVolume(volume * VolumeFactor);
    source->SetClip(Clip);
    if (Clip) source->Play();
  } else if (Clip) {
    source->PlayOneShot(Clip, volume * VolumeFactor);
  }
  source->SetLoop(Loop);
  if (Clip) {
    if (Audio::AudioSubtitle* subtitles = Audio::AudioSubtitle::Instance()) subtitles->Show(Clip);
  }
}

void SoundTrack::InitializeEvent(EventOrientedKey& key) {
  auto* sound = dynamic_cast<SoundKey*>(&key);
  if (sound == nullptr) throw Engine::InvalidCastException("SoundTrack needs SoundKey keys");
  sound->Source = Source;
  sound->PlayOneShot = PlayOneShot;
  sound->Category = Category;
}

void SoundTrack::Pause() {
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr || !source->isPlaying()) return;
  _IsPaused = true;
  source->Pause();
}

void SoundTrack::Resume() {
  if (!_IsPaused) return;
  _IsPaused = false;
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr) return;
  if (source->isPaused()) {
    source->UnPause();
  } else {
    source->Play();
  }
}

void SoundTrack::Stop() {
  // Also forgets a pause, so that a later Resume cannot replay a stopped clip.
  _IsPaused = false;
  Engine::AudioSource* source = Source.Get();
  if (source == nullptr) return;
  source->Stop();
  source->SetClip(nullptr);
}

float SoundTrack::MaxTime() const {
  const EventOrientedKey* last = LastKey();
  if (last == nullptr) return 0.0f;
  if (const auto* sound = dynamic_cast<const SoundKey*>(last); sound != nullptr && sound->Clip) {
    return sound->FireTime() + sound->Clip->length();
  }
  return last->FireTime();
}

}  // namespace Tarvo::Framework::Sequence
