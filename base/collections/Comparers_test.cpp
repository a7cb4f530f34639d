#include "base/collections/Comparers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Tarvo::Framework {
namespace {

struct Item : IDistance {
  explicit Item(float d) : d(d) {}
  float Distance() const override { return d; }
  void SetDistance(float v) override { d = v; }
  float d;
};

struct Named {
  std::string name;
  const std::string& Name() const { return name; }
};

TEST(IDistanceComparer, OrdersAscendingDescendingAndNaNFirst) {
  Item a(10), b(2), nan(std::nanf("")), nan2(std::nanf(""));
  const IDistance* pa = &a;
  const IDistance* pb = &b;
  const IDistance* pn = &nan;
  const IDistance* pn2 = &nan2;
  const auto& asc = IDistanceComparer<>::Instance();
  EXPECT_EQ(asc.Compare(pa, pb), 1);
  EXPECT_EQ(asc.Compare(pb, pa), -1);
  EXPECT_EQ(asc.Compare(pn, pb), -1);
  EXPECT_EQ(asc.Compare(pb, pn), 1);
  // NaN must equal NaN here, or two such items would each sort before the other and break the
  // strict ordering std::sort relies on.
  EXPECT_EQ(asc.Compare(pn, pn2), 0);

  IDistanceComparer<> desc;
  desc.SetDescending(true);
  // Starts in ascending order, so the sort has to swap the items for the check to pass.
  std::vector<const IDistance*> items = {pb, pa};
  std::sort(items.begin(), items.end(), desc);
  EXPECT_EQ(items.front(), pa);  // 10 before 2
}

TEST(ObjectNameComparer, ByNameBothWays) {
  std::vector<Named> v = {{"b"}, {"a"}, {"c"}};
  ObjectNameComparer<Named> cmp;
  std::sort(v.begin(), v.end(), cmp);
  EXPECT_EQ(v[0].name + v[1].name + v[2].name, "abc");
  cmp.SetDescending(true);
  std::sort(v.begin(), v.end(), cmp);
  EXPECT_EQ(v[0].name + v[1].name + v[2].name, "cba");

  // Names sort as a reader expects, not by character codes ('Z' < 'a').
  struct Row {
    const char* x;
    const char* y;
    int expected;
  };
  // Digits compare one character at a time, so "item2" follows "Item10" because '2' > '1'. "Enemy"
  // precedes "Enemy (1)" as the shorter of two names with a common start.
  const Row rows[] = {
      {"apple", "Banana", -1}, {"Zeta", "alpha", 1},  {"banana", "Banana", -1},
      {"Enemy", "enemy", 1},   {"Enemy", "Enemy", 0}, {"Enemy", "Enemy (1)", -1},
      {"item2", "Item10", 1},
  };
  ObjectNameComparer<Named> asc;
  for (const Row& row : rows) {
    EXPECT_EQ(asc.Compare(Named{row.x}, Named{row.y}), row.expected) << row.x << " vs " << row.y;
    // The swapped call must give the exact negation, which covers the opposite branch of each
    // comparison without more rows.
    EXPECT_EQ(asc.Compare(Named{row.y}, Named{row.x}), -row.expected) << row.y << " vs " << row.x;
  }
}

}  // namespace
}  // namespace Tarvo::Framework
