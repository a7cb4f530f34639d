// AnimationCurve3D: a curve of 3D points over time, three engine curves (one per
// axis) kept in step - every key has the same time on all three. Keyframe3D is one
// such key. A value type owning its three curves; an index out of range is the
// engine curve's programmer's error (asserted, then ignored).
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework {

struct Keyframe3D {
  float Time = 0.0f;
  Engine::Vector3 Value;
  Engine::Vector3 InTangent;
  Engine::Vector3 OutTangent;

  Keyframe3D() = default;
  Keyframe3D(float time, const Engine::Vector3& value) : Time(time), Value(value) {}
  Keyframe3D(float time, const Engine::Vector3& value, const Engine::Vector3& inTangent, const Engine::Vector3& outTangent)
      : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent) {}

  // By time; a time that is not a number sorts before every number.
  static int Compare(const Keyframe3D& x, const Keyframe3D& y);
};

class AnimationCurve3D {
 public:
  AnimationCurve3D() = default;
  explicit AnimationCurve3D(const std::vector<Keyframe3D>& keys);

  int Length() const { return _CurveX.length(); }
  Engine::WrapMode PreWrapMode() const { return _CurveX.preWrapMode; }
  void SetPreWrapMode(Engine::WrapMode mode);
  Engine::WrapMode PostWrapMode() const { return _CurveX.postWrapMode; }
  void SetPostWrapMode(Engine::WrapMode mode);

  Keyframe3D operator[](int index) const;
  void AddKey(const Keyframe3D& key);
  int MoveKey(int index, const Keyframe3D& key);
  void RemoveKey(int index);
  Engine::Vector3 Evaluate(float time) const;
  void SmoothTangents(int index, float weight);

  std::vector<Keyframe3D> GetKeys() const;
  std::vector<Engine::Keyframe> GetXKeys() const { return _CurveX.keys(); }
  std::vector<Engine::Keyframe> GetYKeys() const { return _CurveY.keys(); }
  std::vector<Engine::Keyframe> GetZKeys() const { return _CurveZ.keys(); }

  static AnimationCurve3D EaseInOut(float timeStart, const Engine::Vector3& valueStart, float timeEnd, const Engine::Vector3& valueEnd);
  static AnimationCurve3D Linear(float timeStart, const Engine::Vector3& valueStart, float timeEnd, const Engine::Vector3& valueEnd);
  // Joins three curves key by key; keys of y or z beyond x's count are ignored and a
  // y or z curve with fewer keys stops the join at its length. Wrap modes are not
  // carried over.
  static AnimationCurve3D Create(const Engine::AnimationCurve& xCurve, const Engine::AnimationCurve& yCurve,
                                 const Engine::AnimationCurve& zCurve);

 private:
  Engine::AnimationCurve _CurveX, _CurveY, _CurveZ;
};

}  // namespace Tarvo::Framework
