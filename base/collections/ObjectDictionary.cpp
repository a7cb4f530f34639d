/*
 * Stores the dictionary's pairs as ObjectKvp records in `values`. Reads hand out the stored
 * records themselves, while a bulk write replaces them with new ones.
 */
#include "base/collections/ObjectDictionary.h"

namespace Tarvo::Framework {

std::vector<ObjectDictionary::Base::PairPtr> ObjectDictionary::KeyValuePairs() const {
  if (!values) values.emplace();
  return {values->begin(), values->end()};
}

void ObjectDictionary::SetKeyValuePairs(const std::vector<Base::PairPtr>& pairs) {
  std::vector<std::shared_ptr<ObjectKvp>> copies;
  copies.reserve(pairs.size());
  for (const Base::PairPtr& p : pairs) {
    // Copying detaches the dictionary from the caller's records; null entries are dropped.
    if (p) copies.push_back(std::make_shared<ObjectKvp>(p->Key(), p->Value()));
  }
  values = std::move(copies);
}

void ObjectDictionary::SetKeyValuePair(const std::string& key, OptionalText value) {
  if (!values) values.emplace();
  for (auto it = values->begin(); it != values->end(); ++it) {
    if (!*it || (*it)->Key() != key) continue;
    if (!value) {
      // erase invalidates `it`, so the loop must not continue after it.
      values->erase(it);
      return;
    }
    *it = std::make_shared<ObjectKvp>(key, std::move(value));
    return;
  }
  values->push_back(std::make_shared<ObjectKvp>(key, std::move(value)));
}

}  // namespace Tarvo::Framework
