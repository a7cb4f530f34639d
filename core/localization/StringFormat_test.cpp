/*
 * Runs StringFormat over a table that shares the arguments 37 and "total", covering items, doubled
 * braces, a missing argument and an unclosed brace, then checks a float with and without a numeric
 * format.
 */
#include "core/localization/StringFormat.h"

#include <gtest/gtest.h>

namespace Tarvo::Framework {
namespace {

TEST(StringFormatTest, ItemsBracesAndNumbers) {
  struct Case {
    const char* format;
    std::string expected;
  };
  const Case cases[] = {
      {"{0}", "37"},
      {"[{0}] of {1}", "[37] of total"},
      {"{0:F2}", "37.00"},
      {"{{{0}}}", "{37}"},
      {"{2} stays", "{2} stays"},
      {"open {0", "open {0"},
      {"{1:F2}", "total"},  // text arguments ignore a numeric format
  };
  for (const Case& c : cases) EXPECT_EQ(StringFormat(c.format, {37, "total"}), c.expected) << c.format;
  EXPECT_EQ(StringFormat("{0:F2}", {0.5f}), "0.50");
  EXPECT_EQ(StringFormat("{0}", {0.5f}), "0.5");
}

}  // namespace
}  // namespace Tarvo::Framework
