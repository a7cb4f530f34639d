// The discrete property tracks: BooleanTrack, IntegerTrack and ColorTrack over
// their plain keys (Time, Value). ColorTrack blends from the key it executes
// towards the next key by how far the current time lies between them (0 when
// the two share a time), so the colour changes only when a key is executed.
#pragma once

#include <utility>

#include "effects/sequence/PropertyTrack.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework::Sequence {

template <class V>
class PropertyKey : public IPropertyKey<V> {
 public:
  PropertyKey() = default;
  PropertyKey(float time, V value) : Time(time), Value(std::move(value)) {}

  float Time = 0.0f;
  V Value{};

  float FireTime() const override { return Time; }
  void SetFireTime(float time) override { Time = time; }
  V ValueKey() const override { return Value; }
  void SetValueKey(const V& value) override { Value = value; }
  float ExTime() const { return Time; }
  const V& ExValue() const { return Value; }
};

class BooleanKey final : public PropertyKey<bool> {
 public:
  using PropertyKey::PropertyKey;
};
class IntegerKey final : public PropertyKey<int> {
 public:
  using PropertyKey::PropertyKey;
};
class ColorKey final : public PropertyKey<Engine::Color> {
 public:
  using PropertyKey::PropertyKey;
};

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
