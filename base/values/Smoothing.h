// Smoothing values: chase a Target that may change every frame; the owner calls
// Update once per frame (or physics step) and gets the new Current.
//   LerpSmoothing*   - each step covers a fraction (rate x elapsed, limited to 0..1)
//   LinearSmoothing* - each step moves at most speed x elapsed (constant speed)
//   Smoothing*       - a critically damped spring with a velocity kept between
//                      steps, configured by a shared SmoothingParameters; it stands
//                      still whenever the time scale is 0, whatever time it uses.
// Angles are degrees, moved along the shortest way and never wrapped.
#pragma once

#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tarvo::Framework {

enum class SmoothingTime : int {
  DeltaTime = 0,
  UnscaledDeltaTime = 1,
  FixedDeltaTime = 2,
  FixedUnscaledDeltaTime = 3,
  SmoothDeltaTime = 4,
  One = 5,
};

enum class SmoothType : int { Damp = 0, DampSpeed = 1, DampSpeedAndTime = 2 };

// Shared by reference, usually a setting of the owning component.
class SmoothingParameters {
 public:
  Tarvo::Framework::SmoothType SmoothType = Tarvo::Framework::SmoothType::Damp;
  float SmoothTime = 0.3f;
  float MaxSpeed = std::numeric_limits<float>::infinity();
  float DeltaTimeFactor = 1.0f;
  SmoothingTime Time = SmoothingTime::DeltaTime;
};

// ---- exponential approach -------------------------------------------------

// Current, Target and the elapsed time a step reads: the state of the
// exponential and the constant-speed families alike.
template <class T>
class TimedSmoothingBase {
 public:
  T Current() const { return _Current; }
  void SetCurrent(const T& v) { _Current = v; }
  T Target() const { return _Target; }
  void SetTarget(const T& v) { _Target = v; }
  SmoothingTime Time() const { return _Time; }
  void SetTime(SmoothingTime time) { _Time = time; }
  void Reset(const T& value) { _Current = _Target = value; }

 protected:
  T _Current{};
  T _Target{};
  SmoothingTime _Time = SmoothingTime::DeltaTime;
};

class LerpSmoothing : public TimedSmoothingBase<float> {
 public:
  float Update(float smoothing);
  float Delta() const;
  float SignedDelta() const { return _Target - _Current; }
};
class LerpSmoothing2 : public TimedSmoothingBase<Engine::Vector2> {
 public:
  Engine::Vector2 Update(float smoothing);
  float Delta() const;
};
class LerpSmoothing3 : public TimedSmoothingBase<Engine::Vector3> {
 public:
  Engine::Vector3 Update(float smoothing);
  float Delta() const;
};
class LerpSmoothing4 : public TimedSmoothingBase<Engine::Vector4> {
 public:
  Engine::Vector4 Update(float smoothing);
  float Delta() const;
};
class LerpSmoothingColor : public TimedSmoothingBase<Engine::Color> {
 public:
  Engine::Color Update(float smoothing);
};
class LerpSmoothingAngle : public TimedSmoothingBase<float> {
 public:
  float Update(float smoothing);
  // Shortest signed angle from Current to Target.
  float DeltaAngle() const;
};
class LerpSmoothingQuaternion : public TimedSmoothingBase<Engine::Quaternion> {
 public:
  LerpSmoothingQuaternion() = default;
  explicit LerpSmoothingQuaternion(const Engine::Quaternion& initial) { Reset(initial); }
  Engine::Quaternion Update(float smoothing);
  // Angle between Current and Target in degrees.
  float Delta() const;
};

// ---- constant speed ---------------------------------------------------------

class LinearSmoothing : public TimedSmoothingBase<float> {
 public:
  float Update(float speed);
  float Delta() const;
};
class LinearSmoothing2 : public TimedSmoothingBase<Engine::Vector2> {
 public:
  Engine::Vector2 Update(float speed);
  // The vector Target - Current.
  Engine::Vector2 Delta() const;
};
class LinearSmoothing3 : public TimedSmoothingBase<Engine::Vector3> {
 public:
  Engine::Vector3 Update(float speed);
  Engine::Vector3 Delta() const;
};
class LinearSmoothingAngle : public TimedSmoothingBase<float> {
 public:
  float Update(float speed);
  // Shortest signed angle from Target to Current.
  float Delta() const;
};

// ---- critically damped spring ----------------------------------------------

template <class T>
class SmoothingBase {
 public:
  T Current() const { return _Current; }
  // Teleports: the velocity is zeroed.
  void SetCurrent(const T& v) {
    _Current = v;
    _CurrentVelocity = T{};
  }
  T Target() const { return _Target; }
  void SetTarget(const T& v) { _Target = v; }
  T Velocity() const { return _CurrentVelocity; }
  void Reset(const T& value) {
    _Current = _Target = value;
    _CurrentVelocity = T{};
  }

 protected:
  T _CurrentVelocity{};
  T _Current{};
  T _Target{};
};

class Smoothing : public SmoothingBase<float> {
 public:
  // The elapsed time one step uses; One and unknown values give 1.
  static float GetTime(SmoothingTime time);

  float Update(const SmoothingParameters& sp);
  float Delta() const;
};
class Smoothing2 : public SmoothingBase<Engine::Vector2> {
 public:
  Engine::Vector2 Update(const SmoothingParameters& sp);
  float Delta() const;
};
class Smoothing3 : public SmoothingBase<Engine::Vector3> {
 public:
  Engine::Vector3 Update(const SmoothingParameters& sp);
  float Delta() const;
};
class Smoothing4 : public SmoothingBase<Engine::Vector4> {
 public:
  Engine::Vector4 Update(const SmoothingParameters& sp);
  float Delta() const;
};
class SmoothingAngle : public SmoothingBase<float> {
 public:
  float Update(const SmoothingParameters& sp);
  float DeltaAngle() const;
};

}  // namespace Tarvo::Framework
