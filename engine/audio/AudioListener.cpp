#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
struct ListenerState {
  float volume = 1.0f;
  bool paused = false;
  double pausedSince = 0.0;  // real time the pause began
  double pausedTotal = 0.0;  // real time spent in pauses that ended
};
ListenerState& L() {
  static ListenerState state;
  return state;
}
}  // namespace

float AudioListener::volume() { return L().volume; }

void AudioListener::SetVolume(float volume) {
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (v == L().volume) return;
  L().volume = v;
  if (auto* device = AudioDevice::Current()) device->SetListenerVolume(v);
}

bool AudioListener::pause() { return L().paused; }

void AudioListener::SetPause(bool paused) {
  if (paused == L().paused) return;
  const double now = Time::realtimeSinceStartup();
  if (paused) {
    L().pausedSince = now;
  } else {
    L().pausedTotal += std::max(0.0, now - L().pausedSince);
  }
  L().paused = paused;
  if (auto* device = AudioDevice::Current()) device->SetListenerPause(paused);
}

double AudioListener::AudioTime() {
  const double now = Time::realtimeSinceStartup();
  const double pausedNow = L().paused ? std::max(0.0, now - L().pausedSince) : 0.0;
  return now - L().pausedTotal - pausedNow;
}

void AudioListener::ResetForTests() { L() = ListenerState{}; }

}  // namespace Engine
