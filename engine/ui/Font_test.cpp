/*
 * Checks that Arabic digits four to six and the kaf forms take Persian glyphs when text is
 * measured and drawn, while the string itself stays as given. One test reads the code point
 * mapping directly. The other builds the same text in both spellings and compares widths, run text
 * and finished pixels, holding one rendering against the other instead of against stored numbers.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/TextGenerator.h"

namespace Engine::UI {
namespace {

// Encodes one to three bytes, which covers code points up to U+FFFF: U+0664 becomes D9 A4 and
// U+FEDA becomes EF BB 9A.
std::string Utf8(const std::vector<std::uint32_t>& cps) {
  std::string out;
  for (std::uint32_t cp : cps) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// The cases include the neighbours just outside both ranges, so a range one too wide fails, and
// code points that are already Persian, which must map to themselves.
TEST(FontPersianShapesTest, DigitsFourToSixAndKafsFormsOnly) {
  struct Case {
    std::uint32_t given, drawn;
  } cases[] = {
      {0x0663, 0x0663}, {0x0664, 0x06F4}, {0x0665, 0x06F5}, {0x0666, 0x06F6}, {0x0667, 0x0667},
      {0xFED8, 0xFED8}, {0xFED9, 0xFB8E}, {0xFEDA, 0xFB8F}, {0xFEDB, 0xFB90}, {0xFEDC, 0xFB91},
      {0xFEDD, 0xFEDD}, {0x0643, 0x0643}, {0x06F4, 0x06F4}, {0xFB8E, 0xFB8E}, {'4', '4'},
  };
  for (const Case& c : cases) EXPECT_EQ(Font::PersianShape(c.given), c.drawn) << std::hex << c.given;
}

// Measured and drawn as the Persian code points would be, while the runs handed
// to the drawing keep the given bytes.
TEST(FontPersianShapesTest, TheArabicFormsMeasureAndDrawAsThePersianOnes) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  // The hearts "4", "5" and "6", and "one" as the letter table shapes it (yeh
  // initial, kaf final; visual order: kaf on the left).
  const std::string given = Utf8({0x0664, ' ', 0x0665, ' ', 0x0666, ' ', 0xFEDA, 0xFEF3});
  const std::string persian = Utf8({0x06F4, ' ', 0x06F5, ' ', 0x06F6, ' ', 0xFB8F, 0xFEF3});
  EXPECT_EQ(font->MeasureWidth(given, 32), font->MeasureWidth(persian, 32));
  // The string above holds just the final form U+FEDA, so the other three are measured on their
  // own.
  for (std::uint32_t cp : {0xFED9u, 0xFEDBu, 0xFEDCu}) {
    EXPECT_EQ(font->MeasureWidth(Utf8({cp}), 32), font->MeasureWidth(Utf8({Font::PersianShape(cp)}), 32)) << std::hex << cp;
  }

  TextSettings s;
  s.font = font;
  s.fontSize = 32;
  s.width = 400;
  s.height = 100;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  const TextLayout layout = TextGenerator::Layout(given, s);
  std::string handed;
  for (const auto& line : layout.lines) {
    for (const auto& run : line.runs) handed += run.text;
  }
  EXPECT_EQ(handed, given) << "the string reaches the drawing byte for byte";
  const PixelCanvas drawn = TextGenerator::Rasterize(layout, *font, 1.0f);
  const PixelCanvas expected = TextGenerator::Rasterize(TextGenerator::Layout(persian, s), *font, 1.0f);
  ASSERT_EQ(drawn.width, expected.width);
  ASSERT_EQ(drawn.height, expected.height);
  EXPECT_TRUE(drawn.rgba == expected.rgba) << "drawn with the Persian glyphs";
  int inked = 0;
  // Starting at 3 in steps of 4 reads each pixel's alpha; without this count two blank canvases
  // would compare equal and pass.
  for (size_t i = 3; i < drawn.rgba.size(); i += 4) inked += drawn.rgba[i] > 128;
  EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace Engine::UI
