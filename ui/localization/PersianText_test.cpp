#include "ui/localization/PersianText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/ui/Image.h"
#include "text/Persian.h"
#include "ui/testing/UiTestFixture.h"
#include "ui/localization/UiTextMetrics.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::Text;
using Tarvo::Framework::Text::Persian;

// "salam" in logical order, and joined in visual order (meem isolated, the
// lam-alef ligature, seen initial, left to right).
const char* const kSalam = "\u0633\u0644\u0627\u0645";
const char* const kSalamShown = "\uFEE1\uFEFC\uFEB3";
// A paragraph with Persian digits, Latin digits and an English word:
// "In each round you have 6 tries to find the hidden 5-letter word; the game is
// also known by the name Puzzle and came out in 2026."
const char* const kParagraph =
    "\u062F\u0631 \u0647\u0631 \u062F\u0648\u0631 \u06F6 \u0641\u0631\u0635\u062A "
    "\u062F\u0627\u0631\u06CC\u062F \u062A\u0627 \u0648\u0627\u0698\u0647\u0654 "
    "\u067E\u0646\u0647\u0627\u0646 \u06F5 \u062D\u0631\u0641\u06CC \u0631\u0627 "
    "\u067E\u06CC\u062F\u0627 \u06A9\u0646\u06CC\u062F\u061B \u0627\u06CC\u0646 "
    "\u0628\u0627\u0632\u06CC \u0628\u0627 \u0646\u0627\u0645 Puzzle \u0647\u0645 "
    "\u0634\u0646\u0627\u062E\u062A\u0647 \u0645\u06CC\u200C\u0634\u0648\u062F "
    "\u0648 \u062F\u0631 \u0633\u0627\u0644 2026 \u0622\u0645\u062F.";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class PersianTextTest : public Testing::UiTest {
 protected:
  Text& NewText(const char* name, float w, float h, Engine::SceneObject* parent = nullptr) {
    Engine::UI::RectTransform& rt = Element(name, w, h, parent);
    return rt.gameObject().AddComponent<Text>();
  }
  PersianText& Wire(Text& source, Text& converted, Text* wrap) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("persian");
    o.SetActive(false);
    auto& persian = o.AddComponent<PersianText>();
    persian.Source = &source;
    persian.Converted = &converted;
    persian.WordWrap = wrap;
    o.SetActive(true);
    return persian;
  }
};

TEST_F(PersianTextTest, ShowsShapedTextAndHidesTheSource) {
  Text& source = NewText("source", 400, 50);
  Text& shown = NewText("shown", 400, 50);
  source.SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
  source.SetText(kSalam);
  Wire(source, shown, nullptr);
  EXPECT_EQ(shown.text(), kSalamShown);
  EXPECT_EQ(shown.color(), Engine::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(source.color(), Engine::Color(0.2f, 0.4f, 0.6f, 0));

  // Other code writes logical text into the source; the next step shows it.
  source.SetText("plain English");
  Step();
  EXPECT_EQ(shown.text(), "plain English");
  source.SetText("");
  Step();
  EXPECT_EQ(shown.text(), "");
}

TEST_F(PersianTextTest, VexaTextShapesWithoutWrapping) {
  Text& source = NewText("source", 40, 50);
  Text& shown = NewText("shown", 40, 50);
  source.SetText(std::string(kSalam) + " " + kSalam + " " + kSalam);
  Engine::SceneObject& o = *Engine::SceneObject::Create("vexa");
  o.SetActive(false);
  auto& vexa = o.AddComponent<PersianVexaText>();
  vexa.Source = &source;
  vexa.Converted = &shown;
  vexa.WordWrap = &shown;  // ignored
  o.SetActive(true);
  EXPECT_EQ(shown.text(), Persian::Convert(source.text(), -1));
  EXPECT_EQ(shown.text().find('\n'), std::string::npos);
}

// Wrapped by the Persian line breaker, measured with the UI font: every line fits
// the width and the lines together hold every word.
TEST_F(PersianTextTest, WrapsToTheWidthWithTheUiFont) {
  Text& source = NewText("source", 300, 200);
  Text& shown = NewText("shown", 300, 200);
  shown.SetFontSize(20);
  source.SetText(kParagraph);
  Wire(source, shown, &shown);
  const auto lines = Lines(shown.text());
  ASSERT_GE(lines.size(), 3u) << shown.text();
  const UiTextMetrics metrics(shown);
  for (const std::string& line : lines) {
    EXPECT_LE(shown.font()->MeasureWidth(line, 20), 300 - 2) << line;
    EXPECT_GT(metrics.Font()->LineWidth(line, 20, Tarvo::Framework::Text::FontStyle::Normal), 0);
  }
  EXPECT_NE(shown.text().find("Puzzle"), std::string::npos) << "a Latin word keeps its reading order";
  EXPECT_NE(shown.text().find("\u0662\u0660\u0662\u0666"), std::string::npos) << "digits in Persian script, read left to right";
  EXPECT_EQ(ConvertPersian(kParagraph, nullptr), Persian::Convert(kParagraph, -1));
}

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/ui/testdata") + "/" + name;
}

// The window's drawing of a wrapped Persian paragraph, kept as a golden
// (WG_UPDATE_GOLDEN=1 writes it anew).
TEST_F(PersianTextTest, WrappedParagraphScreenshotMatchesTheGolden) {
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 360;
  options.height = 240;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  canvas->gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(0.12f, 0.14f, 0.2f, 1));
  Text& source = NewText("source", 320, 200);
  Text& shown = NewText("shown", 320, 200);
  for (Text* t : {&source, &shown}) {
    t->SetFontSize(22);
    t->SetAlignment(Engine::UI::TextAnchor::UpperRight);
    t->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
    t->SetVerticalOverflow(Engine::UI::VerticalWrapMode::Overflow);
  }
  source.SetText(kParagraph);
  Wire(source, shown, &shown);
  ASSERT_GE(Lines(shown.text()).size(), 3u);

  const std::string out = ::testing::TempDir() + "/persian_paragraph.png";
  backend->ScreenshotAfter(2, out);
  Engine::Run(*backend, 4);
  ASSERT_TRUE(backend->screenshotWritten());
  // Glyph edges may move by a shade between font builds; shapes may not.
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData("persian_paragraph.png")));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
