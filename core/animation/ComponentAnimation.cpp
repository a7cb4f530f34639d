#include "core/animation/ComponentAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework {

namespace {
// statrTime - m * floor(statrTime / m), clamped to [0, m]. A curve whose last key
// sits at 0 has nothing to wrap into: its only time is 0.
float Wrap(float statrTime, float m) {
  if (!(m > 0.0f)) return 0.0f;
  return std::clamp(statrTime - m * std::floor(statrTime / m), 0.0f, m);
}
}  // namespace

float ComponentAnimation::MaxTime() const {
  if (!Curve || Curve->length() == 0) return 1.0f;
  return Curve->keys().back().time;
}

float ComponentAnimation::Duration() const {
  if (Speed > 0.01f) return MaxTime() / Speed;
  if (Speed < -0.01f) return MaxTime() / -Speed;
  return MaxTime();
}

void ComponentAnimation::Replay(float statrTime) {
  const float t = Wrap(statrTime, MaxTime());
  IsPlaying = true;
  IsPaused = false;
  Speed = std::abs(Speed);
  _Timer = t;
  Apply(t);
}

void ComponentAnimation::Reverse() { Reverse(MaxTime()); }

void ComponentAnimation::Reverse(float statrTime) {
  const float m = MaxTime();
  const float t = statrTime > m ? Wrap(statrTime, m) : statrTime;
  _Timer = t;
  IsPlaying = true;
  IsPaused = false;
  Speed = -std::abs(Speed);
  Apply(t);
}

void ComponentAnimation::Pause() {
  if (!IsPlaying) return;
  IsPlaying = false;
  IsPaused = true;
}

void ComponentAnimation::Resume() {
  if (!IsPaused) return;
  IsPaused = false;
  IsPlaying = true;
}

void ComponentAnimation::SetTime(float time) {
  _Timer = time;
  Apply(time);
}

void ComponentAnimation::Evaluate(float time) { Apply(time); }

void ComponentAnimation::Apply(float time) {
  const float sampled = Curve ? Curve->Evaluate(time) : 0.0f;
  EvaluateValue(sampled + Offset);
}

void ComponentAnimation::EvaluateValue(float value) {
  if (!_EvaluateFunction) _EvaluateFunction = GetEvaluateFunction();
  if (_EvaluateFunction) _EvaluateFunction(value);
}

bool ComponentAnimation::Loops(Engine::WrapMode mode) {
  return mode == Engine::WrapMode::Loop || mode == Engine::WrapMode::PingPong;
}

void ComponentAnimation::OnEnable() {
  if (_OncePlayed && !EveryTime) return;
  _OncePlayed = true;
  Replay(0.0f);
}

void ComponentAnimation::Update() {
  if (!IsPlaying) return;
  _Timer += (Realtime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime()) * Speed;
  const float m = MaxTime();
  if (Speed > 0.0f && _Timer > m) {
    if (!Curve || !Loops(Curve->postWrapMode)) {
      IsPlaying = false;
      IsPaused = false;
      _Timer = m;
    }
  } else if (Speed < 0.0f && _Timer < 0.0f) {
    if (!Curve || !Loops(Curve->preWrapMode)) {
      IsPlaying = false;
      IsPaused = false;
      _Timer = 0.0f;
    }
  }
  Apply(_Timer);
}

// ---- controller ---------------------------------------------------------------

void ComponentAnimationController::Awake() {
  _Animations.clear();
  for (ComponentAnimation* a : GetComponents<ComponentAnimation>()) _Animations.emplace_back(a);
}

void ComponentAnimationController::Replay(float statrTime) {
  for (auto& a : _Animations) {
    if (a) a->Replay(statrTime);
  }
}

void ComponentAnimationController::Reverse() {
  for (auto& a : _Animations) {
    if (a) a->Reverse();
  }
}

void ComponentAnimationController::Reverse(float statrTime) {
  for (auto& a : _Animations) {
    if (a) a->Reverse(statrTime);
  }
}

void ComponentAnimationController::SetTime(float time) {
  for (auto& a : _Animations) {
    if (a) a->SetTime(time);
  }
}

void ComponentAnimationController::SetSpeed(float speed) {
  for (auto& a : _Animations) {
    if (a) a->Speed = speed;
  }
}

}  // namespace Tarvo::Framework
