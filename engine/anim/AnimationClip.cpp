#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float AnimationClip::length() const {
  if (_length >= 0.0f) return _length;
  float end = 0.0f;
  for (const Binding& b : _bindings) {
    if (b.curve.length() > 0) end = std::max(end, b.curve[b.curve.length() - 1].time);
  }
  return end;
}

void AnimationClip::SetCurve(std::string path, AnimationChannel channel, AnimationCurve curve) {
  for (Binding& b : _bindings) {
    if (b.path == path && b.channel == channel) {
      b.curve = std::move(curve);
      return;
    }
  }
  _bindings.push_back(Binding{std::move(path), channel, std::move(curve)});
}

void AnimationClip::SetParameterCurve(std::string parameter, AnimationCurve curve) {
  for (ParameterCurve& p : _parameterCurves) {
    if (p.parameter == parameter) {
      p.curve = std::move(curve);
      return;
    }
  }
  _parameterCurves.push_back(ParameterCurve{std::move(parameter), std::move(curve)});
}

float WrapClipTime(float time, float length, WrapMode mode) {
  if (!(length > 0.0f) || !std::isfinite(time)) return 0.0f;
  if (mode == WrapMode::Loop) {
    const float t = std::fmod(time, length);
    return t < 0.0f ? t + length : t;
  }
  if (mode == WrapMode::PingPong) {
    float t = std::fmod(time, 2.0f * length);
    if (t < 0.0f) t += 2.0f * length;
    return t > length ? 2.0f * length - t : t;
  }
  return std::clamp(time, 0.0f, length);
}

}  // namespace Engine
