/*
 * Moves a stored current value toward a stored target, one step per Update call, in three ways: by
 * a fraction of the remaining distance, at constant speed, or as a damped spring that also carries
 * a velocity. Each Update reads the engine clock itself, so it is meant to be called once per
 * frame or fixed step, and calling it twice moves the value twice. Templates in the unnamed
 * namespace hold the shared steps, and the members pass their own state by reference, so the
 * result is both stored and returned. Angles and rotations have their own steps because they must
 * turn the short way.
 */
#include "base/values/Smoothing.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework {

namespace Mathf = Engine::Mathf;
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// ---- exponential approach ----------------------------------------------------------

float Towards(float from, float to, float f) { return Mathf::LerpUnclamped(from, to, f); }
// Serves the types with a static LerpUnclamped; plain floats pick the overload above. The factor
// arrives already limited.
template <class T>
T Towards(const T& from, const T& to, float f) {
  return T::LerpUnclamped(from, to, f);
}

// Floats are equal only when exactly so; vectors and colours when their squared
// distance is below 1e-10 (their ==).
template <class T>
T LerpStep(T& current, const T& target, SmoothingTime time, float smoothing) {
  // For vectors and colours this ends the approach slightly short: the value rests within about
  // 1e-5 of the target and is not snapped onto it.
  if (current == target) return current;
  // With a step of 0.1 and smoothing 3 the factor is 0.3, so 0 toward 10 gives 3, then 5.1. The
  // clamp keeps a long frame from overshooting: 0.5 * 3 = 1.5 becomes 1 and lands on the target.
  current = Towards(current, target, Mathf::Clamp01(Smoothing::GetTime(time) * smoothing));
  return current;
}

// ---- critically damped spring ---------------------------------------------------------

// Smooth time, speed limit and elapsed time of one damped step; false when the
// value stays: the time scale is 0 (whatever time the step reads) or the
// smoothing type is unknown.
bool DampSettings(const SmoothingParameters& sp, float& smoothTime, float& maxSpeed, float& dt) {
  // Checked before the type, so even a step set to unscaled time, or to a constant 1, stands still
  // while the game is paused.
  if (Mathf::Approximately(Engine::Time::timeScale(), 0.0f)) return false;
  switch (sp.SmoothType) {
    // This type and the next use the scaled frame time and ignore the Time and DeltaTimeFactor
    // settings; those count only for DampSpeedAndTime.
    case SmoothType::Damp:
      smoothTime = sp.SmoothTime;
      // An infinite limit switches the speed cap off, so MaxSpeed has no effect for this type.
      maxSpeed = Mathf::Infinity;
      dt = Engine::Time::deltaTime();
      return true;
    case SmoothType::DampSpeed:
      smoothTime = sp.SmoothTime;
      maxSpeed = sp.MaxSpeed;
      dt = Engine::Time::deltaTime();
      return true;
    case SmoothType::DampSpeedAndTime:
      smoothTime = sp.SmoothTime;
      maxSpeed = sp.MaxSpeed;
      // With Time set to One the step is DeltaTimeFactor itself, the same on every call whatever
      // the frame rate.
      dt = Smoothing::GetTime(sp.Time) * sp.DeltaTimeFactor;
      return true;
  }
  return false;
}

// The 2D and 4D members damp each component on its own (with its own velocity
// component); the 3D member damps the vector as a whole, so the speed limit
// bounds its length.
template <class V, int N>
V DampEach(V current, const V& target, V& velocity, float smoothTime, float maxSpeed, float dt) {
  for (int i = 0; i < N; ++i) {
    // Because the limit applies per axis, a diagonal 2D move can go faster than maxSpeed: with 3
    // and 4 on the two axes the combined speed is 5.
    current[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, dt);
  }
  return current;
}
float Damp(float c, float t, float& v, float st, float ms, float dt) { return Mathf::SmoothDamp(c, t, v, st, ms, dt); }
Vector2 Damp(const Vector2& c, const Vector2& t, Vector2& v, float st, float ms, float dt) {
  return DampEach<Vector2, 2>(c, t, v, st, ms, dt);
}
Vector3 Damp(const Vector3& c, const Vector3& t, Vector3& v, float st, float ms, float dt) {
  // Uses one limit for the whole vector, so the direction is kept when the speed is capped.
  return Vector3::SmoothDamp(c, t, v, st, ms, dt);
}
Vector4 Damp(const Vector4& c, const Vector4& t, Vector4& v, float st, float ms, float dt) {
  return DampEach<Vector4, 4>(c, t, v, st, ms, dt);
}

