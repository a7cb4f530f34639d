/*
 * Exercises the list operations, searches, sorting, shuffling and text form of ArrayUtil against
 * literal results. The sort is also compared with std::sort and with a plain recursion built on
 * the same partition step, which pins down the order of equal elements too. The tests that use
 * random numbers seed the engine's shared random source first, so their data is the same on each
 * run and no test relies on the state another one left behind.
 */
#include "base/helpers/ArrayUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace Tarvo::Framework {
namespace {

using Strings = std::vector<std::string>;

TEST(ArrayUtil, BarTextForm) {
  struct Row {
    Strings items;
    std::string text;
  };
  const Row rows[] = {
      {{"a", "", "b"}, "a||b"}, {{"one"}, "one"}, {{}, ""}, {{"", ""}, "|"}, {{"x|y"}, "x|y"},
  };
  for (const Row& row : rows) EXPECT_EQ(ArrayUtil::Serialize(row.items), row.text);
  // One empty string and an empty list give the same text, so reading it back cannot tell them
  // apart; Deserialize answers the empty list.
  EXPECT_EQ(ArrayUtil::Serialize({""}), "");
  EXPECT_EQ(ArrayUtil::Deserialize("a||b"), (Strings{"a", "", "b"}));
  EXPECT_TRUE(ArrayUtil::Deserialize("").empty());  // not one empty string
  EXPECT_EQ(ArrayUtil::Deserialize("|"), (Strings{"", ""}));
  EXPECT_EQ(ArrayUtil::Deserialize("x|y"), (Strings{"x", "y"}));  // '|' inside an element does not survive
}

TEST(ArrayUtil, ReferenceOperationsReplaceTheArray) {
  std::vector<int> a = {1, 2, 3};
  // Taken before the edits; it must still hold 1, 2, 3 after them.
  const std::vector<int> heldByOther = a;
  ArrayUtil::Add(a, 4);
  ArrayUtil::Insert(a, 0, 0);
  // The array has five elements by now, so index 5 is the last one Insert accepts and it appends.
  ArrayUtil::Insert(a, 5, 9);
  EXPECT_EQ(a, (std::vector<int>{0, 1, 2, 3, 4, 9}));
  ArrayUtil::Remove(a, 2);
  // An absent item leaves the array as it was and does not throw.
  ArrayUtil::Remove(a, 42);
  ArrayUtil::RemoveAt(a, 0);
  EXPECT_EQ(a, (std::vector<int>{1, 3, 4, 9}));
  ArrayUtil::AddRange(a, {5, 6});
  EXPECT_EQ(a.size(), 6u);
  EXPECT_EQ(heldByOther, (std::vector<int>{1, 2, 3}));
  // With six elements RemoveAt stops at index 5, while Insert would still take 6 and refuses only
  // from 7 on.
  EXPECT_THROW(ArrayUtil::RemoveAt(a, 6), Engine::ArgumentOutOfRangeException);
  EXPECT_THROW(ArrayUtil::Insert(a, 7, 1), Engine::ArgumentOutOfRangeException);
  ArrayUtil::Clear(a);
  EXPECT_TRUE(ArrayUtil::IsNullOrEmpty(a));
  // The cast picks the pointer overload; a bare nullptr would give the template no element type to
  // deduce.
  EXPECT_TRUE(ArrayUtil::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
}

TEST(ArrayUtil, Searches) {
  const std::vector<int> a = {4, 7, 4, 9};
  EXPECT_EQ(ArrayUtil::IndexOf(a, 4), 0);
  EXPECT_EQ(ArrayUtil::LastIndexOf(a, 4), 2);
  EXPECT_EQ(ArrayUtil::IndexOf(a, 5), -1);
  EXPECT_TRUE(ArrayUtil::Contains(a, 9));
  EXPECT_EQ(ArrayUtil::Find(a, [](int v) { return v > 5; }), 7);
  // No match gives T{}, here 0, which looks the same as a found 0; FindIndex tells the two apart.
  EXPECT_EQ(ArrayUtil::Find(a, [](int v) { return v > 50; }), 0);
  EXPECT_EQ(ArrayUtil::FindAll(a, [](int v) { return v == 4; }).size(), 2u);
  EXPECT_EQ(ArrayUtil::FindIndex(a, [](int v) { return v == 9; }), 3);
  EXPECT_TRUE(ArrayUtil::ArrayEquals(a, std::vector<int>{4, 7, 4, 9}));
  EXPECT_FALSE(ArrayUtil::ArrayEquals(a, std::vector<int>{4, 7, 4}));
}

TEST(ArrayUtil, QuickSort) {
  const ArrayUtil::Comparer<float> asc = [](const float& x, const float& y) { return x < y ? -1 : (x > y ? 1 : 0); };
  const std::vector<std::vector<float>> inputs = {
      {}, {1}, {2, 1}, {3, 1, 2}, {5, 5, 5, 5}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 3, 2, 3, 1, 2, 0, 3}, {4, -1, 4, -1, 0},
  };
  for (const auto& in : inputs) {
    std::vector<float> v = in;
    ArrayUtil::QuickSort(v, asc);
    std::vector<float> expected = in;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(v, expected) << "size " << in.size();
  }
  // A sorted array is the deepest case for a first-element pivot.
  std::vector<float> sorted(3000);
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<float>(i);
  std::vector<float> reversed(sorted.rbegin(), sorted.rend());
  ArrayUtil::QuickSort(sorted, asc);
  ArrayUtil::QuickSort(reversed, asc);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  EXPECT_EQ(reversed, sorted);

  // Unstable, but the same element order as the plain left-then-right recursion.
  struct Item {
    // Equality covers the id as well as the key, so swapping two items of equal key counts as a
    // difference.
    int key, id;
    bool operator==(const Item&) const = default;
  };
  const ArrayUtil::Comparer<Item> byKey = [](const Item& x, const Item& y) { return x.key - y.key; };
  struct Plain {
    // Recurses into both sides of each split. The sides do not overlap, so the order in which
    // QuickSort handles them must not change the result.
    static void Sort(std::vector<Item>& a, int l, int r, const ArrayUtil::Comparer<Item>& c) {
      if (l >= r) return;
      const int p = ArrayUtil::QuickSortPartition2(a, l, r, c);
      Sort(a, l, p - 1, c);
      Sort(a, p + 1, r, c);
    }
  };
  Engine::Random::InitState(11);
  for (int round = 0; round < 50; ++round) {
    std::vector<Item> items;
    // Few distinct keys over 40 items give many ties, and the id records where each item started.
    for (int i = 0; i < 40; ++i) items.push_back({Engine::Random::Range(0, 4), i});
    std::vector<Item> expected = items;
    Plain::Sort(expected, 0, static_cast<int>(expected.size()) - 1, byKey);
    ArrayUtil::QuickSort(items, byKey);
    EXPECT_EQ(items, expected) << "round " << round;
  }

  std::vector<float> v = {2, 1};
  try {
    // An empty std::function must be refused before the array is touched.
    ArrayUtil::QuickSort(v, ArrayUtil::Comparer<float>());
    FAIL();
  } catch (const Engine::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "Comparer is null");
  }
}

