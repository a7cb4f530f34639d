// PropertyTrack<V>: a track that writes one member (a property, else a field, by
// PropertyName) of a target component through the engine's property registry.
// The member is resolved on the first write and kept until Invalidate or another
// target; a name that resolves to nothing writes nothing and, while the
// application runs, warns "Invalid property :<name>" on every write. A field of
// another type than V refuses the write with ArgumentException before anything
// is written. A missing or destroyed target writes nothing. Rollback writes
// DefaultValue; Stop does nothing.
//
// DiscreteTrack<V, K>: keys (K, an IPropertyKey<V> held by value: Time and Value,
// also reached as PropertyKeys) set a value at a time and hold it to the next key; forward steps write each key passed, a
// backward or zero-length step settles on the key under the cursor (see
// Evaluate). Execute is the single point of writing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/helpers/ArrayUtil.h"
#include "effects/sequence/Track.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {

template <class V>
class PropertyTrack : public Track {
 public:
  Engine::Ref<Engine::SceneObject> Object;
  Engine::Ref<Engine::Component> Component;
  std::string PropertyName;
  V DefaultValue{};

  void Stop() override {}
  void Rollback() override { SetValue(DefaultValue); }

  virtual V ExDefaultValue() const { return DefaultValue; }
  virtual void SetExDefaultValue(const V& value) { DefaultValue = value; }
  virtual Engine::PropertyType PropertyType() const { return Engine::PropertyTypeOf<V>(); }
  virtual void SetValue(const V& value) {
    Engine::Component* target = Component.Get();
    if (target == nullptr) return;
    ValidateAccessMethods(*target);
    if (_Setter != nullptr) {
      Engine::PropertyRegistry::Set(*target, *_Setter, Engine::PropertyValue(value));
      return;
    }
    if (_Field == nullptr) return;
    if (_Field->type != PropertyType()) {
      throw Engine::ArgumentException("Field '" + PropertyName + "' cannot take a value of this track's type");
    }
    Engine::PropertyRegistry::Set(*target, *_Field, Engine::PropertyValue(value));
  }
  // The member's value; empty without a target or a readable member.
  virtual std::optional<Engine::PropertyValue> GetValue() {
    Engine::Component* target = Component.Get();
    if (target == nullptr) return std::nullopt;
    ValidateAccessMethods(*target);
    if (_Getter != nullptr) return _Getter->get(*target);
    if (_Field != nullptr) return _Field->get(*target);
    return std::nullopt;
  }
  void Invalidate() {
    _Setter = _Getter = _Field = nullptr;
    _ResolvedFor.Reset();
  }

 private:
  void ValidateAccessMethods(const Engine::Component& target) {
    if (_ResolvedFor.Get() != &target) Invalidate();
    if (_Setter != nullptr || _Field != nullptr) return;
    if (!PropertyName.empty()) {
      const auto* p = Engine::PropertyRegistry::FindProperty(target, PropertyName);
      if (p != nullptr && p->type == PropertyType() && p->writable()) _Setter = _Getter = p;
      if (_Setter == nullptr) _Field = Engine::PropertyRegistry::FindField(target, PropertyName);
    }
    if (_Setter != nullptr || _Field != nullptr) {
      _ResolvedFor = Engine::Ref<const Engine::Component>(&target);
      return;
    }
    if (Engine::Application::isPlaying()) Engine::Log::Warning("Invalid property :" + PropertyName);
  }

  // not a Ref: entries of the process-wide property registry, which never drops one.
  const Engine::PropertyRegistry::Member* _Setter = nullptr;
  const Engine::PropertyRegistry::Member* _Getter = nullptr;  // not a Ref: registry entry, like _Setter
  const Engine::PropertyRegistry::Member* _Field = nullptr;  // not a Ref: registry entry, like _Setter
  // A new component at a freed one's address is not taken for it.
  Engine::Ref<const Engine::Component> _ResolvedFor;
};

// A key of a discrete property track as the authoring tools see it: a time and a
// value of type V.
template <class V>
class IPropertyKey : public ITrackKey {
 public:
  virtual V ValueKey() const = 0;
  virtual void SetValueKey(const V& value) = 0;
};

