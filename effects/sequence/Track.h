// Track: the base of the cutscene sequencer's tracks - a component below a
// Matinee holding keys at times on the timeline and turning the play time into
// effects. The Matinee calls Evaluate while it plays, Seek to jump, and the
// transport hooks (Pause, Resume, Stop, Rollback) in any state. Keys are sorted
// once, by the creation hook (SortKeys). ITrackKey is the key contract; keys are
// ordered by FireTime with NaN (and a missing key) first. TrackGroup is a folder
// for the authoring tools with no behaviour.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework::Sequence {

enum class TrackType : int {
  Event = 0,
  Bool = 1,
  Float = 2,
  Integer = 3,
  Color = 4,
  Vector2 = 5,
  Vector3 = 6,
  Vector4 = 7,
  Quaternion = 8,
  Sound = 9,
  Animator = 10,
  Animation = 11,
};

class ITrackKey {
 public:
  virtual ~ITrackKey() = default;
  virtual float FireTime() const = 0;
  virtual void SetFireTime(float time) = 0;
};

namespace detail {
template <class T>
concept PointerLike = requires(const T& t) {
  { static_cast<bool>(t) };
  { t->FireTime() };
};
}  // namespace detail

// The time of a key held by value or by pointer; a missing key reads as -infinity,
// so searches pass over it and sorting puts it first.
template <class K>
float KeyTime(const K& key) {
  if constexpr (detail::PointerLike<K>) {
    return key ? key->FireTime() : -std::numeric_limits<float>::infinity();
  } else {
    return key.FireTime();
  }
}

template <class K>
struct TrackKeyComparer {
  // Negative, zero or positive; a NaN time orders before every number.
  int Compare(const K& x, const K& y) const {
    const float a = KeyTime(x);
    const float b = KeyTime(y);
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  int operator()(const K& x, const K& y) const { return Compare(x, y); }
};

class Track : public StaticBehaviour {
 public:
  Engine::Color Color{1, 1, 1, 0.1f};
  bool IsEditingCurves = false;

  // --- virtual operations, in slot order ---------------------------------------------
  virtual TrackType Type() const = 0;
  virtual void Evaluate(float time) = 0;
  virtual void Seek(float time) = 0;
  virtual void SortKeys() = 0;
  virtual void Pause() {}
  virtual void Resume() {}
  virtual void Stop() = 0;
  virtual float MaxTime() const = 0;
  virtual void Rollback() {}
  virtual void GetTimeBounds(float& minTime, float& maxTime) = 0;

  // The highest index whose time is at or before `time`: among equal times the
  // last; -1 before the first key or without keys.
  template <class K>
  static int FindMaxIndexBeforeTime(const std::vector<K>& keys, float time) {
    const int length = static_cast<int>(keys.size());
    if (length < 1) return -1;
    int lo = 0;
    int hi = length - 1;
    while (hi - lo >= 2) {
      const int mid = (lo + hi) / 2;
      if (KeyTime(keys[static_cast<std::size_t>(mid)]) > time) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
    if (lo == 0) lo = KeyTime(keys[0]) > time ? -1 : 0;
    while (lo + 1 < length && KeyTime(keys[static_cast<std::size_t>(lo + 1)]) <= time) ++lo;
    return lo;
  }

 protected:
  void Awake() override;
};

class TrackGroup : public StaticBehaviour {
 public:
  bool IsOpen = true;
};

}  // namespace Tarvo::Framework::Sequence
