#include "base/Lerp.h"

#include <cmath>

#include "base/Angles.h"
#include "base/QuaternionBlend.h"

namespace Tarvo::Framework::Detail {

namespace {
float Blend1(float from, float to, float t, bool smooth) {
  if (!smooth) return from + (to - from) * t;
  const float h = SmoothStepFactor(t);
  return from * (1.0f - h) + to * h;
}
}  // namespace

float TweenBlend(float from, float to, float t, bool smooth) { return Blend1(from, to, t, smooth); }

Engine::Vector2 TweenBlend(const Engine::Vector2& from, const Engine::Vector2& to, float t, bool smooth) {
  return Engine::Vector2{Blend1(from.x, to.x, t, smooth), Blend1(from.y, to.y, t, smooth)};
}

Engine::Vector3 TweenBlend(const Engine::Vector3& from, const Engine::Vector3& to, float t, bool smooth) {
  return Engine::Vector3{Blend1(from.x, to.x, t, smooth), Blend1(from.y, to.y, t, smooth), Blend1(from.z, to.z, t, smooth)};
}

Engine::Vector4 TweenBlend(const Engine::Vector4& from, const Engine::Vector4& to, float t, bool smooth) {
  return Engine::Vector4{Blend1(from.x, to.x, t, smooth), Blend1(from.y, to.y, t, smooth), Blend1(from.z, to.z, t, smooth),
                         Blend1(from.w, to.w, t, smooth)};
}

// Colours blend linearly in the factor in both modes (the factor is h when smooth).
Engine::Color TweenBlend(const Engine::Color& from, const Engine::Color& to, float t, bool smooth) {
  const float f = smooth ? SmoothStepFactor(t) : t;
  return Engine::Color{from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                       from.a + (to.a - from.a) * f};
}

float TweenBlendAngle(float from, float to, float t, bool smooth) {
  const float f = smooth ? SmoothStepFactor(t) : t;
  return from + ShortestSignedAngle(from, to) * f;
}

Engine::Quaternion TweenBlend(const Engine::Quaternion& from, const Engine::Quaternion& to, float t, bool smooth) {
  return NormalizedLerp(from, to, smooth ? SmoothStepFactor(t) : t);
}

}  // namespace Tarvo::Framework::Detail
