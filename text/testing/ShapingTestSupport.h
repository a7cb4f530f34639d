// Helpers shared by the shaping tests: code units written in hex, so that a
// failure shows which forms differ; the check that a null map is refused; and
// a fixture holding a letter table (Latin keyboard keys off) and a shaping
// converter over it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "text/PersianCharacterMap.h"
#include "text/PersianTextConverter.h"

namespace Tarvo::Framework::Text::Testing {

// "FE8F 0020 0661": each code unit as four hex digits.
inline std::string Hex(std::u16string_view text) {
  std::string out;
  char buffer[8];
  for (char16_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", unsigned(c));
    out += buffer;
  }
  return out;
}

// Expects `call` to refuse a null map with the message every converter gives.
template <class Call>
void ExpectNullMapRefused(Call call) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const Engine::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "Invalid IPersianCharacterMap for PersianTextConverter");
  }
}

class ShapingTest : public ::testing::Test {
 protected:
  std::shared_ptr<PersianCharacterMap> map = std::make_shared<PersianCharacterMap>(false);
  PersianTextConverter converter{map, 0};
};

}  // namespace Tarvo::Framework::Text::Testing
