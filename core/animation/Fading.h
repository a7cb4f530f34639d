// Fading: moves one value, the alpha, between 0 and 1 over a time, optionally eased
// (SmoothStep), and reports it: Changed with each new visible alpha, FadeInCompleted
// when a fall reaches 0, FadeOutCompleted when a rise reaches 1 - each raised before
// the arrival value is stored, so Alpha read inside still gives the frame before.
// To fade in is to fall toward 0 (the cover clears); to fade out, to rise toward 1.
// States (every start moves at once to rising or falling, from any state):
//   idle                   -                                   no per-frame work
//   rising                 arrives -> idle, disables itself
//   rising, fall queued    arrives -> falling (Fade(); survives FadeTo)
//   falling                arrives -> idle, disables itself
// Stops by FullyVisible/FullyTransparent/Reset raise nothing and stay enabled.
// While the game is paused a fader stands still unless Realtime. Durations below
// 0.01 s count as 0.01 s. UIElement, when set and alive, follows the alpha.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Graphic;
}

namespace Tarvo::Framework {

class Fading : public DynamicBehaviour {
 public:
  static constexpr float EpsilonAlpha = 0.001f;
  static constexpr float EpsilonTime = 0.01f;

  // Settings.
  float StartValue = 1.0f;
  float FadeInTime = 2.0f;
  float FadeOutTime = 2.0f;
  bool SmoothStep = false;
  bool FadeInOnAwake = false;
  bool Realtime = false;
  Engine::Ref<Engine::UI::Graphic> UIElement;

  Engine::Event<> FadeInCompleted;
  Engine::Event<> FadeOutCompleted;
  Engine::Event<float> Changed;

  float Alpha() const { return _Alpha; }
  // Clamped to [0, 1] (NaN gives 0).
  void SetAlpha(float value);
  bool IsFadeIn() const { return _IsFadeIn; }
  bool IsFadeOut() const { return _IsFadeOut; }
  bool IsFading() const { return _IsFadeIn || _IsFadeOut; }

  // Falls to 0.
  void FadeToZero(bool resetAlpha);
  void FadeIn(bool resetAlpha) { FadeToZero(resetAlpha); }
  void FadeToZero(float fadeTime, bool resetAlpha);
  void FadeToZero(float fadeTime, float startAlpha, bool additive);
  // Rises to 1.
  void FadeToOne(bool resetAlpha);
  void FadeOut(bool resetAlpha) { FadeToOne(resetAlpha); }
  void FadeToOne(float fadeTime, bool resetAlpha);
  void FadeToOne(float fadeTime, float startAlpha);
  // Rises to 1, then falls to 0.
  void Fade();
  void Fade(float fadeOutTime, float fadeInTime);
  // Toward alpha clamped to [0, 1]; nothing at all when it equals Alpha. A fall
  // queued by Fade stays queued.
  void FadeTo(float alpha, float fadeTime);

  void FullyVisible() { Reset(1.0f); }
  void FullyTransparent() { Reset(0.0f); }
  void Reset(float alpha);

  Engine::Color ApplyAlpha(const Engine::Color& color) const;
  void ApplyAlpha(Engine::Color* color) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetIsFadeIn(bool value);
  void SetIsFadeOut(bool value);
  // The fall and the rise; clearQueue drops a fall queued behind a rise.
  void FadeInTo(float destAlpha, float fadeTime, bool clearQueue);
  void FadeOutTo(float destAlpha, float fadeTime, bool clearQueue);

  bool _IsFadeIn = false;
  bool _IsFadeOut = false;
  bool _FadeInAfterFadeOut = false;
  float _RealAlpha = 1.0f;
  float _Alpha = 0.0f;
  float _Speed = 0.0f;
  float _DestAlpha = 0.0f;
  float _LastRealTime = 0.0f;
  float _FadeToZeroTime = 0.0f;
  float _FadeToOneTime = 0.0f;
};

}  // namespace Tarvo::Framework
