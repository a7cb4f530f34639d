// DbItem: the base of the entity database's components (the database itself and
// its entities). It carries the item's Id (set per object; -1 until set) and
// finds its database: the nearest Database on its own scene object or above it,
// looked up on first use and kept. No database: GetDatabase() is nullptr.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

class Database;

class DbItem : public Engine::Component {
 public:
  int Id = -1;

  Database* GetDatabase();

 private:
  Engine::Ref<Database> _Database;
};

// Orders database items by Id (descending when asked). Items may be pointers.
template <class T>
class DbItemIdComparer {
 public:
  bool Descending = false;

  int Compare(const T& x, const T& y) const {
    const int a = Id(x);
    const int b = Id(y);
    if (Descending) return b < a ? -1 : (b > a ? 1 : 0);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  bool operator()(const T& x, const T& y) const { return Compare(x, y) < 0; }

 private:
  static int Id(const T& item) {
    if constexpr (requires { item->Id; }) {
      return item->Id;
    } else {
      return item.Id;
    }
  }
};

}  // namespace Tarvo::Framework
