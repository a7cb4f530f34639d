// A result group of the league rules: an ordered, writable collection of the
// caller's items (shared, so the caller's objects stay where they are), with
// the group's own properties added by the derived type.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace Quorv::Service {

template <class T>
class ItemGroup {
 public:
  using Item = std::shared_ptr<T>;

  int Count() const { return static_cast<int>(items_.size()); }
  const Item& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
  Item& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
  void Add(Item item) { items_.push_back(std::move(item)); }
  bool Remove(const Item& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool Contains(const Item& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  void Clear() { items_.clear(); }
  std::vector<Item> ToArray() const { return items_; }
  bool IsReadOnly() const { return false; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Item> items_;
};

}  // namespace Quorv::Service
