/*
 * Tests the dictionary through its public calls and by looking into the stored `values` list. The
 * cases cover lazy creation of that list, missing values, which records are shared after a write,
 * and damaged slots. The last one covers enumeration and copying out.
 */
#include "base/collections/ObjectDictionary.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {
namespace {

TEST(ObjectDictionary, FreshReadCreatesEmptyList) {
  ObjectDictionary d;
  EXPECT_FALSE(d.values.has_value());
  // Count() reads through KeyValuePairs(), and that read is what creates the list checked next.
  EXPECT_EQ(d.Count(), 0);
  ASSERT_TRUE(d.values.has_value());
  EXPECT_TRUE(d.values->empty());
  EXPECT_EQ(d.Item("absent"), std::nullopt);  // a missing key is no error
}

TEST(ObjectDictionary, SetReplacesRemovesAndStoresMissingValues) {
  ObjectDictionary d;
  d.SetItem("a", "1");
  d.SetItem("x", "9");
  d.SetItem("a", "2");
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "x"}));  // replaced in place
  EXPECT_EQ(d.Item("a"), "2");

  d.SetItem("a", std::nullopt);  // present key, missing value: removed
  EXPECT_FALSE(d.ContainsKey("a"));

  d.SetItem("b", std::nullopt);  // absent key, missing value: stored
  EXPECT_TRUE(d.ContainsKey("b"));
  // The old text shows that TryGetValue overwrites its output, both with a stored missing value
  // and, below, when the key is absent.
  OptionalText v = "stale";
  EXPECT_TRUE(d.TryGetValue("b", v));
  EXPECT_EQ(v, std::nullopt);
  EXPECT_FALSE(d.TryGetValue("zz", v));
  EXPECT_EQ(v, std::nullopt);

  EXPECT_TRUE(d.Contains({"b", std::nullopt}));
  // An empty text is a value and differs from a missing one.
  EXPECT_FALSE(d.Contains({"b", ""}));
  // Item("q") would also read as missing, so only the ContainsKey check inside Contains makes this
  // false.
  EXPECT_FALSE(d.Contains({"q", std::nullopt}));
}

TEST(ObjectDictionary, KeysAreCaseSensitive) {
  ObjectDictionary d;
  d.Add("Key", "1");
  EXPECT_FALSE(d.ContainsKey("key"));
  // Add goes through SetItem, so the second call replaces "1" with "2" and the count stays at 1.
  d.Add("Key", "2");  // no duplicate error
  EXPECT_EQ(d.Count(), 1);
}

TEST(ObjectDictionary, RemoveByPairIgnoresValueAndRebuildsRecords) {
  ObjectDictionary d;
  d.Add("a", "1");
  d.Add("b", "2");
  // Holds shared pointers to the records, which keeps them alive after the removal below replaces
  // the stored ones.
  auto before = d.KeyValuePairs();
  // The pair's value "other" does not match the stored "1", yet the key alone decides. The second
  // removal finds nothing and returns false.
  EXPECT_TRUE(d.Remove(ObjectDictionary::Entry{"a", "other"}));
  EXPECT_FALSE(d.Remove("a"));
  ASSERT_EQ(d.Count(), 1);
  // The write-back made new records: the old ones are no longer shared.
  before[1]->SetValue("changed");
  EXPECT_EQ(d.Item("b"), "2");
  // Records read now are the stored ones.
  d.KeyValuePairs()[0]->SetValue("live");
  EXPECT_EQ(d.Item("b"), "live");
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
}

TEST(ObjectDictionary, EmptyRecordSlotInStoredListIsPassedOver) {
  ObjectDictionary d;
  d.values.emplace();
  d.values->push_back(std::make_shared<ObjectKvp>("a", "1"));
  d.values->push_back(nullptr);  // a damaged stored list
  d.values->push_back(std::make_shared<ObjectKvp>("b", "2"));
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(d.Values(), (std::vector<OptionalText>{"1", "2"}));
  EXPECT_EQ(d.Item("b"), "2");
  auto e = d.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Key(), "b");
  EXPECT_FALSE(e.MoveNext());
  d.Remove("a");  // the write-back drops the empty slot
  // Three slots were stored; removing "a" and dropping the null one leaves only "b".
  EXPECT_EQ(d.values->size(), 1u);
}

TEST(ObjectDictionary, EnumeratorIsSnapshot) {
  ObjectDictionary d;
  d.Add("a", "1");
  auto e = d.GetEnumerator();
  try {
    (void)e.Current();
    FAIL();
  } catch (const Engine::InvalidOperationException& ex) {
    EXPECT_STREQ(ex.what(), "Enumerator is before or after the collection.");
  }
  // Added after the enumerator took its copy, so the walk below ends after "a".
  d.Add("b", "2");
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Key(), "a");
  EXPECT_EQ(e.Value(), "1");
  EXPECT_EQ(e.Entry().first, "a");
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(e.Key(), "a");  // stays on the last element
  e.Reset();
  EXPECT_THROW((void)e.Current(), Engine::InvalidOperationException);

  // Two pairs written from index 1 need exactly three slots; a shorter array would make CopyTo
  // throw.
  std::vector<ObjectDictionary::Entry> out(3);
  d.CopyTo(out, 1);
  EXPECT_EQ(out[1].first, "a");
  EXPECT_EQ(out[2].first, "b");
}

}  // namespace
}  // namespace Tarvo::Framework