// The overloads of Damp choose the per-type behaviour, so this one step serves floats and vectors
// alike.
template <class T>
T SpringStep(T& current, const T& target, T& velocity, const SmoothingParameters& sp) {
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  // Returning here leaves the velocity untouched, so a spring stopped by a zero time scale carries
  // on at its former speed once time runs again.
  if (current == target || !DampSettings(sp, smoothTime, maxSpeed, dt)) return current;
  // The velocity is both read and rewritten; it must persist between calls, or each step would
  // start from rest.
  current = Damp(current, target, velocity, smoothTime, maxSpeed, dt);
  return current;
}

}  // namespace

// ---- time ----------------------------------------------------------------------

float Smoothing::GetTime(SmoothingTime time) {
  switch (time) {
    case SmoothingTime::DeltaTime:
      return Engine::Time::deltaTime();
    case SmoothingTime::UnscaledDeltaTime:
      return Engine::Time::unscaledDeltaTime();
    case SmoothingTime::FixedDeltaTime:
      return Engine::Time::fixedDeltaTime();
    case SmoothingTime::FixedUnscaledDeltaTime:
      return Engine::Time::fixedUnscaledDeltaTime();
    case SmoothingTime::SmoothDeltaTime:
      return Engine::Time::smoothDeltaTime();
    case SmoothingTime::One:
      // Shares the fallback below with values outside the enum. A time of 1 makes the smoothing or
      // speed argument a plain amount per call: smoothing 0.25 covers a quarter of the distance
      // each time.
      break;
  }
  return 1.0f;
}

// ---- LerpSmoothing ---------------------------------------------------------------

float LerpSmoothing::Update(float smoothing) { return LerpStep(_Current, _Target, _Time, smoothing); }
float LerpSmoothing::Delta() const { return Mathf::Abs(_Target - _Current); }

Vector2 LerpSmoothing2::Update(float smoothing) { return LerpStep(_Current, _Target, _Time, smoothing); }
float LerpSmoothing2::Delta() const { return Vector2::Distance(_Current, _Target); }

Vector3 LerpSmoothing3::Update(float smoothing) { return LerpStep(_Current, _Target, _Time, smoothing); }
float LerpSmoothing3::Delta() const { return Vector3::Distance(_Current, _Target); }

Vector4 LerpSmoothing4::Update(float smoothing) { return LerpStep(_Current, _Target, _Time, smoothing); }
float LerpSmoothing4::Delta() const { return Vector4::Distance(_Current, _Target); }

Color LerpSmoothingColor::Update(float smoothing) { return LerpStep(_Current, _Target, _Time, smoothing); }

float LerpSmoothingAngle::Update(float smoothing) {
  // Compares raw numbers, so 370 and 10 count as different; the step below then finds a shortest
  // turn of 0 and the value stays at 370.
  if (_Current == _Target) return _Current;
  // Needs no clamp of its own, as the engine's LerpAngle limits the factor to 0..1.
  _Current = Mathf::LerpAngle(_Current, _Target, Smoothing::GetTime(_Time) * smoothing);
  return _Current;
}
// Signed, unlike the plain float version: from 350 to 10 it is 20, from 10 to 350 it is -20.
float LerpSmoothingAngle::DeltaAngle() const { return Mathf::DeltaAngle(_Current, _Target); }

