#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"

namespace Engine {

namespace {
AudioDevice*& CurrentDevice() {
  static AudioDevice* device = nullptr;
  return device;
}
}  // namespace

void AudioDevice::SetCurrent(AudioDevice* device) { CurrentDevice() = device; }
AudioDevice* AudioDevice::Current() { return CurrentDevice(); }

void AudioSource::SetVolume(float volume) {
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (v == _volume) return;
  _volume = v;
  if (auto* device = AudioDevice::Current()) device->SetVolume(*this, v);
}

void AudioSource::SetPitch(float pitch) {
  if (pitch == _pitch) return;
  _pitch = pitch;
  if (auto* device = AudioDevice::Current()) device->SetPitch(*this, pitch);
}

void AudioSource::Play() {
  if (!_clip || !isActiveAndEnabled()) return;
  _playing = true;
  _paused = false;
  _playStart = AudioListener::AudioTime();
  _playLength = _clip->length();
  if (auto* device = AudioDevice::Current()) device->Play(*this, *_clip, _volume, _loop);
}

void AudioSource::Stop() {
  const bool sounding = isPlaying() || AudioListener::AudioTime() < _oneShotsEnd;
  const bool held = _paused;
  _playing = false;
  _paused = false;
  _oneShotsEnd = 0.0;
  if (!sounding && !held) return;
  if (auto* device = AudioDevice::Current()) device->Stop(*this);
}

void AudioSource::Pause() {
  if (_paused || !isPlaying()) return;
  _paused = true;
  _pausedAt = AudioListener::AudioTime();
  if (auto* device = AudioDevice::Current()) device->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  _playStart += AudioListener::AudioTime() - _pausedAt;
  if (auto* device = AudioDevice::Current()) device->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  if (!_playing || _paused) return false;
  if (_loop) return true;
  return AudioListener::AudioTime() - _playStart < _playLength;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  _oneShotsEnd = std::max(_oneShotsEnd, AudioListener::AudioTime() + clip->length());
  if (auto* device = AudioDevice::Current()) device->PlayOneShot(*this, *clip, _volume * std::max(volumeScale, 0.0f));
}

void AudioSource::OnEnable() {
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
