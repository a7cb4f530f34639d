#include "text/PersianShapingTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "text/PersianCharacterMap.h"

namespace Tarvo::Framework::Text {
namespace {

// A table answers for the very map it was built from: not for another map, not
// for a later map that may take the freed one's address, not after Clear.
TEST(PersianShapingTable, ReflectsOnlyTheMapItWasBuiltFrom) {
  auto first = std::make_unique<PersianCharacterMap>(false);
  PersianCharacterMap other(false);
  PersianShapingTable table;
  EXPECT_FALSE(table.Reflects(*first));
  table.Build(*first);
  EXPECT_TRUE(table.Reflects(*first));
  EXPECT_FALSE(table.Reflects(other));

  first.reset();
  auto later = std::make_unique<PersianCharacterMap>(false);
  EXPECT_FALSE(table.Reflects(*later));

  table.Build(*later);
  EXPECT_TRUE(table.Reflects(*later));
  table.Clear();
  EXPECT_FALSE(table.Reflects(*later));
}

}  // namespace
}  // namespace Tarvo::Framework::Text
