#include "ui/pages/TimeTexts.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

class TimeTextsTest : public Testing::MenuFixture {
 protected:
  Engine::SceneObject& NewObject() {
    auto o = Engine::SceneObject::Create("Element");
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(TimeTextsTest, TimerTextZeroAndEmptyRules) {
  auto& o = NewObject();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& timer = o.AddComponent<Game::UI::TimerText>();
  timer.Format = "{0}";
  timer.EmptyOnZero = true;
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
  for (int i = 0; i < 25; ++i) Step(0.1);
  EXPECT_FALSE(o.ActiveSelf()) << "DeactiveOnZero switches the object off";
  EXPECT_EQ(timer.TimeLeft(), 0.0f);
}

TEST_F(TimeTextsTest, ChronometerContinuesFromASetElapsedTime) {
  auto& o = NewObject();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& chrono = o.AddComponent<Game::UI::ChronometerText>();
  chrono.Realtime = true;
  chrono.ForceEnglish = true;
  chrono.SetElapsedTime(90);
  Step(0.2);
  EXPECT_NEAR(chrono.ElapsedTime(), 90.2f, 1e-3);
  EXPECT_EQ(text.text(), Game::UI::TimerText::FormatTime(chrono.ElapsedTime(), chrono.Type, true, true));

  auto& v = NewObject();
  auto& versionText = v.AddComponent<Engine::UI::Text>();
  versionText.SetText("x");
  v.AddComponent<Game::UI::GameVersionText>();
  EXPECT_EQ(versionText.text(), "") << "no app info: an empty version";
}

}  // namespace
}  // namespace Tarvo::Framework::UI
