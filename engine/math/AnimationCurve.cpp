#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace Engine {
namespace {

constexpr float kUnweighted = 1.0f / 3.0f;

bool Weighted(WeightedMode mode, WeightedMode side) {
  return (static_cast<int>(mode) & static_cast<int>(side)) != 0;
}

// Holds the end value for every clamping mode; wraps the time for the others.
float WrapTime(float time, float start, float end, WrapMode mode) {
  const float length = end - start;
  if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, length);
  if (mode == WrapMode::PingPong) return start + Mathf::PingPong(time - start, length);
  return Mathf::Clamp(time, start, end);
}

}  // namespace

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A NaN time has no place in the order (and would break the sort).
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Keyframe& k) { return std::isnan(k.time); }),
             keys.end());
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  keys_ = std::move(keys);
}

Keyframe AnimationCurve::operator[](int index) const {
  assert(index >= 0 && index < length() && "AnimationCurve key index out of range");
  if (index < 0 || index >= length()) return {};
  return keys_[static_cast<std::size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  if (time < start) time = WrapTime(time, start, end, preWrapMode);
  if (time > end) time = WrapTime(time, start, end, postWrapMode);
  // An infinite time has no place in a loop; like NaN it reads the first key.
  if (std::isnan(time)) return keys_.front().value;
  if (time <= start) return keys_.front().value;
  if (time >= end) return keys_.back().value;
  // First key after `time`; the segment is [next - 1, next].
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  return EvaluateSegment(*(next - 1), *next, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const {
  const float dt = b.time - a.time;
  // An infinite tangent makes a step: the value holds until the next key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = (time - a.time) / dt;
  const bool weighted = Weighted(a.weightedMode, WeightedMode::Out) || Weighted(b.weightedMode, WeightedMode::In);
  if (!weighted) {
    // Cubic Hermite with tangents scaled to the segment's length.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
  }
  // Weighted: a cubic Bezier whose control points sit at the weights' share
  // of the segment in time; solve its x(u) = s for u, then read y(u).
  const float w1 = Weighted(a.weightedMode, WeightedMode::Out) ? a.outWeight : kUnweighted;
  const float w2 = Weighted(b.weightedMode, WeightedMode::In) ? b.inWeight : kUnweighted;
  const float x1 = Mathf::Clamp01(w1), x2 = 1.0f - Mathf::Clamp01(w2);
  const float y0 = a.value, y1 = a.value + w1 * dt * a.outTangent;
  const float y2 = b.value - w2 * dt * b.inTangent, y3 = b.value;
  const auto bezier = [](float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
  };
  // x(u) rises monotonically (control xs within [0, 1]): bisection converges.
  float lo = 0.0f, hi = 1.0f, u = s;
  for (int i = 0; i < 40; ++i) {
    const float x = bezier(0.0f, x1, x2, 1.0f, u);
    if (std::fabs(x - s) < 1e-7f) break;
    if (x < s) lo = u; else hi = u;
    u = 0.5f * (lo + hi);
  }
  return bezier(y0, y1, y2, y3, u);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (std::isnan(key.time)) return -1;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  const int index = AddKey(Keyframe(time, value));
  if (index >= 0) SmoothTangents(index, 0.0f);
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  assert(index >= 0 && index < length() && "AnimationCurve key index out of range");
  if (index < 0 || index >= length()) return -1;
  if (std::isnan(key.time)) return index;
  const auto i = static_cast<std::size_t>(index);
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (k != i && keys_[k].time == key.time) {
      Keyframe kept = key;
      kept.time = keys_[i].time;
      keys_[i] = kept;
      return index;
    }
  }
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  assert(index >= 0 && index < length() && "AnimationCurve key index out of range");
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  assert(index >= 0 && index < length() && "AnimationCurve key index out of range");
  if (index < 0 || index >= length()) return;
  const auto i = static_cast<std::size_t>(index);
  Keyframe& key = keys_[i];
  if (keys_.size() < 2) {
    key.inTangent = key.outTangent = 0.0f;
    return;
  }
  const auto slope = [](const Keyframe& a, const Keyframe& b) { return (b.value - a.value) / (b.time - a.time); };
  float tangent;
  if (i == 0)
    tangent = slope(keys_[0], keys_[1]);
  else if (i + 1 == keys_.size())
    tangent = slope(keys_[i - 1], keys_[i]);
  else
    tangent = (1.0f + weight) * 0.5f * slope(keys_[i - 1], key) + (1.0f - weight) * 0.5f * slope(key, keys_[i + 1]);
  key.inTangent = key.outTangent = tangent;
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

}  // namespace Engine
