#include "engine/ui/TextGenerator.h"

#include <gtest/gtest.h>

namespace Engine::UI {
namespace {

// "salam" in isolated/final/medial/initial presentation forms, visual order.
const std::string kSalam = "\xEF\xBB\xA2\xEF\xBA\x8E\xEF\xBB\xA0\xEF\xBA\xB3";

// Settings with the default face at that size, for a box of that size.
TextSettings DefaultFontSettings(int size, float width, float height) {
  TextSettings s;
  s.font = Font::Default();
  s.fontSize = size;
  s.width = width;
  s.height = height;
  return s;
}

struct RunCase {
  const char* name;
  const char* text;
  bool rich;
  std::vector<std::tuple<std::string, std::uint32_t, FontStyle>> runs;
};

TEST(TextGeneratorTest, ParsesColorAndBoldTags) {
  const std::uint32_t white = 0xFFFFFF80u;  // half alpha, inherited by 6-digit tags
  const std::vector<RunCase> cases = {
      {"plain", "abc", true, {{"abc", white, FontStyle::Normal}}},
      {"color", "a<color=#FF0000>b</color>c", true,
       {{"a", white, FontStyle::Normal}, {"b", 0xFF000080u, FontStyle::Normal}, {"c", white, FontStyle::Normal}}},
      {"color with alpha", "<color=#00FF0080>g</color>", true, {{"g", 0x00FF0040u, FontStyle::Normal}}},
      {"bold", "x<b>y</b>", true, {{"x", white, FontStyle::Normal}, {"y", white, FontStyle::Bold}}},
      {"nested", "<b><color=#0000FF>z</color></b>", true, {{"z", 0x0000FF80u, FontStyle::Bold}}},
      {"unknown tag kept", "<i>q", true, {{"<i>q", white, FontStyle::Normal}}},
      {"malformed colour kept", "<color=red>r", true, {{"<color=red>r", white, FontStyle::Normal}}},
      {"unclosed bracket", "a<b", true, {{"a<b", white, FontStyle::Normal}}},
      {"stray closing tags ignored", "</b></color>k", true, {{"k", white, FontStyle::Normal}}},
      {"rich text off", "<b>y</b>", false, {{"<b>y</b>", white, FontStyle::Normal}}},
  };
  for (const auto& c : cases) {
    auto runs = TextGenerator::ParseRuns(c.text, c.rich, white, FontStyle::Normal);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, std::get<0>(c.runs[i])) << c.name;
      EXPECT_EQ(runs[i].rgba, std::get<1>(c.runs[i])) << c.name;
      EXPECT_EQ(runs[i].style, std::get<2>(c.runs[i])) << c.name;
    }
  }
  EXPECT_EQ(TextGenerator::StripTags("<b>a</b><color=#112233>b</color>"), "ab");
}

TEST(FontTest, FoundThroughFontconfigAndMeasuredWithRealMetrics) {
  auto font = Font::Default();
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->path().empty());
  const float w20 = font->MeasureWidth(kSalam, 20);
  const float w40 = font->MeasureWidth(kSalam, 40);
  EXPECT_GT(w20, 10.0f);
  EXPECT_NEAR(w40, 2 * w20, 4.0f);
  // Latin letters the Arabic face lacks come from the fallback face, so they have width.
  EXPECT_GT(font->MeasureWidth("Wide", 20), font->MeasureWidth("ii", 20));
  EXPECT_EQ(font->MeasureWidth("", 20), 0.0f);
  auto dejavu = Font::Find("DejaVu Sans");
  ASSERT_NE(dejavu, nullptr);
  // Bold is wider than regular in the same face.
  EXPECT_GT(dejavu->MeasureWidth("Hello", 20, FontStyle::Bold), dejavu->MeasureWidth("Hello", 20));
}

TEST(TextGeneratorTest, WrapsAlignsAndFits) {
  TextSettings s;
  s.font = Font::Find("DejaVu Sans");
  ASSERT_NE(s.font, nullptr);
  s.fontSize = 20;
  const float word = s.font->MeasureWidth("word", 20);
  const float twoWords = s.font->MeasureWidth("word word", 20);
  s.width = twoWords + 1;
  s.height = 1000;
  auto layout = TextGenerator::Layout("word word word", s);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_NEAR(layout.lines[0].width, twoWords, 1.0f);
  EXPECT_NEAR(layout.lines[1].width, word, 1.0f);
  EXPECT_FLOAT_EQ(layout.lines[1].y, layout.lineHeight);

  // Alignment: lower right puts the last line against the bottom-right corner.
  s.alignment = TextAnchor::LowerRight;
  layout = TextGenerator::Layout("word word word", s);
  EXPECT_NEAR(layout.lines[1].x + layout.lines[1].width, s.width, 0.01f);
  EXPECT_NEAR(layout.lines[1].y + layout.lineHeight, s.height, 0.01f);
  s.alignment = TextAnchor::MiddleCenter;
  layout = TextGenerator::Layout("word", s);
  EXPECT_NEAR(layout.lines[0].x, (s.width - word) / 2, 0.5f);
  EXPECT_NEAR(layout.lines[0].y, (s.height - layout.lineHeight) / 2, 0.01f);

  // Overflow keeps one line; explicit newlines always break.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Layout("word word word", s).lines.size(), 1u);
  EXPECT_EQ(TextGenerator::Layout("a\nb\n\nc", s).lines.size(), 4u);
  EXPECT_NEAR(TextGenerator::PreferredWidth("word word word\nword", s),
              s.font->MeasureWidth("word word word", 20), 2.0f);

  // Truncate drops lines below the box but keeps the first one.
  s.height = TextGenerator::LineHeight(20, 1.0f) * 1.5f;
  EXPECT_EQ(TextGenerator::Layout("a\nb\nc", s).lines.size(), 1u);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Layout("a\nb\nc", s).lines.size(), 3u);

  // Best fit: the largest size that fits the box, else the minimum.
  TextSettings f;
  f.font = s.font;
  f.bestFit = true;
  f.minSize = 10;
  f.maxSize = 60;
  f.width = 1000;
  f.height = TextGenerator::LineHeight(30, 1.0f) + 0.001f;
  EXPECT_EQ(TextGenerator::Layout("Hi", f).fontSize, 30);
  f.width = 5;
  EXPECT_EQ(TextGenerator::Layout("Hello world", f).fontSize, 10);
  EXPECT_TRUE(TextGenerator::Layout("", f).lines.empty());
}

