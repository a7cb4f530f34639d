/*
 * Plays one stretch of a clip at times set on the audio clock and works out its fades from the
 * source's play position. Validate has to come first, since it supplies the source. For a new
 * playing, PrepareForPlay resets the run-time fields, ScheduleStartTime and ScheduleEndTime then
 * fill them, and Update turns them into a volume. Scheduling before preparing would lose the fades
 * and use a stale start position.
 */
#include "core/audio/AudioState.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace Tarvo::Framework::Audio {

namespace {
double Now() { return Engine::AudioListener::dspTime(); }
}  // namespace

const AudioState::FloatComparer& AudioState::FloatComparer::Instance() {
  static const FloatComparer comparer;
  return comparer;
}

bool AudioState::IsPlaying() const {
  const Engine::AudioSource* source = _Audio.Get();
  return source != nullptr && source->clip() != nullptr && source->isPlaying();
}

float AudioState::AudioTime() const {
  const Engine::AudioSource* source = _Audio.Get();
  return source != nullptr ? source->time() : 0.0f;
}

void AudioState::Validate(Engine::AudioSource& source) {
  _Audio = &source;
  source.SetPlayOnAwake(false);
  source.SetClip(Clip);
  source.SetLoop(false);
  if (Clip) {
    const float length = Clip->length();
    Begin = std::max(Begin, 0.0f);
    End = std::min(End, length);
    // An End of 0 with a Begin of 3 gives the empty stretch 0..0.
    if (End < Begin) Begin = End;
    for (float& b : BreakPoints) b = std::clamp(b, 0.0f, length);
    SortBreakPoints();
  } else {
    Begin = End = 0.0f;
  }
  _FadeInDuration = _FadeOutDuration = 0.0f;
}

void AudioState::PrepareForPlay(bool fadeIn, float syncTime) {
  if (Engine::AudioSource* source = _Audio.Get()) {
    source->Stop();
    // A syncTime of 0 or one past End is no usable position, so play starts at Begin.
    _AudioStartTime = syncTime > 0.0f && syncTime <= End ? syncTime : Begin;
    source->SetTime(_AudioStartTime);
    // With a fade-in the source must be silent from its first sample, before Update raises the
    // volume.
    source->SetVolume(fadeIn ? 0.0f : GetVolume());
  }
  _FadeInDuration = _FadeOutDuration = 0.0f;
  _AudioEndTime = End;
}

void AudioState::ScheduleStartTime(double timeFromNow, float fadeIn) {
  Engine::AudioSource* source = _Audio.Get();
  if (source == nullptr || !Clip) return;
  source->PlayScheduled(Now() + timeFromNow);
  _StartDspTime = Now() + timeFromNow;
  // Assumes the stretch plays out: from 11 to 20 the end lies 9 s after the start. ScheduleEndTime
  // overrides it.
  _EndDspTime = _StartDspTime + static_cast<double>(End - _AudioStartTime);
  _FadeInDuration = fadeIn <= MINFADETIME ? 0.0f : std::clamp(fadeIn, 0.0f, End - _AudioStartTime);
}

void AudioState::ScheduleEndTime(double timeFromNow, float fadeOut) {
  Engine::AudioSource* source = _Audio.Get();
  if (source == nullptr) return;
  _EndDspTime = Now() + timeFromNow;
  source->SetScheduledEndTime(_EndDspTime);
  // Fade-outs are measured in clip position, so the delay is added to the position: at 3.5 with
  // 4.5 s to go, play ends at 8.
  _AudioEndTime = std::min(End, source->time() + static_cast<float>(timeFromNow));
  _FadeOutDuration = fadeOut <= MINFADETIME ? 0.0f : std::clamp(fadeOut, 0.0f, static_cast<float>(timeFromNow));
}

float AudioState::GetVolume() const {
  Global* root = Global::Instance();
  if (root == nullptr) return VolumeFactor;
  return std::clamp(VolumeFactor * root->Settings().GetVolume(Category), 0.0f, 1.0f);
}

void AudioState::Update(float volumeFactor) {
  Engine::AudioSource* source = _Audio.Get();
  if (source == nullptr || !source->isPlaying()) return;
  float volume = GetVolume() * volumeFactor;
  const float t = source->time();
  // Start 11 and fade 2 give half volume at 12. Where the two fades overlap, the fade-in wins.
  if (_FadeInDuration > MINFADETIME && t < _AudioStartTime + _FadeInDuration) {
    volume *= std::clamp((t - _AudioStartTime) / _FadeInDuration, 0.0f, 1.0f);
  } else if (_FadeOutDuration > MINFADETIME && t > _AudioEndTime - _FadeOutDuration) {
    _FadeInDuration = 0.0f;
    // End 8 and fade 1 give half volume at 7.5.
    volume *= std::clamp((_AudioEndTime - t) / _FadeOutDuration, 0.0f, 1.0f);
  }
  // A fade-out scheduled further ahead (waiting for a break point) is kept until its time.
  source->SetVolume(volume);
}

void AudioState::Stop() {
  if (Engine::AudioSource* source = _Audio.Get()) source->Stop();
}

void AudioState::SortBreakPoints() {
  if (BreakPoints.size() < 2) return;
  const FloatComparer& comparer = FloatComparer::Instance();
  std::sort(BreakPoints.begin(), BreakPoints.end(), [&comparer](float a, float b) { return comparer.Compare(a, b) < 0; });
}

std::shared_ptr<AudioState> AudioState::Clone() const {
  auto copy = std::make_shared<AudioState>();
  copy->Name = Name;
  copy->NextState = NextState;
  copy->Loop = Loop;
  copy->Clip = Clip;
  copy->Category = Category;
  // The vector is copied but its elements are pointers, so both states share the same
  // AudioTransition objects and their triggers.
  copy->Transitions = Transitions;
  copy->BreakPoints = BreakPoints;
  copy->VolumeFactor = VolumeFactor;
  copy->Begin = Begin;
  copy->End = End;
  copy->X = X;
  copy->Y = Y;
  copy->NextStateError = NextStateError;
  return copy;
}

}  // namespace Tarvo::Framework::Audio
