// AnimationCurve: a keyframed float curve of time, with Keyframe (time,
// value, in/out tangents and optional tangent weights) and the WrapMode used
// before the first and after the last key. A value type; keys are kept sorted
// by time, at most one key has a given time, and keys with a NaN time are
// refused (left out, or the curve unchanged). An empty curve evaluates to 0.
// Out-of-range indices are a programmer's error: asserted, then ignored
// (reads give an empty Keyframe, MoveKey answers -1).
#pragma once

#include <utility>
#include <vector>

namespace Engine {

// How a curve behaves outside its keys. Once and Clamp are one mode; all of
// Default, Once, Clamp and ClampForever hold the end key's value.
enum class WrapMode {
  Default = 0,
  Once = 1,
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

// Which tangents of a key use their weight; unweighted tangents act as weight 1/3.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  float inWeight = 0.0f;
  float outWeight = 0.0f;
  WeightedMode weightedMode = WeightedMode::None;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_,
                     float outWeight_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_), inWeight(inWeight_),
        outWeight(outWeight_) {}
};

class AnimationCurve {
 public:
  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  AnimationCurve() = default;
  // Keys are sorted by time; of keys sharing a time the first one is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  Keyframe operator[](int index) const;

  float Evaluate(float time) const;

  // Index of the new key, or -1 when a key already has that time (nothing changes).
  int AddKey(const Keyframe& key);
  // Adds a key whose tangents follow its neighbours (SmoothTangents with weight 0).
  int AddKey(float time, float value);
  // Replaces key `index` by `key`, re-sorting; answers the key's new index. When
  // another key already has key.time, only the value and tangents of key
  // `index` are replaced and `index` is answered.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }
  // Sets both tangents of key `index` to a blend of the slopes towards its
  // neighbours: weight 0 is their average, 1 the slope from the previous key,
  // -1 the slope to the next one. End keys take the slope of their one segment.
  void SmoothTangents(int index, float weight);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // A straight line between the two keys (one key when the times are equal).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow start and slow stop.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

 private:
  float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
