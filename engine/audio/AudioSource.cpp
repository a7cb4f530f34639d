#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  _playStart = _scheduledStart = AudioListener::AudioTime();
  _scheduledEnd = -1.0;
  _startPosition = 0.0f;
  _playLength = _clip->length();
  _stream.reset();
  if (auto* device = AudioDevice::Current()) device->Play(*this, *_clip, _volume, _loop);
}

void AudioSource::PlayStream(std::shared_ptr<AudioStream> stream) {
  if (!stream || !isActiveAndEnabled()) return;
  _playing = true;
  _paused = false;
  _playStart = _scheduledStart = AudioListener::AudioTime();
  _scheduledEnd = -1.0;
  _startPosition = 0.0f;
  _playLength = std::numeric_limits<float>::max();
  _stream = std::move(stream);
  if (auto* device = AudioDevice::Current()) device->PlayStream(*this, _stream, _volume);
}

void AudioSource::PlayScheduled(double dspTime) {
  if (!_clip || !isActiveAndEnabled()) return;
  const double now = AudioListener::AudioTime();
  _playing = true;
  _paused = false;
  _scheduledStart = std::max(dspTime, now);
  _playStart = dspTime - static_cast<double>(_startPosition);
  _scheduledEnd = -1.0;
  _playLength = _clip->length();
  _stream.reset();
  // A start already past begins at once, as far into the clip as the clock has gone.
  const double offset = _scheduledStart - _playStart;
  if (auto* device = AudioDevice::Current())
    device->PlayScheduled(*this, *_clip, _volume, _loop, _scheduledStart, static_cast<float>(offset));
}

void AudioSource::SetScheduledEndTime(double dspTime) {
  if (!_playing) return;
  _scheduledEnd = dspTime;
  if (auto* device = AudioDevice::Current()) device->SetScheduledEnd(*this, dspTime);
}

float AudioSource::time() const {
  if (!_playing) return _startPosition;
  const double now = _paused ? _pausedAt : AudioListener::AudioTime();
  double at = std::max(now, _scheduledStart) - _playStart;
  if (_scheduledEnd >= 0.0) at = std::min(at, std::max(_scheduledEnd, _scheduledStart) - _playStart);
  if (_loop && _playLength > 0.0f) at = std::fmod(at, static_cast<double>(_playLength));
  return static_cast<float>(std::clamp(at, 0.0, static_cast<double>(_playLength)));
}

void AudioSource::SetTime(float seconds) {
  const float length = _clip ? _clip->length() : 0.0f;
  const float t = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
  if (!_playing) {
    _startPosition = t;
    return;
  }
  // Playing (or scheduled): the clip's position 0 moves so that the position reads t.
  const double now = _paused ? _pausedAt : AudioListener::AudioTime();
  _playStart = std::max(now, _scheduledStart) - static_cast<double>(t);
  if (auto* device = AudioDevice::Current()) device->Seek(*this, t);
}

void AudioSource::Stop() {
  const bool sounding = isPlaying() || AudioListener::AudioTime() < _oneShotsEnd;
  const bool held = _paused;
  _playing = false;
  _paused = false;
  _oneShotsEnd = 0.0;
  _scheduledEnd = -1.0;
  _startPosition = 0.0f;
  _stream.reset();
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
  const double now = AudioListener::AudioTime();
  if (_scheduledEnd >= 0.0 && now >= _scheduledEnd) return false;
  if (_loop) return true;
  return now - _playStart < _playLength;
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
