#include "base/MinMax.h"

#include <cmath>

#include "base/Angles.h"
#include "engine/core/Random.h"

namespace Tarvo::Framework {

namespace {
float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}  // namespace

float MinMax::Clamp(float value) const {
  if (value < Min) return Min;
  if (value > Max) return Max;
  return value;
}

float MinMax::Random() const { return Engine::Random::Range(Min, Max); }

float MinMax::Lerp(float t) const { return Min + (Max - Min) * Clamp01(t); }

float MinMax::LerpAngle(float t) const { return Min + ShortestSignedAngle(Min, Max) * Clamp01(t); }

float MinMax::InverseLerp(float value) const {
  if (Min == Max) return 0.0f;
  return Clamp01((value - Min) / (Max - Min));
}

int MinMax::Compare(float value) const {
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

int MinMaxInt::Lerp(float t) const {
  const float fmin = static_cast<float>(Min);
  const float fmax = static_cast<float>(Max);
  return static_cast<int>(std::nearbyint(fmin + (fmax - fmin) * Clamp01(t)));
}

float MinMaxInt::InverseLerp(float value) const {
  if (Min == Max) return 0.0f;
  const float fmin = static_cast<float>(Min);
  const float fmax = static_cast<float>(Max);
  return Clamp01((value - fmin) / (fmax - fmin));
}

int MinMaxInt::Compare(int value) const {
  if (value > Max) return 1;
  if (value < Min) return -1;
  return 0;
}

}  // namespace Tarvo::Framework
