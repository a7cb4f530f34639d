// ComponentAnimation: plays a keyframed curve over time and feeds each sampled
// value plus Offset into one property of a target, through a receiver function
// that the subclass chooses (GetEvaluateFunction) and that is cached until reset.
// States: stopped -> playing (Replay, Reverse, the enable hook) <-> paused (Pause,
// Resume); playing -> stopped when a non-looping end of the curve is passed.
// Speed's sign is the direction. A missing curve, or one without keys, counts as
// one second long and samples 0. ComponentAnimationController drives every
// animation on its object together.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework {

class ComponentAnimation : public Engine::Component {
 public:
  enum class ColorAnimationComponent : int { R = 0, G = 1, B = 2, A = 3, RGB = 4, RGBA = 5, RG = 6, RB = 7, GB = 8 };
  using EvaluateFunction = std::function<void(float)>;

  // Settings.
  std::optional<Engine::AnimationCurve> Curve;
  float Offset = 0.0f;
  float Speed = 1.0f;
  bool Realtime = false;
  bool EveryTime = true;

  bool IsPlaying = false;
  bool IsPaused = false;

  // The last key's time; 1 without a curve or keys.
  float MaxTime() const;
  // MaxTime over |Speed|, or MaxTime when |Speed| is 0.01 or less.
  float Duration() const;
  float CurrentTime() const { return _Timer; }

  // Forward from statrTime wrapped into [0, MaxTime].
  void Replay(float statrTime);
  void Reverse();
  // Backward from statrTime, wrapped only when it is above MaxTime.
  void Reverse(float statrTime);
  void Pause();
  void Resume();
  // Moves the timer there and applies the value; the play state stays.
  void SetTime(float time);
  // Applies the value at time; the timer stays.
  void Evaluate(float time);
  void ResetEvaluateFunction() { _EvaluateFunction = nullptr; }

  virtual void SetTarget(Engine::SceneObject* target) = 0;

 protected:
  virtual EvaluateFunction GetEvaluateFunction() = 0;
  virtual void EvaluateValue(float value);

  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float time);
  static bool Loops(Engine::WrapMode mode);

  float _Timer = 0.0f;
  bool _OncePlayed = false;
  EvaluateFunction _EvaluateFunction;
};

class ComponentAnimationController : public Engine::Component {
 public:
  void Replay(float statrTime);
  // Each animation from its own MaxTime.
  void Reverse();
  void Reverse(float statrTime);
  void SetTime(float time);
  void SetSpeed(float speed);

 protected:
  void Awake() override;

 private:
  std::vector<Engine::Ref<ComponentAnimation>> _Animations;
};

}  // namespace Tarvo::Framework
