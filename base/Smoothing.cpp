#include "base/Smoothing.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "base/QuaternionBlend.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework {

namespace {

// Squared distance under which two vectors or colours count as equal.
constexpr float kSameSqr = 9.9999994e-11f;
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float SqrDist(const Engine::Vector2& a, const Engine::Vector2& b) {
  const float x = b.x - a.x, y = b.y - a.y;
  return x * x + y * y;
}
float SqrDist(const Engine::Vector3& a, const Engine::Vector3& b) {
  const float x = b.x - a.x, y = b.y - a.y, z = b.z - a.z;
  return x * x + y * y + z * z;
}
float SqrDist(const Engine::Vector4& a, const Engine::Vector4& b) {
  const float x = b.x - a.x, y = b.y - a.y, z = b.z - a.z, w = b.w - a.w;
  return x * x + y * y + z * z + w * w;
}
float SqrDist(const Engine::Color& a, const Engine::Color& b) {
  const float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return r * r + g * g + bl * bl + al * al;
}

float StepToward(float from, float to, float f) { return from + (to - from) * f; }

// Time scale 0 by the engine's approximate test against 0.
bool TimeStandsStill() { return std::fabs(Engine::Time::timeScale()) < 8.0f * kEpsilon; }

// Smooth time, speed limit and elapsed time of one damped step; false for an
// unknown smoothing type (the value then stays).
bool DampSettings(const SmoothingParameters& sp, float& smoothTime, float& maxSpeed, float& dt) {
  switch (sp.SmoothType) {
    case SmoothType::Damp:
      smoothTime = sp.SmoothTime;
      maxSpeed = std::numeric_limits<float>::infinity();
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
      dt = Smoothing::GetTime(sp.Time) * sp.DeltaTimeFactor;
      return true;
  }
  return false;
}

}  // namespace

// ---- damped step -------------------------------------------------------------

float SmoothDampStep(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // No time has passed (or a negative or NaN step): value and velocity stay as
  // they are, where the formula would push the value away from the target.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = 0.0f;
  }
  return output;
}

Engine::Vector3 SmoothDampStep(const Engine::Vector3& current, const Engine::Vector3& targetIn, Engine::Vector3& velocity,
                               float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float cx = current.x - targetIn.x, cy = current.y - targetIn.y, cz = current.z - targetIn.z;
  const float maxChange = maxSpeed * smoothTime;
  const float sqr = cx * cx + cy * cy + cz * cz;
  if (sqr > maxChange * maxChange) {
    const float k = maxChange / std::sqrt(sqr);
    cx *= k;
    cy *= k;
    cz *= k;
  }
  const float tx = current.x - cx, ty = current.y - cy, tz = current.z - cz;
  const float px = (velocity.x + omega * cx) * deltaTime;
  const float py = (velocity.y + omega * cy) * deltaTime;
  const float pz = (velocity.z + omega * cz) * deltaTime;
  velocity.x = (velocity.x - omega * px) * decay;
  velocity.y = (velocity.y - omega * py) * decay;
  velocity.z = (velocity.z - omega * pz) * decay;
  float ox = tx + (cx + px) * decay, oy = ty + (cy + py) * decay, oz = tz + (cz + pz) * decay;
  // Past the target: land on it.
  const float ax = targetIn.x - current.x, ay = targetIn.y - current.y, az = targetIn.z - current.z;
  const float bx = ox - targetIn.x, by = oy - targetIn.y, bz = oz - targetIn.z;
  if (ax * bx + ay * by + az * bz > 0.0f) {
    ox = targetIn.x;
    oy = targetIn.y;
    oz = targetIn.z;
    velocity = Engine::Vector3{0.0f, 0.0f, 0.0f};
  }
  return Engine::Vector3{ox, oy, oz};
}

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
      break;
  }
  return 1.0f;
}

// ---- LerpSmoothing ---------------------------------------------------------------

float LerpSmoothing::Update(float smoothing) {
  if (_Current == _Target) return _Current;
  _Current = StepToward(_Current, _Target, Clamp01(Smoothing::GetTime(_Time) * smoothing));
  return _Current;
}
float LerpSmoothing::Delta() const { return std::fabs(_Target - _Current); }

