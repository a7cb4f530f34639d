/*
 * Checks the named colour table, the packed channel readers and the hexadecimal text conversion
 * against worked values. ExpectColor does the four-channel comparison for the table and conversion
 * tests alike, and its label identifies the failing case. Tolerant comparison is tested
 * separately, at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/colors/ColorUtil.h"
#include "base/colors/PredefinedColors.h"
#include "engine/core/Exceptions.h"

namespace Tarvo::Framework {
namespace {

// Compares floats exactly, so expected values must round to the same float as the computed ones,
// such as 0.5019608f for 128 / 255.
void ExpectColor(const Engine::Color& c, float r, float g, float b, float a, const std::string& what) {
  EXPECT_EQ(c.r, r) << what;
  EXPECT_EQ(c.g, g) << what;
  EXPECT_EQ(c.b, b) << what;
  EXPECT_EQ(c.a, a) << what;
}

// Each label carries the CSS value behind the expected tenths: in FFA500 the green byte 165 / 255
// is 0.647, hence 0.6.
TEST(PredefinedColors, NamedColoursAreCssRoundedToTenths) {
  struct Case {
    Engine::Color c;
    float r, g, b;
    const char* name;
  };
  const Case cases[] = {
      {PredefinedColors::AliceBlue(), 0.9f, 1, 1, "AliceBlue F0F8FF"},
      {PredefinedColors::DarkBlue(), 0, 0, 0.5f, "DarkBlue 00008B"},
      {PredefinedColors::Gray(), 0.5f, 0.5f, 0.5f, "Gray 808080"},
      {PredefinedColors::DarkGray(), 0.7f, 0.7f, 0.7f, "DarkGray A9A9A9 is lighter than Gray"},
      {PredefinedColors::Orange(), 1, 0.6f, 0, "Orange FFA500"},
      {PredefinedColors::Indigo(), 0.3f, 0, 0.5f, "Indigo 4B0082"},
      {PredefinedColors::Firebrick(), 0.7f, 0.1f, 0.1f, "Firebrick B22222"},
      {PredefinedColors::YellowGreen(), 0.6f, 0.8f, 0.2f, "YellowGreen 9ACD32"},
      {PredefinedColors::White(), 1, 1, 1, "White"},
  };
  for (const Case& c : cases) ExpectColor(c.c, c.r, c.g, c.b, 1.0f, c.name);
  // 0.89999998f and 0.9f are the same float; this pins the stored value itself.
  EXPECT_EQ(PredefinedColors::AliceBlue().r, 0.89999998f);
}

TEST(PredefinedColors, TableOrderNamesAndAlpha) {
  const auto all = PredefinedColors::All();
  ASSERT_EQ(all.size(), 141u);
  EXPECT_EQ(all.front().name, "Transparent");
  ExpectColor(all.front().color, 0, 0, 0, 0, "Transparent");
  EXPECT_EQ(all[1].name, "AliceBlue");
  EXPECT_EQ(all.back().name, "YellowGreen");
  std::set<std::string_view> names;
  // Starts at 1 because Transparent is the one entry with alpha 0.
  for (std::size_t i = 1; i < all.size(); ++i) {
    EXPECT_EQ(all[i].color.a, 1.0f) << all[i].name;
    names.insert(all[i].name);
  }
  // Names are counted, not colours: Aqua and Cyan, for instance, share one colour.
  EXPECT_EQ(names.size(), 140u);
}

TEST(PredefinedColors, PackedChannels) {
  EXPECT_EQ(PredefinedColors::GetR(0xFF0000FFu), 0xFF);
  EXPECT_EQ(PredefinedColors::GetA(0x80000000u), 128);
  EXPECT_EQ(PredefinedColors::GetG(0x0000AB00u), 0xAB);
  EXPECT_EQ(PredefinedColors::GetB(0x00CD0000u), 0xCD);
  // The lowest byte is red and the highest alpha, so the two FF bytes give red 1 and alpha 1.
  ExpectColor(PredefinedColors::GetColor(0xFF0000FFu), 1, 0, 0, 1, "opaque red");
}

TEST(ColorUtil, HexTextRoundTrips) {
  EXPECT_EQ(ColorUtil::ColorToHex(Engine::Color32(255, 128, 0, 10)), "FF8000");
  EXPECT_EQ(ColorUtil::ColorToHex(Engine::Color32(0, 15, 171, 255)), "000FAB");
  // The tenths show in the text: 0.6 * 255 is 153, or 99 in hexadecimal, where CSS has A5.
  EXPECT_EQ(ColorUtil::ColorToHex(PredefinedColors::Orange()), "FF9900");  // float colour through its bytes
  ExpectColor(ColorUtil::HexToColor("FF8000"), 1, 0.5019608f, 0, 1, "FF8000");
  ExpectColor(ColorUtil::HexToColor("ff8000AA"), 1, 0.5019608f, 0, 1, "lower case, extra ignored, alpha 1");
  // Both ends of the byte range and the middle, where a wrong digit split or rounding would show.
  for (int v : {0, 1, 127, 128, 254, 255}) {
    const auto b = static_cast<std::uint8_t>(v);
    const std::string hex = ColorUtil::ColorToHex(Engine::Color32(b, b, b, 255));
    const Engine::Color back = ColorUtil::HexToColor(hex);
    EXPECT_EQ(static_cast<int>(std::lround(back.g * 255.0f)), v) << hex;
  }
}

TEST(ColorUtil, HexErrors) {
  // Seven characters pass the length check; the pair "#F" then fails.
  EXPECT_THROW(ColorUtil::HexToColor("#FF8000"), Engine::FormatException);
  // Six characters long, so it is the 'x' in the first pair that is refused.
  EXPECT_THROW(ColorUtil::HexToColor("0xFF80"), Engine::FormatException);
  EXPECT_THROW(ColorUtil::HexToColor("GG0000"), Engine::FormatException);
  // Valid digits, but the length is checked before any pair is parsed.
  EXPECT_THROW(ColorUtil::HexToColor("FF80"), Engine::ArgumentOutOfRangeException);
}

TEST(ColorUtil, ApproximateComparisonAndChannels) {
  // The two differ in alpha alone, which separates the RGB comparison from the full one.
  const Engine::Color a(1, 0, 0, 0), b(1, 0, 0, 1);
  EXPECT_TRUE(ColorUtil::ApproximatelyRGB(a, b));
  EXPECT_FALSE(ColorUtil::Approximately(a, b));
  EXPECT_TRUE(ColorUtil::Approximately(Engine::Color(0.5f, 0.5f, 0.5f, 1), Engine::Color(0.5000001f, 0.5f, 0.5f, 1)));
  EXPECT_FALSE(ColorUtil::ApproximatelyRGB(Engine::Color(0.5f, 0.5f, 0.5f, 1), Engine::Color(0.501f, 0.5f, 0.5f, 1)));
  ExpectColor(ColorUtil::ChangeA(b, 0.25f), 1, 0, 0, 0.25f, "ChangeA");
  ExpectColor(ColorUtil::ChangeG(b, 0.5f), 1, 0.5f, 0, 1, "ChangeG");
}

}  // namespace
}  // namespace Tarvo::Framework