Quaternion LerpSmoothingQuaternion::Update(float smoothing) {
  // The dot product is the cosine of half the angle between them, so 0.999999 stops the turn at
  // about 0.16 degrees from the target.
  if (Quaternion::Dot(_Current, _Target) > 0.999999f) return _Current;
  // The result comes back normalised, so repeated steps do not shrink the stored rotation.
  _Current = Quaternion::Lerp(_Current, _Target, Smoothing::GetTime(_Time) * smoothing);
  return _Current;
}
float LerpSmoothingQuaternion::Delta() const { return Quaternion::Angle(_Current, _Target); }

// ---- LinearSmoothing -------------------------------------------------------------

float LinearSmoothing::Update(float speed) {
  // Speed is in units per second for the time-based settings: speed 4 with a step of 0.25 moves 1
  // unit. A step longer than the remaining distance ends on the target, so no equality test is
  // needed first.
  _Current = Mathf::MoveTowards(_Current, _Target, Smoothing::GetTime(_Time) * speed);
  return _Current;
}
float LinearSmoothing::Delta() const { return Mathf::Abs(_Target - _Current); }

Vector2 LinearSmoothing2::Update(float speed) {
  // The step is measured along the straight line, not per axis: 1 unit from (0, 0) toward (3, 4)
  // gives (0.6, 0.8).
  _Current = Vector2::MoveTowards(_Current, _Target, Smoothing::GetTime(_Time) * speed);
  return _Current;
}
// Gives the signed offset still to travel as a vector, where the other two families return a
// distance.
Vector2 LinearSmoothing2::Delta() const { return _Target - _Current; }

Vector3 LinearSmoothing3::Update(float speed) {
  _Current = Vector3::MoveTowards(_Current, _Target, Smoothing::GetTime(_Time) * speed);
  return _Current;
}
Vector3 LinearSmoothing3::Delta() const { return _Target - _Current; }

// Within one step of the target it lands on the stored target itself (not wrapped).
float LinearSmoothingAngle::Update(float speed) {
  _Current = Mathf::MoveTowardsAngle(_Current, _Target, Smoothing::GetTime(_Time) * speed);
  return _Current;
}
// Measured from the target to the current value, so the sign is opposite to DeltaAngle in the
// other angle types: current 350 with target 10 gives -20.
float LinearSmoothingAngle::Delta() const { return Mathf::DeltaAngle(_Target, _Current); }

// ---- Smoothing -----------------------------------------------------------------

float Smoothing::Update(const SmoothingParameters& sp) { return SpringStep(_Current, _Target, _CurrentVelocity, sp); }
float Smoothing::Delta() const { return Mathf::Abs(_Target - _Current); }

Vector2 Smoothing2::Update(const SmoothingParameters& sp) { return SpringStep(_Current, _Target, _CurrentVelocity, sp); }
float Smoothing2::Delta() const { return Vector2::Distance(_Current, _Target); }

Vector3 Smoothing3::Update(const SmoothingParameters& sp) { return SpringStep(_Current, _Target, _CurrentVelocity, sp); }
float Smoothing3::Delta() const { return Vector3::Distance(_Current, _Target); }

Vector4 Smoothing4::Update(const SmoothingParameters& sp) { return SpringStep(_Current, _Target, _CurrentVelocity, sp); }
float Smoothing4::Delta() const { return Vector4::Distance(_Current, _Target); }

// Turns toward Current + the shortest angle to Target; the result is not wrapped.
float SmoothingAngle::Update(const SmoothingParameters& sp) {
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  // The same two stops as SpringStep, repeated here because the angle needs a different damping
  // call.
  if (_Current == _Target || !DampSettings(sp, smoothTime, maxSpeed, dt)) return _Current;
  // Current 350 with target 10 heads for 370, so the stored angle may leave 0..360 and keep
  // growing over many turns.
  _Current = Mathf::SmoothDampAngle(_Current, _Target, _CurrentVelocity, smoothTime, maxSpeed, dt);
  return _Current;
}
float SmoothingAngle::DeltaAngle() const { return Mathf::DeltaAngle(_Current, _Target); }

}  // namespace Tarvo::Framework