Engine::Vector2 LerpSmoothing2::Update(float smoothing) {
  if (SqrDist(_Current, _Target) < kSameSqr) return _Current;
  const float f = Clamp01(Smoothing::GetTime(_Time) * smoothing);
  _Current = Engine::Vector2{StepToward(_Current.x, _Target.x, f), StepToward(_Current.y, _Target.y, f)};
  return _Current;
}
float LerpSmoothing2::Delta() const { return std::sqrt(SqrDist(_Current, _Target)); }

Engine::Vector3 LerpSmoothing3::Update(float smoothing) {
  if (SqrDist(_Current, _Target) < kSameSqr) return _Current;
  const float f = Clamp01(Smoothing::GetTime(_Time) * smoothing);
  _Current = Engine::Vector3{StepToward(_Current.x, _Target.x, f), StepToward(_Current.y, _Target.y, f),
                             StepToward(_Current.z, _Target.z, f)};
  return _Current;
}
float LerpSmoothing3::Delta() const { return std::sqrt(SqrDist(_Current, _Target)); }

Engine::Vector4 LerpSmoothing4::Update(float smoothing) {
  if (SqrDist(_Current, _Target) < kSameSqr) return _Current;
  const float f = Clamp01(Smoothing::GetTime(_Time) * smoothing);
  _Current = Engine::Vector4{StepToward(_Current.x, _Target.x, f), StepToward(_Current.y, _Target.y, f),
                             StepToward(_Current.z, _Target.z, f), StepToward(_Current.w, _Target.w, f)};
  return _Current;
}
float LerpSmoothing4::Delta() const { return std::sqrt(SqrDist(_Current, _Target)); }

Engine::Color LerpSmoothingColor::Update(float smoothing) {
  if (SqrDist(_Current, _Target) < kSameSqr) return _Current;
  const float f = Clamp01(Smoothing::GetTime(_Time) * smoothing);
  _Current = Engine::Color{StepToward(_Current.r, _Target.r, f), StepToward(_Current.g, _Target.g, f),
                           StepToward(_Current.b, _Target.b, f), StepToward(_Current.a, _Target.a, f)};
  return _Current;
}

float LerpSmoothingAngle::Update(float smoothing) {
  if (_Current == _Target) return _Current;
  const float f = Clamp01(Smoothing::GetTime(_Time) * smoothing);
  _Current += ShortestSignedAngle(_Current, _Target) * f;
  return _Current;
}
float LerpSmoothingAngle::DeltaAngle() const { return ShortestSignedAngle(_Current, _Target); }

Engine::Quaternion LerpSmoothingQuaternion::Update(float smoothing) {
  if (QuaternionDot(_Current, _Target) > 0.999999f) return _Current;
  const float f = Clamp01(Smoothing::GetTime(_Time) * smoothing);
  _Current = NormalizedLerp(_Current, _Target, f);
  return _Current;
}
float LerpSmoothingQuaternion::Delta() const { return AngleBetween(_Current, _Target); }

// ---- LinearSmoothing -------------------------------------------------------------

namespace {
float LinearStep(float value, float target, float step) {
  const float d = target - value;
  if (std::fabs(d) <= step) return target;
  return value + step * (d >= 0.0f ? 1.0f : -1.0f);
}
}  // namespace

float LinearSmoothing::Update(float speed) {
  _Value = LinearStep(_Value, _Target, Smoothing::GetTime(_Time) * speed);
  return _Value;
}
float LinearSmoothing::Delta() const { return std::fabs(_Target - _Value); }

Engine::Vector2 LinearSmoothing2::Update(float speed) {
  const float step = Smoothing::GetTime(_Time) * speed;
  const float dx = _Target.x - _Value.x, dy = _Target.y - _Value.y;
  const float q = dx * dx + dy * dy;
  if (q == 0.0f || (step >= 0.0f && q <= step * step)) {
    _Value = _Target;
    return _Value;
  }
  const float k = step / std::sqrt(q);
  _Value = Engine::Vector2{_Value.x + dx * k, _Value.y + dy * k};
  return _Value;
}
Engine::Vector2 LinearSmoothing2::Delta() const { return Engine::Vector2{_Target.x - _Value.x, _Target.y - _Value.y}; }

