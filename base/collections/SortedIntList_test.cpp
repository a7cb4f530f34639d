/*
 * Exercises the list through its public calls, comparing contents through ToArray so that unused
 * slots stay out of the comparison. Each test builds its own list, so no state passes from one to
 * the next. Expected errors are caught by exception type, in several places by exact text too, and
 * the list is then read again to show what the failed call left behind.
 */
#include "base/collections/SortedIntList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {
namespace {

std::vector<int> Values(const SortedIntList& list) { return list.ToArray(); }

TEST(SortedIntList, AddKeepsAscendingAndRefusesDuplicates) {
  SortedIntList list;
  for (int v : {5, 1, 3}) list.Add(v);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 5}));
  try {
    list.Add(3);
    FAIL() << "duplicate accepted";
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "adding duplicate");
  }
  // 4 would belong between 3 and 5, but IndexOf reports a plain -1, not the complemented insertion
  // point that BinarySearch yields.
  EXPECT_EQ(list.IndexOf(4), -1);
  EXPECT_EQ(list.IndexOf(5), 2);
  EXPECT_TRUE(list.Remove(3));
  EXPECT_FALSE(list.Remove(3));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 5}));
}

TEST(SortedIntList, CapacityGrowth) {
  SortedIntList list;
  EXPECT_EQ(list.Capacity(), 0);
  list.Add(1);
  EXPECT_EQ(list.Capacity(), 4);
  for (int v : {2, 3, 4}) list.Add(v);
  EXPECT_EQ(list.Capacity(), 4);
  list.Add(5);
  EXPECT_EQ(list.Capacity(), 8);
  list.EnsureCapacity(1);  // doubles even though 8 already holds 1
  EXPECT_EQ(list.Capacity(), 16);
  // Five values are held, so the 16 slots shrink to exactly 5.
  list.TrimExcess();
  EXPECT_EQ(list.Capacity(), 5);
  // A capacity equal to Count is the lowest one accepted.
  list.SetCapacity(5);
  EXPECT_EQ(list.Capacity(), 5);
}

TEST(SortedIntList, AddRangeReservesThenStopsAtDuplicate) {
  SortedIntList list;
  // 7 and 2 are added, the second 7 throws and 9 is never reached; the values added before the
  // throw stay.
  EXPECT_THROW(list.AddRange({7, 2, 7, 9}), Engine::ArgumentException);
  EXPECT_EQ(Values(list), (std::vector<int>{2, 7}));
  EXPECT_EQ(list.Capacity(), 4);  // max(4, 0 + 4)
}

TEST(SortedIntList, Errors) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*act)(SortedIntList&);
    const char* message;
  };
  const Case cases[] = {
      {"RemoveAt past end", [](SortedIntList& l) { l.RemoveAt(2); }, "index is out of range"},
      {"RemoveAt negative", [](SortedIntList& l) { l.RemoveAt(-1); }, "index is out of range"},
      {"GetByIndex past end", [](SortedIntList& l) { (void)l.GetByIndex(2); }, "index is out of range"},
      {"Capacity below count", [](SortedIntList& l) { l.SetCapacity(1); }, "capacity can not be smaller that count"},
  };
  for (const Case& c : cases) {
    // A fresh list for each case keeps one failing action from affecting the next.
    SortedIntList list;
    list.Add(1);
    list.Add(2);
    try {
      c.act(list);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Engine::ArgumentOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2})) << c.name;
  }
  try {
    // The constructor itself throws, so FAIL runs only if a negative capacity is accepted.
    SortedIntList bad(-1);
    FAIL();
  } catch (const Engine::ArgumentOutOfRangeException& e) {
    EXPECT_STREQ(e.what(), "argument out of range, non negative number required");
  }
}

TEST(SortedIntList, RemoveAtAndClearZeroFreedSlotsKeepCapacity) {
  SortedIntList list(8);
  for (int v : {1, 2, 3}) list.Add(v);
  list.RemoveAt(0);
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 8);
  // Allowed only because Clear brought Count to 0 first.
  list.SetCapacity(0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(SortedIntList, EnumeratorReadsLiveListAndEndsPastCount) {
  SortedIntList list;
  list.Add(10);
  list.Add(20);
  auto e = list.GetEnumerator();
  std::vector<int> seen;
  ASSERT_TRUE(e.MoveNext());
  seen.push_back(e.Current());
  list.Add(30);  // seen, not detected
  while (e.MoveNext()) seen.push_back(e.Current());
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
  // Past the end Current falls back to 0, which could also be a stored value, so only MoveNext
  // tells the two apart.
  EXPECT_EQ(e.Current(), 0);
  EXPECT_FALSE(e.MoveNext());
  e.Reset();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 10);
}

}  // namespace
}  // namespace Tarvo::Framework