// Lines and pixels made into buffers that held another text's (more lines, more
// runs, longer strings, tags) are those made from nothing.
TEST(TextGeneratorTest, ReusedBuffersGiveWhatFreshOnesGive) {
  TextSettings s = DefaultFontSettings(20, 120, 400);
  ASSERT_NE(s.font, nullptr);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  const char* texts[] = {
      "a rather long first line that wraps\nand a second\n\nand a fourth",
      "<color=#FF0000>red</color> plain <b>bold</b> <color=#00FF0080>green</color>",
      "short",
      "",
      "\xDB\xB1\xDB\xB2:\xDB\xB3\xDB\xB4",
      "<b>x</b>\ny",
      "one",
  };
  std::vector<TextLine> lines;
  PixelCanvas canvas;
  for (bool wrap : {true, false}) {
    for (const char* text : texts) {
      TextGenerator::Lines(text, s, wrap, lines);
      const std::vector<TextLine> fresh = TextGenerator::Lines(text, s, wrap);
      ASSERT_EQ(lines.size(), fresh.size()) << text;
      for (size_t l = 0; l < lines.size(); ++l) {
        EXPECT_EQ(lines[l].width, fresh[l].width) << text;
        EXPECT_EQ(lines[l].x, fresh[l].x) << text;
        EXPECT_EQ(lines[l].y, fresh[l].y) << text;
        ASSERT_EQ(lines[l].runs.size(), fresh[l].runs.size()) << text;
        for (size_t r = 0; r < lines[l].runs.size(); ++r) {
          const TextRun &a = lines[l].runs[r], &b = fresh[l].runs[r];
          EXPECT_TRUE(a.text == b.text && a.rgba == b.rgba && a.style == b.style && a.colorFromTag == b.colorFromTag)
              << text << " line " << l << " run " << r;
        }
      }
      const TextLayout layout = TextGenerator::Layout(text, s);
      TextGenerator::Rasterize(layout, *s.font, 1.5f, canvas);
      const PixelCanvas drawn = TextGenerator::Rasterize(layout, *s.font, 1.5f);
      EXPECT_EQ(canvas.width, drawn.width) << text;
      EXPECT_EQ(canvas.height, drawn.height) << text;
      EXPECT_TRUE(canvas.rgba == drawn.rgba) << text;
    }
  }
}

TEST(TextGeneratorTest, ShapedPersianWrapsFromItsReadingStart) {
  TextSettings s = DefaultFontSettings(20, 0, 1000);
  ASSERT_NE(s.font, nullptr);
  // Visual order: the word read first stands at the string's end (on the right).
  const std::string seen = "\xEF\xBA\xB1";
  const std::string text = kSalam + " " + kSalam + " " + seen;
  s.width = s.font->MeasureWidth(kSalam + " " + seen, 20) + 1;
  auto layout = TextGenerator::Layout(text, s);
  ASSERT_EQ(layout.lines.size(), 2u);
  ASSERT_EQ(layout.lines[0].runs.size(), 1u);
  EXPECT_EQ(layout.lines[0].runs[0].text, kSalam + " " + seen);
  EXPECT_EQ(layout.lines[1].runs[0].text, kSalam);
  // Latin text wraps from its start.
  s.font = Font::Find("DejaVu Sans");
  s.width = s.font->MeasureWidth("ab cd", 20) + 1;
  layout = TextGenerator::Layout("ab cd ef", s);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].runs[0].text, "ab cd");
}

TEST(TextGeneratorTest, RasterisesPersianLeftToRightAsGiven) {
  TextSettings s = DefaultFontSettings(32, 400, 100);
  ASSERT_NE(s.font, nullptr);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  auto layout = TextGenerator::Layout(kSalam, s);
  auto canvas = TextGenerator::Rasterize(layout, *s.font, 1.0f);
  ASSERT_GT(canvas.width, 20);
  int inked = 0;
  for (size_t i = 3; i < canvas.rgba.size(); i += 4) inked += canvas.rgba[i] > 128;
  EXPECT_GT(inked, 50);
  // A line far wider than any screen is cut, not drawn into a giant texture.
  auto wide = TextGenerator::Layout(std::string(3000, 'W'), s);
  EXPECT_LE(TextGenerator::Rasterize(wide, *s.font, 2.0f).width, 8192);
  // Drawn exactly as the string is given: the first code point (meem) is on the left, so
  // drawing only the last one (initial seen) inks the right part alone.
  auto seen = TextGenerator::Layout(kSalam.substr(9), s);
  EXPECT_GT(s.font->MeasureWidth(kSalam.substr(9), 32), 5.0f);
  EXPECT_LT(seen.boxWidth, layout.boxWidth);
}

}  // namespace
}  // namespace Engine::UI
