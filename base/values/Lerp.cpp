/*
 * Computes the blended value for each tween type from its two ends and a progress t. Scalars and
 * vectors go through one per-component helper, while colours, angles and rotations turn t into the
 * smooth factor first and hand it to the engine's own blend.
 */
#include "base/values/Lerp.h"

#include "engine/math/Mathf.h"

namespace Tarvo::Framework::Detail {

namespace {
float Blend1(float from, float to, float t, bool smooth) {
  // No clamping here, so t is expected to lie in 0..1 already.
  if (!smooth) return from + (to - from) * t;
  const float h = SmoothStepFactor(t);
  // Weighting both ends lands exactly on the target: t = 1 gives h = -2 + 3 = 1, hence from * 0 +
  // to * 1.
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
  return Engine::Color::LerpUnclamped(from, to, smooth ? SmoothStepFactor(t) : t);
}

float TweenBlendAngle(float from, float to, float t, bool smooth) {
  // The engine adds the shortest turn to the start, so 350 to 10 at factor 0.5 gives 350 + 20 *
  // 0.5 = 360.
  return Engine::Mathf::LerpAngle(from, to, smooth ? SmoothStepFactor(t) : t);
}

Engine::Quaternion TweenBlend(const Engine::Quaternion& from, const Engine::Quaternion& to, float t, bool smooth) {
  return Engine::Quaternion::Lerp(from, to, smooth ? SmoothStepFactor(t) : t);
}

}  // namespace Tarvo::Framework::Detail
