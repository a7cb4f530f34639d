/*
 * Times a span against the audio clock: Begin fixes the start and the end, and the queries read
 * the clock afresh, so no per-frame update is needed.
 */
#include "core/audio/AudioTimeWatch.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"

namespace Tarvo::Framework::Audio {

namespace {
double Now() { return Engine::AudioListener::dspTime(); }
}  // namespace

void AudioTimeWatch::Begin(double length) {
  _Length = length;
  // Read once, so that start and end are built on the same instant.
  const double now = Now();
  _StartTime = now;
  _OverTime = now + _Length;
  _IsEnabled = true;
}

void AudioTimeWatch::End() {
  _StartTime = 0.0;
  _IsEnabled = false;
}

// The end itself counts as over, in all three tests.
bool AudioTimeWatch::IsOver() const { return !_IsEnabled || _OverTime <= Now(); }
bool AudioTimeWatch::IsEnabledAndOver() const { return _IsEnabled && _OverTime <= Now(); }
bool AudioTimeWatch::IsEnabledButNotOver() const { return _IsEnabled && Now() < _OverTime; }
double AudioTimeWatch::ElapsedTime() const { return _IsEnabled ? Now() - _StartTime : 0.0; }
double AudioTimeWatch::TimeLeft() const { return _IsEnabled ? std::max(0.0, _OverTime - Now()) : 0.0; }

double AudioTimeWatch::Percent() const {
  if (!_IsEnabled) return 0.0;
  // A zero length is over at once.
  if (_Length <= 0.0) return 1.0;
  // Begun at 10 with length 4, at 11 this gives 0.25; past the end it stays at 1.
  return std::clamp((Now() - _StartTime) / _Length, 0.0, 1.0);
}

}  // namespace Tarvo::Framework::Audio
