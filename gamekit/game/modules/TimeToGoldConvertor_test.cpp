#include "gamekit/game/modules/TimeToGoldConvertor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace Tarvo::Game::Modules {
namespace {

TEST(TimeToGold, PlayTimesConvertToCoins) {
  TimeToGoldConvertor convertor;
  const std::pair<float, int> cases[] = {{0, 1},    {100, 1},   {120, 2},  {300, 4},       {600, 7},
                                         {1800, 15}, {3600, 25}, {-5, 1},   {INFINITY, 1}, {NAN, 1}};
  for (auto [seconds, coins] : cases) EXPECT_EQ(convertor.Convert(seconds), coins) << seconds;
  convertor.PowerFactor = 3;
  EXPECT_EQ(convertor.Convert(1e12f), std::numeric_limits<int>::max()) << "saturates";
}

}  // namespace
}  // namespace Tarvo::Game::Modules
