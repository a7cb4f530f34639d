#include "effects/sequence/Matinee.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Global.h"
#include "effects/sequence/Track.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::Sequence {

template <class F>
void Matinee::EachTrack(F&& f) {
  for (const Engine::Ref<Track>& ref : _Tracks) {
    if (Track* t = ref.Get()) f(*t);
  }
}

void Matinee::CollectTracks() {
  _Tracks.clear();
  for (Track* t : GetComponentsInChildren<Track>(false)) _Tracks.emplace_back(t);
}

float Matinee::ClockNow() const {
  return RealTime ? static_cast<float>(Engine::Time::realtimeSinceStartup()) : Engine::Time::time();
}

void Matinee::Awake() {
  DynamicBehaviour::Awake();
  SetEnabled(false);
  CollectTracks();
  _PlayTime = 0.0f;
  _NextStop = _IsPlaying = _IsPaused = false;
  _Created = true;
}

void Matinee::Play() {
  if (!_Created) return;
  if (_IsPlaying && !_IsPaused) return;
  _LastTime = ClockNow();
  Global::CutSceneEnable = Cutscene;
  _IsPlaying = true;
  if (_IsPaused) EachTrack([](Track& t) { t.Resume(); });
  _IsPaused = false;
  SetEnabled(true);
  _NextStop = false;
  OnPlaybackChanged();
}

void Matinee::Pause() {
  if (!_Created || !_IsPlaying || _IsPaused) return;
  EachTrack([](Track& t) { t.Pause(); });
  _IsPaused = true;
  SetEnabled(false);
  _NextStop = false;
  OnPlaybackChanged();
}

void Matinee::Stop(bool rollBack) {
  if (!_Created || !_IsPlaying) return;
  if (rollBack) EachTrack([](Track& t) { t.Rollback(); });
  EachTrack([](Track& t) { t.Stop(); });
  _IsPlaying = _IsPaused = false;
  if (Cutscene) Global::CutSceneEnable = false;
  SetEnabled(false);
  _NextStop = false;
  OnPlaybackChanged();
}

void Matinee::Seek(float seekTime) {
  // A NaN time would never reach either end and the Matinee would play for ever.
  const float clamped = std::isnan(seekTime) ? 0.0f : std::clamp(seekTime, 0.0f, std::max(EndTime, 0.0f));
  EachTrack([clamped](Track& t) { t.Seek(clamped); });
  _PlayTime = clamped;
}

void Matinee::Update() {
  DynamicBehaviour::Update();
  if (!Global::IsGamePaused && _IsPlaying && !_IsPaused) {
    const float step = RealTime ? ClockNow() - _LastTime : Engine::Time::deltaTime();
    StepForward(step);
  }
  _LastTime = ClockNow();
}

void Matinee::StepForward(float stepTime) {
  if (std::isnan(stepTime)) return;
  _PlayTime += Speed * stepTime;
  if (Engine::Application::isPlaying() && _NextStop) Stop(false);
  if (_PlayTime >= EndTime && Speed > 0.0f) {
    if (Loop) {
      _NextStop = false;
      _PlayTime -= EndTime;
      EachTrack([this](Track& t) { t.Seek(_PlayTime); });
    } else {
      _NextStop = true;
    }
  } else if (_PlayTime <= 0.0f && Speed < 0.0f) {
    if (Loop) {
      _NextStop = false;
      _PlayTime += EndTime;
      EachTrack([this](Track& t) { t.Seek(_PlayTime); });
    } else {
      _NextStop = true;
    }
  }
  if (_IsPlaying) EachTrack([this](Track& t) { t.Evaluate(_PlayTime); });
}

void Matinee::OnPlaybackChanged() { PlaybackChanged.Raise(this, Engine::EventArgs::Empty); }

void Matinee::Rollback() {
  if (!Engine::Application::isPlaying()) CollectTracks();
  EachTrack([](Track& t) { t.Rollback(); });
}

void Matinee::CalEndTime() {
  if (!Engine::Application::isPlaying()) CollectTracks();
  if (!_Created && _Tracks.empty()) return;
  float end = 0.1f;
  EachTrack([&end](Track& t) { end = std::max(end, t.MaxTime()); });
  EndTime = end;
}

void Matinee::GetTimeBounds(float& minTime, float& maxTime) {
  minTime = 0.0f;
  maxTime = 1.0f;
  if (!Engine::Application::isPlaying()) CollectTracks();
  bool any = false;
  float lo = std::numeric_limits<float>::max();
  float hi = -std::numeric_limits<float>::max();
  EachTrack([&](Track& t) {
    float a = 0.0f;
    float b = 0.0f;
    t.GetTimeBounds(a, b);
    lo = std::min(lo, a);
    hi = std::max(hi, b);
    any = true;
  });
  if (!any) return;
  minTime = lo;
  maxTime = hi;
}

}  // namespace Tarvo::Framework::Sequence
