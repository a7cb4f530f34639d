/*
 * Checks the components that turn a value or a time into a fill, a colour or a text. A test puts
 * the component beside its Image, Text or Slider on a fresh object, starts it or changes its
 * source, moves time on with Step and compares what is now shown. Expected values follow from the
 * time stepped, so the size and number of steps matter as much as the calls before them.
 */
#include "ui/animation/ValueDisplays.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "text/Persian.h"
#include "ui/pages/TimeTexts.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using Lang = Localization::Language;

class ValueDisplaysTest : public Testing::MenuFixture {
 protected:
  Engine::SceneObject& NewObject() {
    auto o = Engine::SceneObject::Create("Element");
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(ValueDisplaysTest, FillTimerRunsToItsEndAndStays) {
  auto& o = NewObject();
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& timer = o.AddComponent<ImageFillTimer>();
  timer.Fill(2);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  // Ten steps of 0.1 s make 1 s of a 2 s fill, hence 0.5. The 15 that follow reach 2.5 s, past the
  // end, and the fill must stay at 1.
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4);
  for (int i = 0; i < 15; ++i) Step(0.1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  timer.Clear(2);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  // One step more than 2 s needs, so rounding in the summed steps cannot leave the fill just short
  // of 0.
  for (int i = 0; i < 21; ++i) Step(0.1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  timer.Fill(0);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "a time of 0 reaches the end at once";
  timer.Clear(0);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(ValueDisplaysTest, CounterCountsInItsTimeWithLocalDigitsAtMostEveryInterval) {
  SelectLanguage(Lang::Persian);
  auto& o = NewObject();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& counter = o.AddComponent<LinearText>();
  counter.Set(0, 50, 1);
  int changes = 0;
  std::string last = text.text();
  for (int i = 0; i < 60; ++i) {
    Step(1.0 / 60.0);
    // Counts visible changes. A write every 0.05 s gives 20 in 1 s, and the limit of 21 leaves
    // room for one more at the edge.
    if (text.text() != last) ++changes;
    last = text.text();
  }
  // Carries the counter past its 1 s, as sixty steps of 1/60 s may end a hair early.
  Step(0.1);
  EXPECT_EQ(counter.IntValue(), 50);
  EXPECT_EQ(text.text(), Text::Persian::Convert(static_cast<std::int64_t>(50)));
  EXPECT_LE(changes, 21) << "one write per 0.05 s at most";
  counter.Set(50, 0, 1);
  for (int i = 0; i < 62; ++i) Step(1.0 / 60.0);
  EXPECT_EQ(counter.IntValue(), 0);
}

TEST_F(ValueDisplaysTest, NumberTextsUseLatinDigitsWhateverTheLanguage) {
  SelectLanguage(Lang::Persian);
  auto& o = NewObject();
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& fillText = o.AddComponent<ImageFillText>();
  fillText.Image = &image;
  // 37.5 percent is cut to 37, not rounded to 38. With an Offset of 1, 37.51 becomes 38 whether
  // the offset is added before or after the cut.
  image.SetFillAmount(0.375f);
  Step();
  EXPECT_EQ(text.text(), "37");
  fillText.Offset = 1;
  image.SetFillAmount(0.3751f);
  Step(0.3);
  EXPECT_EQ(text.text(), "38");

  auto& s = NewObject();
  auto& slider = s.AddComponent<Engine::UI::Slider>();
  auto& sliderLabel = s.AddComponent<Engine::UI::Text>();
  auto& sliderText = s.AddComponent<SliderText>();
  sliderText.Slider = &slider;
  slider.SetValue(0.5f);
  Step();
  EXPECT_EQ(sliderLabel.text(), "0.50");
}

TEST_F(ValueDisplaysTest, GradientRecoloursOnlyWhenTheFillChanges) {
  auto& o = NewObject();
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& g = o.AddComponent<ImageFillGradiant>();
  g.Gradient = Engine::Gradient({{Engine::Color(1, 0, 0, 1), 0}, {Engine::Color(0, 1, 0, 1), 1}}, {});
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0, 1, 0, 1)) << "the first step always recolours (fill 1)";
  // Blue is no colour of the gradient, so finding it after the step proves that an unchanged fill
  // leaves the image alone. A fill of 0.5 then blends red and green half and half.
  image.SetColor(Engine::Color(0, 0, 1, 1));
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0, 0, 1, 1));
  image.SetFillAmount(0.5f);
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0.5f, 0.5f, 0, 1));
}

TEST_F(ValueDisplaysTest, TimerTextZeroAndEmptyRules) {
  auto& o = NewObject();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& timer = o.AddComponent<Game::UI::TimerText>();
  timer.Format = "{0}";
  timer.EmptyOnZero = true;
  // Some text is put in first, so the empty one expected below must come from the timer.
  text.SetText("x");
  timer.SetTimeLeft(0);
  EXPECT_EQ(text.text(), "");
  EXPECT_FALSE(timer.enabled());
  EXPECT_TRUE(o.ActiveSelf());
  timer.EmptyOnZero = false;
  timer.DeactiveOnZero = true;
  timer.ForceEnglish = true;
  timer.SetTimeLeft(2);
  EXPECT_TRUE(timer.enabled());
  EXPECT_EQ(text.text(), Game::UI::TimerText::FormatTime(2, timer.Type, true, true));
  // 25 steps are 2.5 s against 2 s left; the time must stop at 0 and not go negative.
  for (int i = 0; i < 25; ++i) Step(0.1);
  EXPECT_FALSE(o.ActiveSelf()) << "DeactiveOnZero switches the object off";
  EXPECT_EQ(timer.TimeLeft(), 0.0f);
}

TEST_F(ValueDisplaysTest, ChronometerContinuesFromASetElapsedTime) {
  auto& o = NewObject();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& chrono = o.AddComponent<Game::UI::ChronometerText>();
  chrono.Realtime = true;
  chrono.ForceEnglish = true;
  chrono.SetElapsedTime(90);
  Step(0.2);
  EXPECT_NEAR(chrono.ElapsedTime(), 90.2f, 1e-3);
  // Built from the time the component reports, so float error in 90.2 does not matter here.
  EXPECT_EQ(text.text(), Game::UI::TimerText::FormatTime(chrono.ElapsedTime(), chrono.Type, true, true));

  auto& v = NewObject();
  auto& versionText = v.AddComponent<Engine::UI::Text>();
  versionText.SetText("x");
  v.AddComponent<Game::UI::GameVersionText>();
  EXPECT_EQ(versionText.text(), "") << "no app info: an empty version";
}

}  // namespace
}  // namespace Tarvo::Framework::UI
