/*
 * Steps a linear value in Update and shows it, eased or not, through SetAlpha, which alone writes
 * the graphic and raises Changed. The public starts lead to FadeInTo or FadeOutTo, which set
 * target, speed and direction flag and enable the component so that Update runs. One direction
 * flag is set after a start; arrival clears it in Update, and a rise may then hand over to a
 * queued fall.
 */
#include "core/animation/Fading.h"

#include <algorithm>
#include <cmath>

#include "base/components/GamePause.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace Tarvo::Framework {

namespace {
float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }
// At least the shortest fade; NaN (which std::max would pass through) counts as the shortest.
float FadeDuration(float fadeTime) { return fadeTime >= Fading::EpsilonTime ? fadeTime : Fading::EpsilonTime; }
// NaN has to be caught first, since std::clamp would hand it through.
float ClampAlpha(float alpha) { return std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }
}  // namespace

void Fading::SetAlpha(float value) {
  const float old = _Alpha;
  _RealAlpha = std::isnan(value) || value < 0.0f ? 0.0f : std::min(value, 1.0f);
  const float r = _RealAlpha;
  // Update steps _RealAlpha, not the eased _Alpha, so easing does not feed back into the speed: a
  // linear 0.9 shows as 2.43 - 1.458 = 0.972.
  _Alpha = SmoothStep ? 3.0f * r * r - 2.0f * r * r * r : r;
  if (Engine::UI::Graphic* graphic = UIElement.Get()) {
    graphic->SetEnabled(_Alpha > 0.0f);
    Engine::Color c = graphic->color();
    c.a = _Alpha;
    graphic->SetColor(c);
  }
  if (_Alpha != old && !Changed.Empty()) Changed.Raise(_Alpha);
}

void Fading::SetIsFadeIn(bool value) {
  if (_IsFadeIn == value) return;
  _IsFadeIn = value;
  // Stopping counts as completion only when the shown alpha is already near 0, so breaking off a
  // fall at 0.5 raises nothing.
  if (!value && !FadeInCompleted.Empty() && _Alpha < EpsilonAlpha) FadeInCompleted.Raise();
}

void Fading::SetIsFadeOut(bool value) {
  if (_IsFadeOut == value) return;
  _IsFadeOut = value;
  if (!value && !FadeOutCompleted.Empty() && _Alpha > 0.99f) FadeOutCompleted.Raise();
}

void Fading::FadeInTo(float destAlpha, float fadeTime, bool clearQueue) {
  _DestAlpha = ClampAlpha(destAlpha);
  if (clearQueue) _FadeInAfterFadeOut = false;
  _FadeToZeroTime = FadeDuration(fadeTime);
  // The speed is for the whole way between 0 and 1, so a 2 s fall that starts at 0.5 takes 1 s.
  _Speed = 1.0f / _FadeToZeroTime;
  _LastRealTime = Now();
  SetIsFadeIn(true);
  SetIsFadeOut(false);
  SetEnabled(true);
}

void Fading::FadeOutTo(float destAlpha, float fadeTime, bool clearQueue) {
  _DestAlpha = ClampAlpha(destAlpha);
  if (clearQueue) _FadeInAfterFadeOut = false;
  _FadeToOneTime = FadeDuration(fadeTime);
  _Speed = 1.0f / _FadeToOneTime;
  _LastRealTime = Now();
  SetIsFadeOut(true);
  SetIsFadeIn(false);
  SetEnabled(true);
}

void Fading::FadeToZero(bool resetAlpha) { FadeToZero(FadeInTime, resetAlpha); }

void Fading::FadeToZero(float fadeTime, bool resetAlpha) {
  if (resetAlpha) SetAlpha(1.0f);
  FadeInTo(0.0f, fadeTime, true);
}

void Fading::FadeToZero(float fadeTime, float startAlpha, bool additive) {
  // SetAlpha clamps the sum: 0.7 plus 0.5 starts at 1.
  SetAlpha(additive ? _Alpha + startAlpha : startAlpha);
  FadeInTo(0.0f, fadeTime, true);
}

void Fading::FadeToOne(bool resetAlpha) { FadeToOne(FadeOutTime, resetAlpha); }

void Fading::FadeToOne(float fadeTime, bool resetAlpha) {
  if (resetAlpha) SetAlpha(0.0f);
  FadeOutTo(1.0f, fadeTime, true);
}

void Fading::FadeToOne(float fadeTime, float startAlpha) {
  SetAlpha(startAlpha);
  FadeOutTo(1.0f, fadeTime, true);
}

void Fading::Fade() { Fade(FadeOutTime, FadeInTime); }

void Fading::Fade(float fadeOutTime, float fadeInTime) {
  FadeOutTo(1.0f, fadeOutTime, true);
  // Set after FadeOutTo, which has just cleared the queue.
  _FadeInAfterFadeOut = true;
  // The 0.01 s floor applies when the queued fall starts.
  _FadeToZeroTime = fadeInTime;
}

void Fading::FadeTo(float alpha, float fadeTime) {
  const float target = ClampAlpha(alpha);
  if (target > _Alpha) {
    FadeOutTo(target, fadeTime, false);
  } else if (target < _Alpha) {
    FadeInTo(target, fadeTime, false);
  }
}

void Fading::Reset(float alpha) {
  SetAlpha(alpha);
  _FadeInAfterFadeOut = false;
  // The flags are cleared directly because the setters could raise a completion.
  _IsFadeIn = false;
  _IsFadeOut = false;
}

Engine::Color Fading::ApplyAlpha(const Engine::Color& color) const {
  Engine::Color c = color;
  c.a = _Alpha;
  return c;
}

void Fading::ApplyAlpha(Engine::Color* color) const {
  if (color != nullptr) color->a = _Alpha;
}

void Fading::Awake() {
  DynamicBehaviour::Awake();
  // A fade started before Awake keeps its alpha instead of taking StartValue.
  if (!_IsFadeIn && !_IsFadeOut) SetAlpha(StartValue);
  if (!FadeInOnAwake) return;
  SetAlpha(1.0f);
  FadeToZero(FadeInTime, false);
}

void Fading::Update() {
  DynamicBehaviour::Update();
  if (GamePause::Paused && !Realtime) return;
  // A start also stamps _LastRealTime, so real time spent disabled is not counted.
  const float dt = Realtime ? Now() - _LastRealTime : Engine::Time::deltaTime();
  if (_IsFadeOut) {
    float a = _RealAlpha + dt * _Speed;
    if (a > _DestAlpha - EpsilonAlpha) {
      a = _DestAlpha;
      // Cleared directly, so that FadeInTo below finds the flag down and cannot raise
      // FadeOutCompleted again.
      _IsFadeOut = false;
      if (!FadeOutCompleted.Empty() && a > 0.99f) FadeOutCompleted.Raise();
      if (_FadeInAfterFadeOut) {
        FadeInTo(0.0f, _FadeToZeroTime, true);
      } else {
        SetEnabled(false);
      }
    }
    SetAlpha(a);
  } else if (_IsFadeIn) {
    float a = _RealAlpha - dt * _Speed;
    if (a < _DestAlpha + EpsilonAlpha) {
      a = _DestAlpha;
      _IsFadeIn = false;
      if (!FadeInCompleted.Empty() && a < EpsilonAlpha) FadeInCompleted.Raise();
      SetEnabled(false);
    }
    SetAlpha(a);
  }
  _LastRealTime = Now();
}

}  // namespace Tarvo::Framework
