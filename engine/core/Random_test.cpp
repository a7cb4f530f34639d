#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/testing/EngineFixture.h"
#include "engine/testing/ScriptedRandom.h"

namespace Engine {
namespace {

class RandomTest : public Testing::EngineFixture {};

TEST_F(RandomTest, SeededSequencesRepeat) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

TEST_F(RandomTest, IntegerRangesExcludeTheMaximum) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives min";
  EXPECT_EQ(Random::Range(5, 3), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST_F(RandomTest, ScriptedSourceAnswersItsScript) {
  auto source = Testing::ScriptedRandom::Install();
  source->Ints({3, 10}).Values({0.0f, 1.0f, 0.25f});
  struct Case {
    int min, max, expected;
  };
  for (const Case c : {Case{0, 5, 3}, Case{1, 4, 2}}) EXPECT_EQ(Random::Range(c.min, c.max), c.expected);
  EXPECT_FLOAT_EQ(Random::value(), 0.0f);
  EXPECT_FLOAT_EQ(Random::Range(10.0f, 20.0f), 20.0f) << "the maximum is included";
  EXPECT_FLOAT_EQ(Random::Range(0.0f, 4.0f), 1.0f);
  EXPECT_TRUE(source->Exhausted());
  EXPECT_EQ(Random::Range(0, 9), 0);
  EXPECT_EQ(source->underflows(), 1);
}

}  // namespace
}  // namespace Engine