Engine::Vector3 LinearSmoothing3::Update(float speed) {
  const float step = Smoothing::GetTime(_Time) * speed;
  const float dx = _Target.x - _Value.x, dy = _Target.y - _Value.y, dz = _Target.z - _Value.z;
  const float q = dx * dx + dy * dy + dz * dz;
  if (q == 0.0f || (step >= 0.0f && q <= step * step)) {
    _Value = _Target;
    return _Value;
  }
  const float k = step / std::sqrt(q);
  _Value = Engine::Vector3{_Value.x + dx * k, _Value.y + dy * k, _Value.z + dz * k};
  return _Value;
}
Engine::Vector3 LinearSmoothing3::Delta() const {
  return Engine::Vector3{_Target.x - _Value.x, _Target.y - _Value.y, _Target.z - _Value.z};
}

float LinearSmoothingAngle::Update(float speed) {
  const float step = Smoothing::GetTime(_Time) * speed;
  const float a = ShortestSignedAngle(_Value, _Target);
  if (-step < a && a < step) {
    _Value = _Target;
    return _Value;
  }
  _Value = LinearStep(_Value, _Value + a, step);
  return _Value;
}
float LinearSmoothingAngle::Delta() const { return ShortestSignedAngle(_Target, _Value); }

// ---- Smoothing -----------------------------------------------------------------

float Smoothing::Update(const SmoothingParameters& sp) {
  if (_Current == _Target || TimeStandsStill()) return _Current;
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  if (!DampSettings(sp, smoothTime, maxSpeed, dt)) return _Current;
  _Current = SmoothDampStep(_Current, _Target, _CurrentVelocity, smoothTime, maxSpeed, dt);
  return _Current;
}
float Smoothing::Delta() const { return std::fabs(_Target - _Current); }

Engine::Vector2 Smoothing2::Update(const SmoothingParameters& sp) {
  if (SqrDist(_Current, _Target) < kSameSqr || TimeStandsStill()) return _Current;
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  if (!DampSettings(sp, smoothTime, maxSpeed, dt)) return _Current;
  _Current.x = SmoothDampStep(_Current.x, _Target.x, _CurrentVelocity.x, smoothTime, maxSpeed, dt);
  _Current.y = SmoothDampStep(_Current.y, _Target.y, _CurrentVelocity.y, smoothTime, maxSpeed, dt);
  return _Current;
}
float Smoothing2::Delta() const { return std::sqrt(SqrDist(_Current, _Target)); }

Engine::Vector3 Smoothing3::Update(const SmoothingParameters& sp) {
  if (SqrDist(_Current, _Target) < kSameSqr || TimeStandsStill()) return _Current;
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  if (!DampSettings(sp, smoothTime, maxSpeed, dt)) return _Current;
  _Current = SmoothDampStep(_Current, _Target, _CurrentVelocity, smoothTime, maxSpeed, dt);
  return _Current;
}
float Smoothing3::Delta() const { return std::sqrt(SqrDist(_Current, _Target)); }

Engine::Vector4 Smoothing4::Update(const SmoothingParameters& sp) {
  if (SqrDist(_Current, _Target) < kSameSqr || TimeStandsStill()) return _Current;
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  if (!DampSettings(sp, smoothTime, maxSpeed, dt)) return _Current;
  _Current.x = SmoothDampStep(_Current.x, _Target.x, _CurrentVelocity.x, smoothTime, maxSpeed, dt);
  _Current.y = SmoothDampStep(_Current.y, _Target.y, _CurrentVelocity.y, smoothTime, maxSpeed, dt);
  _Current.z = SmoothDampStep(_Current.z, _Target.z, _CurrentVelocity.z, smoothTime, maxSpeed, dt);
  _Current.w = SmoothDampStep(_Current.w, _Target.w, _CurrentVelocity.w, smoothTime, maxSpeed, dt);
  return _Current;
}
float Smoothing4::Delta() const { return std::sqrt(SqrDist(_Current, _Target)); }

float SmoothingAngle::Update(const SmoothingParameters& sp) {
  if (_Current == _Target || TimeStandsStill()) return _Current;
  float smoothTime = 0, maxSpeed = 0, dt = 0;
  if (!DampSettings(sp, smoothTime, maxSpeed, dt)) return _Current;
  _Current = SmoothDampStep(_Current, _Current + ShortestSignedAngle(_Current, _Target), _CurrentVelocity, smoothTime,
                            maxSpeed, dt);
  return _Current;
}
float SmoothingAngle::DeltaAngle() const { return ShortestSignedAngle(_Current, _Target); }

}  // namespace Tarvo::Framework
