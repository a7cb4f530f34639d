// OrvelDictionary: a small dictionary whose pairs live in a list a derived class
// stores (so the engine can serialise it). Every lookup scans a fresh copy of the
// list; meant for a handful of settings. Missing keys read as V{} (no error);
// Add on an existing key replaces its value. Pair records are shared: changing a
// record's value obtained from KeyValuePairs() changes the dictionary. An empty
// record slot in the stored list (damaged data) is passed over, never read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {

template <class K, class V>
class OrvelKeyValuePair {
 public:
  OrvelKeyValuePair() = default;
  OrvelKeyValuePair(K key, V value) : _Key(std::move(key)), _Value(std::move(value)) {}
  virtual ~OrvelKeyValuePair() = default;

  virtual K Key() const { return _Key; }
  virtual void SetKey(K key) { _Key = std::move(key); }
  virtual V Value() const { return _Value; }
  virtual void SetValue(V value) { _Value = std::move(value); }

 private:
  K _Key{};
  V _Value{};
};

// The key is the serialised text field `name`.
template <class V>
class OrvelNameValuePair : public OrvelKeyValuePair<std::string, V> {
 public:
  OrvelNameValuePair() = default;
  OrvelNameValuePair(std::string key, V value) : OrvelKeyValuePair<std::string, V>({}, std::move(value)), name(std::move(key)) {}

  std::string Key() const override { return name; }
  void SetKey(std::string key) override { name = std::move(key); }

  std::string name;
};

template <class K, class V = void>
class OrvelDictionary {
 public:
  using Pair = OrvelKeyValuePair<K, V>;
  using PairPtr = std::shared_ptr<Pair>;
  using Entry = std::pair<K, V>;

  // Iterates over a snapshot taken when it was made.
  class OrvelDictionaryEnumerator {
   public:
    explicit OrvelDictionaryEnumerator(std::vector<std::pair<K, V>> items) : items(std::move(items)) {}
    bool MoveNext() {
      if (index >= static_cast<int>(items.size()) - 1) return false;
      ++index;
      return true;
    }
    const std::pair<K, V>& Current() const {
      if (index < 0 || index >= static_cast<int>(items.size())) {
        throw Engine::InvalidOperationException("Enumerator is before or after the collection.");
      }
      return items[static_cast<std::size_t>(index)];
    }
    // The same element as Current.
    const std::pair<K, V>& Entry() const { return Current(); }
    const K& Key() const { return Current().first; }
    const V& Value() const { return Current().second; }
    void Reset() { index = -1; }
    void Dispose() {
      items.clear();
      index = -1;
    }

   private:
    std::vector<std::pair<K, V>> items;
    int index = -1;
  };

  virtual ~OrvelDictionary() = default;

  virtual V Item(const K& key) const {
    for (const PairPtr& p : KeyValuePairs()) {
      if (p && p->Key() == key) return p->Value();
    }
    return V{};
  }
  virtual std::vector<V> Values() const {
    std::vector<V> out;
    for (const PairPtr& p : KeyValuePairs()) {
      if (p) out.push_back(p->Value());
    }
    return out;
  }
  virtual bool ContainsKey(const K& key) const {
    for (const PairPtr& p : KeyValuePairs()) {
      if (p && p->Key() == key) return true;
    }
    return false;
  }
  virtual void Add(const K& key, V value) { SetItem(key, std::move(value)); }
  virtual bool Remove(const K& key) {
    std::vector<PairPtr> pairs = KeyValuePairs();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (pairs[i] && pairs[i]->Key() == key) {
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
        SetKeyValuePairs(pairs);
        return true;
      }
    }
    return false;
  }
  virtual bool TryGetValue(const K& key, V& value) const {
    if (ContainsKey(key)) {
      value = Item(key);
      return true;
    }
    value = V{};
    return false;
  }
  virtual int Count() const {
    int n = 0;
    for (const PairPtr& p : KeyValuePairs()) n += p ? 1 : 0;
    return n;
  }
  virtual bool IsReadOnly() const { return false; }
  virtual void Add(const Entry& kvp) { SetItem(kvp.first, kvp.second); }
  virtual void Clear() { SetKeyValuePairs({}); }
  virtual bool Contains(const Entry& kvp) const {
    if (!ContainsKey(kvp.first)) return false;
    return Item(kvp.first) == kvp.second;
  }
  virtual void CopyTo(std::vector<Entry>& array, int index) const {
    std::vector<Entry> items = Items();
    if (index < 0 || static_cast<std::size_t>(index) + items.size() > array.size()) {
      throw Engine::ArgumentException("Destination array is not long enough");
    }
    for (std::size_t i = 0; i < items.size(); ++i) array[static_cast<std::size_t>(index) + i] = items[i];
  }
  // Removes by key alone; the pair's value is ignored.
  virtual bool Remove(const Entry& item) { return Remove(item.first); }
  virtual OrvelDictionaryEnumerator GetEnumerator() const { return OrvelDictionaryEnumerator(Items()); }

  // Storage supplied by the derived class.
  virtual std::vector<PairPtr> KeyValuePairs() const = 0;
  virtual void SetKeyValuePairs(const std::vector<PairPtr>& pairs) = 0;
  virtual void SetKeyValuePair(const K& key, V value) = 0;

  virtual void SetItem(const K& key, V value) { SetKeyValuePair(key, std::move(value)); }
  virtual std::vector<K> Keys() const {
    std::vector<K> out;
    for (const PairPtr& p : KeyValuePairs()) {
      if (p) out.push_back(p->Key());
    }
    return out;
  }

  std::vector<Entry> Items() const {
    std::vector<Entry> out;
    for (const PairPtr& p : KeyValuePairs()) {
      if (p) out.emplace_back(p->Key(), p->Value());
    }
    return out;
  }
  bool IsFixedSize() const { return false; }
  bool IsSynchronized() const { return false; }
};

// The string-keyed form, OrvelDictionary<V>.
template <class V>
class OrvelDictionary<V, void> : public OrvelDictionary<std::string, V> {};

}  // namespace Tarvo::Framework
