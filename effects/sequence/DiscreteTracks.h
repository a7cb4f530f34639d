// The discrete property tracks: BooleanTrack, IntegerTrack and ColorTrack over
// their plain keys (Time, Value). ColorTrack blends from the key it executes
// towards the next key by how far the current time lies between them (0 when
// the two share a time), so the colour changes only when a key is executed.
#pragma once

#include "effects/sequence/PropertyTrack.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework::Sequence {

template <class V>
struct PropertyKey {
  float Time = 0.0f;
  V Value{};

  float FireTime() const { return Time; }
  void SetFireTime(float time) { Time = time; }
  const V& ValueKey() const { return Value; }
  void SetValueKey(const V& value) { Value = value; }
  float ExTime() const { return Time; }
  const V& ExValue() const { return Value; }
};

struct BooleanKey : PropertyKey<bool> {};
struct IntegerKey : PropertyKey<int> {};
struct ColorKey : PropertyKey<Engine::Color> {};

class BooleanTrack : public DiscreteTrack<bool, BooleanKey> {
 public:
  TrackType Type() const override { return TrackType::Bool; }
};

class IntegerTrack : public DiscreteTrack<int, IntegerKey> {
 public:
  TrackType Type() const override { return TrackType::Integer; }
};

class ColorTrack : public DiscreteTrack<Engine::Color, ColorKey> {
 public:
  TrackType Type() const override { return TrackType::Color; }

 protected:
  void Execute(const ColorKey& key) override;

 private:
  ColorKey _TempKey;
};

}  // namespace Tarvo::Framework::Sequence
