/*
 * Evaluates a range given by two numbers that may be in either order: clamping, random picks,
 * interpolation and comparison. The integer range converts to float for interpolation and rounds
 * back.
 */
#include "base/values/MinMax.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace Tarvo::Framework {

namespace Mathf = Engine::Mathf;

float MinMax::Clamp(float value) const {
  if (value < Min) return Min;
  if (value > Max) return Max;
  return value;
}

float MinMax::Random() const { return Engine::Random::Range(Min, Max); }

float MinMax::Lerp(float t) const { return Mathf::Lerp(Min, Max, t); }

float MinMax::LerpAngle(float t) const { return Mathf::LerpAngle(Min, Max, t); }

float MinMax::InverseLerp(float value) const { return Mathf::InverseLerp(Min, Max, value); }

int MinMax::Compare(float value) const {
  // Max is tested first here, unlike in Clamp, so in the reversed range 5..1 the value 3 compares
  // as 1.
  if (value > Max) return 1;
  if (value < Min) return -1;
  return 0;
}

float MinMaxInt::Clamp(int value) const {
  if (value < Min) return static_cast<float>(Min);
  if (value > Max) return static_cast<float>(Max);
  return static_cast<float>(value);
}

int MinMaxInt::Random() const { return Engine::Random::Range(Min, Max); }

// Near the ends of the int range the float sum can round past them (INT_MAX
// reads as 2^31): the result saturates instead of overflowing the conversion.
int MinMaxInt::Lerp(float t) const {
  // The blend limits t to 0..1 before rounding, so 0..10 at 1.5 gives 10.
  return Mathf::RoundToInt(Mathf::Lerp(static_cast<float>(Min), static_cast<float>(Max), t));
}

float MinMaxInt::InverseLerp(float value) const {
  // An empty range answers 0 for whatever value is asked, with no division by its zero width.
  if (Min == Max) return 0.0f;
  return Mathf::InverseLerp(static_cast<float>(Min), static_cast<float>(Max), value);
}

int MinMaxInt::Compare(int value) const {
  if (value > Max) return 1;
  if (value < Min) return -1;
  return 0;
}

}  // namespace Tarvo::Framework
