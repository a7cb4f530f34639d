// ObjectDictionary: the string-to-text dictionary of the plug-in settings store.
// Its stored form is the list `values` of (name, value) records, absent until
// first needed. A value may be missing (std::nullopt): setting a present key to
// a missing value removes it; setting an absent key to one stores the pair.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/OrvelDictionary.h"

namespace Tarvo::Framework {

using OptionalText = std::optional<std::string>;

// The value is the serialised text field `value`.
class ObjectKvp final : public OrvelNameValuePair<OptionalText> {
 public:
  ObjectKvp(std::string key, OptionalText value) : OrvelNameValuePair<OptionalText>(std::move(key), {}), value(std::move(value)) {}

  OptionalText Value() const override { return value; }
  void SetValue(OptionalText v) override { value = std::move(v); }

  OptionalText value;
};

class ObjectDictionary : public OrvelDictionary<OptionalText> {
 public:
  using Base = OrvelDictionary<std::string, OptionalText>;

  std::vector<Base::PairPtr> KeyValuePairs() const override;
  void SetKeyValuePairs(const std::vector<Base::PairPtr>& pairs) override;
  void SetKeyValuePair(const std::string& key, OptionalText value) override;

  // Serialised field; mutable because reading creates the empty list.
  mutable std::optional<std::vector<std::shared_ptr<ObjectKvp>>> values;
};

}  // namespace Tarvo::Framework