// K: an IPropertyKey<V> with a public Value, held by value in Keys.
template <class V, class K>
class DiscreteTrack : public PropertyTrack<V> {
  static_assert(std::is_base_of_v<IPropertyKey<V>, K>, "a discrete track's keys are property keys of its value");

 public:
  std::vector<K> Keys;

  // The keys as property keys: the track's own, in order, so an edit through one
  // reaches the track. Good until Keys next changes.
  virtual std::vector<IPropertyKey<V>*> PropertyKeys() {
    std::vector<IPropertyKey<V>*> keys;
    keys.reserve(Keys.size());
    for (K& k : Keys) keys.push_back(&k);
    return keys;
  }
  // Keys become copies of `keys` (none: no keys). A missing key or one of another
  // type than the track's throws InvalidCastException, and Keys stay as they were.
  virtual void SetPropertyKeys(std::span<const IPropertyKey<V>* const> keys) {
    std::vector<K> copies;
    copies.reserve(keys.size());
    for (const IPropertyKey<V>* key : keys) {
      const K* own = dynamic_cast<const K*>(key);
      if (own == nullptr) throw Engine::InvalidCastException("Keys of this track must all be keys of its own type");
      copies.push_back(*own);
    }
    Keys = std::move(copies);
  }

  void Evaluate(float time) override {
    const float previous = _CurrecntTime;
    _CurrecntTime = time;
    int evaluated = -1;
    const int count = static_cast<int>(Keys.size());
    if (time - previous > 0.0f && count > 0) {
      if (_Index < 0) _Index = 0;
      while (_Index < count) {
        const K& key = Keys[static_cast<std::size_t>(_Index)];
        if (key.FireTime() > time) {
          --_Index;
          break;
        }
        if (key.FireTime() >= previous) Execute(key);
        evaluated = _Index;
        ++_Index;
      }
    } else if (time - previous < 0.0f && count > 0) {
      if (_Index >= count) _Index = count - 1;
      while (_Index >= 0) {
        const K& key = Keys[static_cast<std::size_t>(_Index)];
        if (key.FireTime() < time) break;
        if (key.FireTime() < previous) {
          evaluated = _Index;
          Execute(key);
        }
        --_Index;
      }
    }
    Settle(evaluated);
  }
  void Seek(float time) override {
    _CurrecntTime = time;
    _Index = Track::FindMaxIndexBeforeTime(Keys, time);
    Settle(-1);
  }
  void SortKeys() override {
    if (Keys.size() < 2) return;
    const TrackKeyComparer<K> comparer;
    ArrayUtil::QuickSort<K>(Keys, [comparer](const K& a, const K& b) { return comparer(a, b); });
  }
  float MaxTime() const override { return Keys.empty() ? 0.0f : Keys.back().FireTime(); }
  void GetTimeBounds(float& minTime, float& maxTime) override {
    minTime = maxTime = 0.0f;
    if (!Keys.empty()) {
      if (!Engine::Application::isPlaying()) SortKeys();
      minTime = std::min(Keys.front().FireTime(), 0.0f);
      maxTime = Keys.back().FireTime();
    }
    if (maxTime - minTime < 0.1f) maxTime = minTime + 0.1f;
  }

 protected:
  virtual void Execute(const K& key) { this->SetValue(key.Value); }
  float CurrecntTime() const { return _CurrecntTime; }
  const K* GetPreviousKey() const { return _Index < 1 ? nullptr : &Keys[static_cast<std::size_t>(_Index - 1)]; }
  const K* GetNextKey() const {
    const int next = _Index + 1;
    if (next < 0 || next >= static_cast<int>(Keys.size())) return nullptr;
    return &Keys[static_cast<std::size_t>(next)];
  }

 private:
  void Settle(int evaluatedIndex) {
    const int count = static_cast<int>(Keys.size());
    if (_Index >= count) _Index = count - 1;
    if (evaluatedIndex != _Index && _Index >= 0 && _Index < count) Execute(Keys[static_cast<std::size_t>(_Index)]);
  }

  float _CurrecntTime = 0.0f;
  int _Index = 0;
};

}  // namespace Tarvo::Framework::Sequence