TEST(ArrayUtil, ShuffleIsAPermutationFromTheEngineSource) {
  Engine::Random::InitState(3);
  std::vector<int> v = {0, 1, 2, 3, 4, 5, 6, 7};
  ArrayUtil::Shuffle(v);
  // A multiset ignores order but counts copies, so a lost or doubled element would show.
  std::multiset<int> seen(v.begin(), v.end());
  EXPECT_EQ(seen, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The same seed must give the same order, which ties Shuffle to this random source.
  Engine::Random::InitState(3);
  std::vector<int> again = {0, 1, 2, 3, 4, 5, 6, 7};
  ArrayUtil::Shuffle(again);
  EXPECT_EQ(v, again);
}

TEST(ArrayUtil, ReverseKeepsCharactersWhole) {
  EXPECT_EQ(ArrayUtil::Reverse(std::string_view("abc")), "cba");
  // The two-byte sequences change places while the bytes inside each keep their order.
  EXPECT_EQ(ArrayUtil::Reverse(std::string_view("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85")), "\xD9\x85\xD8\xA7\xD9\x84\xD8\xB3");
  // An emoji (a surrogate pair in UTF-16) stays one valid character.
  EXPECT_EQ(ArrayUtil::Reverse(std::string_view("a\xF0\x9F\x98\x80z")), "z\xF0\x9F\x98\x80" "a");
  std::vector<int> v = {1, 2, 3};
  ArrayUtil::Reverse(v);
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace Tarvo::Framework
