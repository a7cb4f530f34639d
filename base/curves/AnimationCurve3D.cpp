/*
 * Splits a 3D key into one engine key for each axis and puts the components together again on
 * reading. Every change is made at the same index or time on x, y and z, because Length, the wrap
 * mode getters and the time of a key are read from the x curve alone. A change made to just one
 * curve would pair values from different times without an error. The factories build three scalar
 * curves and join them through Create.
 */
#include "base/curves/AnimationCurve3D.h"

#include <algorithm>
#include <cmath>

namespace Tarvo::Framework {

namespace {

// The key of one axis (0 x, 1 y, 2 z): zero tangent weights, weighting off.
Engine::Keyframe AxisKey(const Keyframe3D& key, int axis) {
  return Engine::Keyframe(key.Time, key.Value[axis], key.InTangent[axis], key.OutTangent[axis]);
}

}  // namespace

int Keyframe3D::Compare(const Keyframe3D& x, const Keyframe3D& y) {
  // Both comparisons by < and > are false for a time that is not a number, so it would count as
  // equal to every number and break the ordering that sorting needs; it is handled first. NaN
  // against 3 gives -1, 3 against NaN gives 1, and two NaNs give 0.
  const bool xNan = std::isnan(x.Time), yNan = std::isnan(y.Time);
  if (xNan || yNan) return xNan == yNan ? 0 : (xNan ? -1 : 1);
  return x.Time < y.Time ? -1 : (x.Time > y.Time ? 1 : 0);
}

AnimationCurve3D::AnimationCurve3D(const std::vector<Keyframe3D>& keys) {
  for (const Keyframe3D& key : keys) AddKey(key);
}

void AnimationCurve3D::SetPreWrapMode(Engine::WrapMode mode) { _CurveX.preWrapMode = _CurveY.preWrapMode = _CurveZ.preWrapMode = mode; }
void AnimationCurve3D::SetPostWrapMode(Engine::WrapMode mode) {
  _CurveX.postWrapMode = _CurveY.postWrapMode = _CurveZ.postWrapMode = mode;
}

Keyframe3D AnimationCurve3D::operator[](int index) const {
  const Engine::Keyframe x = _CurveX[index], y = _CurveY[index], z = _CurveZ[index];
  return Keyframe3D(x.time, {x.value, y.value, z.value}, {x.inTangent, y.inTangent, z.inTangent},
                    {x.outTangent, y.outTangent, z.outTangent});
}

void AnimationCurve3D::AddKey(const Keyframe3D& key) {
  // The engine curve refuses a time it already holds; as all three hold the same times, they
  // refuse together and stay in step. The caller is not told of a refusal.
  _CurveX.AddKey(AxisKey(key, 0));
  _CurveY.AddKey(AxisKey(key, 1));
  _CurveZ.AddKey(AxisKey(key, 2));
}

int AnimationCurve3D::MoveKey(int index, const Keyframe3D& key) {
  _CurveX.MoveKey(index, AxisKey(key, 0));
  _CurveY.MoveKey(index, AxisKey(key, 1));
  // All three moves get the same index and time, so the index returned for z also holds for x and
  // y.
  return _CurveZ.MoveKey(index, AxisKey(key, 2));
}

void AnimationCurve3D::RemoveKey(int index) {
  _CurveX.RemoveKey(index);
  _CurveY.RemoveKey(index);
  _CurveZ.RemoveKey(index);
}

Engine::Vector3 AnimationCurve3D::Evaluate(float time) const {
  return {_CurveX.Evaluate(time), _CurveY.Evaluate(time), _CurveZ.Evaluate(time)};
}

void AnimationCurve3D::SmoothTangents(int index, float weight) {
  _CurveX.SmoothTangents(index, weight);
  _CurveY.SmoothTangents(index, weight);
  _CurveZ.SmoothTangents(index, weight);
}

std::vector<Keyframe3D> AnimationCurve3D::GetKeys() const {
  std::vector<Keyframe3D> keys;
  keys.reserve(static_cast<std::size_t>(Length()));
  for (int i = 0; i < Length(); ++i) keys.push_back((*this)[i]);
  return keys;
}

AnimationCurve3D AnimationCurve3D::EaseInOut(float timeStart, const Engine::Vector3& valueStart, float timeEnd,
                                             const Engine::Vector3& valueEnd) {
  using C = Engine::AnimationCurve;
  return Create(C::EaseInOut(timeStart, valueStart.x, timeEnd, valueEnd.x), C::EaseInOut(timeStart, valueStart.y, timeEnd, valueEnd.y),
                C::EaseInOut(timeStart, valueStart.z, timeEnd, valueEnd.z));
}

AnimationCurve3D AnimationCurve3D::Linear(float timeStart, const Engine::Vector3& valueStart, float timeEnd,
                                          const Engine::Vector3& valueEnd) {
  using C = Engine::AnimationCurve;
  return Create(C::Linear(timeStart, valueStart.x, timeEnd, valueEnd.x), C::Linear(timeStart, valueStart.y, timeEnd, valueEnd.y),
                C::Linear(timeStart, valueStart.z, timeEnd, valueEnd.z));
}

AnimationCurve3D AnimationCurve3D::Create(const Engine::AnimationCurve& xCurve, const Engine::AnimationCurve& yCurve,
                                          const Engine::AnimationCurve& zCurve) {
  const auto& xs = xCurve.keys();
  const auto& ys = yCurve.keys();
  const auto& zs = zCurve.keys();
  // Times are taken from x alone, so the curves should have their keys at the same times. Counts
  // of 3, 2 and 5 give 2 keys.
  const std::size_t n = std::min({xs.size(), ys.size(), zs.size()});
  std::vector<Keyframe3D> keys;
  keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    keys.emplace_back(xs[i].time, Engine::Vector3(xs[i].value, ys[i].value, zs[i].value),
                      Engine::Vector3(xs[i].inTangent, ys[i].inTangent, zs[i].inTangent),
                      Engine::Vector3(xs[i].outTangent, ys[i].outTangent, zs[i].outTangent));
  }
  return AnimationCurve3D(keys);
}

}  // namespace Tarvo::Framework
