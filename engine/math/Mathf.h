// Scalar maths with the semantics game code expects of an engine: clamped
// interpolation, angle wrapping in degrees, ties-to-even rounding, and
// approximate comparison scaled to the operands. Pure functions, no state;
// nothing here reads the clock (callers pass their own delta time).
// Mathf is a namespace so that the vector headers can add their overloads.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, not FLT_MIN: code ported from the engine's
// scripts compares against this exact value.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// ---- Elementary -----------------------------------------------------------
inline float Abs(float f) { return std::fabs(f); }
inline constexpr int Abs(int v) { return v < 0 ? -v : v; }
inline constexpr float Min(float a, float b) { return a < b ? a : b; }
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
inline constexpr int Min(int a, int b) { return a < b ? a : b; }
inline constexpr int Max(int a, int b) { return a > b ? a : b; }
inline float Sqrt(float f) { return std::sqrt(f); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float p) { return std::exp(p); }
inline float Log(float f) { return std::log(f); }
inline float Log(float f, float base) { return std::log(f) / std::log(base); }
inline float Log10(float f) { return std::log10(f); }
inline float Sin(float f) { return std::sin(f); }
inline float Cos(float f) { return std::cos(f); }
inline float Tan(float f) { return std::tan(f); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// A whole float to int without undefined behaviour: out-of-range values
// saturate to the int limits and NaN gives 0.
inline int SaturatingToInt(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}
inline int FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
inline int CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }
// Ties to even (0.5 -> 0, 1.5 -> 2, -0.5 -> -0) under the default rounding mode.
inline float Round(float f) { return std::nearbyint(f); }
inline int RoundToInt(float f) { return SaturatingToInt(std::nearbyint(f)); }
// 1 for zero and positive values, -1 for negative ones.
inline constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// True when the operands differ by less than a millionth of the larger one,
// or by less than 8 x Epsilon near zero.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// ---- Clamping and interpolation -------------------------------------------
inline constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline constexpr int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// 0 when a == b (no range to measure against).
inline constexpr float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// ---- Wrapping and angles (degrees) ----------------------------------------
// t wrapped into [0, length].
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Goes 0 -> length -> 0 as t grows.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference target - current, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Interpolates along the shorter way round; the result is not wrapped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// ---- Damping --------------------------------------------------------------
namespace detail {
// The spring's decay over one step, exp(-x) for x = omega * deltaTime, by the
// cheap polynomial the damped step is known by; one for the scalar and vector forms.
inline float SpringDecay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
}  // namespace detail

// Critically damped spring towards target (Game Programming Gems 4, 1.10).
// currentVelocity is carried by the caller between calls. A deltaTime <= 0
// changes nothing (the overshoot guard would otherwise divide by zero).
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = detail::SpringDecay(omega * deltaTime);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the real target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = (output - originalTarget) / deltaTime;
  }
  return output;
}
// The vector form (Vector2, Vector3): maxSpeed clamps the length of the change,
// and the overshoot guard looks along the direction to the target.
template <class V>
V SmoothDampVector(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = detail::SpringDecay(omega * deltaTime);
  const V originalTarget = target;
  const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const V temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = (output - originalTarget) / deltaTime;
  }
  return output;
}
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime,
                    maxSpeed, deltaTime);
}

// ---- Powers of two ----------------------------------------------------------
inline constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
// Smallest power of two >= value; 0 for value <= 0 and for values above 2^30,
// which have no int power of two to round up to.
inline constexpr int NextPowerOfTwo(int value) {
  if (value <= 0 || value > (1 << 30)) return 0;
  std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}
inline constexpr int ClosestPowerOfTwo(int value) {
  const int next = NextPowerOfTwo(value);
  if (next == 0) return value <= 0 ? 0 : (1 << 30);
  const int prev = next >> 1;
  return (next - value) <= (value - prev) ? next : prev;
}

}  // namespace Engine::Mathf
