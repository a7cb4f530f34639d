#include <gtest/gtest.h>

#include <vector>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "ui/animation/CircularAnimation.h"
#include "ui/animation/FlashAnimations.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::RectTransform;

class AnimationsTest : public Testing::UiTest {
 protected:
  // A root with n children, the circular animation on it (not yet started).
  CircularAnimation& NewCircle(int n) {
    RectTransform& root = Element("Root", 400, 100);
    for (int i = 0; i < n; ++i) {
      Engine::UI::Testing::NewElement("Child" + std::to_string(i), &root.gameObject())
          .gameObject()
          .AddComponent<Engine::UI::Image>();
    }
    auto& a = root.gameObject().AddComponent<CircularAnimation>();
    a.ValidateRoot();
    return a;
  }
};

TEST_F(AnimationsTest, ThePhaseSpacesChildrenAroundTheCycle) {
  auto& a = NewCircle(3);
  std::vector<std::pair<int, float>> seen;
  a.UpdateChild.Add([&](int i, float p) { seen.emplace_back(i, p); });
  Step(0.5);
  ASSERT_EQ(seen.size(), 3u);
  const float expected[] = {0.5f, 0.8333333f, 0.1666667f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].first, i);
    EXPECT_NEAR(seen[static_cast<std::size_t>(i)].second, expected[i], 1e-4);
  }
  a.Speed = -0.5f;
  a.SetPhase(0.25f);
  Step(1);
  EXPECT_NEAR(a.Phase(), 0.75f, 1e-5) << "a negative speed runs backwards and stays in [0, 1)";
}

TEST_F(AnimationsTest, TheCarouselEntersAndLeavesPastTheEdges) {
  auto& a = NewCircle(4);
  a.Speed = 0;
  auto& carousel = a.gameObject().AddComponent<HorizontalCircularAnimation>();
  Step();
  auto* child0 = RectTransform::Of(*a.Root->gameObject().GetChild(0));
  struct Case {
    float position, min, max;
  } cases[] = {{0, -0.2f, 0.15f}, {1, 1.2f, 1.55f}, {0.5f, 0.5f, 0.85f}, {-3, -0.2f, 0.15f}};
  for (const Case& c : cases) {
    carousel.Ca_UpdateChild(0, c.position);
    EXPECT_NEAR(child0->anchorMin().x, c.min, 1e-5) << c.position;
    EXPECT_NEAR(child0->anchorMax().x, c.max, 1e-5) << c.position;
    EXPECT_FLOAT_EQ(child0->anchorMax().y, 1);
  }

  // A child added after the start is reported but not placed; a destroyed one is skipped.
  std::vector<int> reported;
  a.UpdateChild.Add([&](int i, float) { reported.push_back(i); });
  RectTransform& late = Engine::UI::Testing::NewElement("Late", &a.Root->gameObject());
  const auto lateMin = late.anchorMin();
  Engine::Destroy(*a.Root->gameObject().GetChild(1));
  Step();
  Step();
  EXPECT_EQ(reported.back(), 3) << "four children after one left and one came";
  EXPECT_EQ(late.anchorMin(), lateMin);
}

TEST_F(AnimationsTest, VerticalCarouselAndGradientColouring) {
  auto& a = NewCircle(2);
  a.Speed = 0;
  auto& vertical = a.gameObject().AddComponent<VerticalCircularAnimation>();
  auto& colours = a.gameObject().AddComponent<ColorCircularAnimation>();
  colours.Color = Engine::Gradient({{Engine::Color(0, 0, 0, 1), 0}, {Engine::Color(1, 1, 1, 1), 1}}, {{1, 0}, {1, 1}});
  Step();
  auto* child0 = RectTransform::Of(*a.Root->gameObject().GetChild(0));
  vertical.Ca_UpdateChild(0, 0.5f);
  EXPECT_NEAR(child0->anchorMin().y, 0.5f, 1e-5);
  EXPECT_NEAR(child0->anchorMax().y, 1.2f, 1e-5) << "two children: 1.4 / 2 each";
  EXPECT_FLOAT_EQ(child0->anchorMax().x, 1);
  colours.Ca_UpdateChild(1, 0.25f);
  EXPECT_NEAR(a.Root->gameObject().GetChild(1)->GetComponent<Engine::UI::Image>()->color().r, 0.25f, 1e-3);
}

TEST_F(AnimationsTest, FlashTogglesThenEndsInItsEndState) {
  RectTransform& rt = Element("Flash", 10, 10);
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  rt.gameObject().SetActive(false);
  auto& flash = rt.gameObject().AddComponent<FlashAnimation>();
  flash.Target = &image;
  flash.EndState = true;
  rt.gameObject().SetActive(true);
  EXPECT_FALSE(image.enabled()) << "starts as the opposite of the end state";
  // The times at which the image changed, sampled every 0.01 s.
  std::vector<double> changes;
  bool was = image.enabled();
  for (int frame = 1; frame <= 150; ++frame) {
    Step(0.01);
    if (image.enabled() != was) changes.push_back(frame * 0.01);
    was = image.enabled();
  }
  ASSERT_GE(changes.size(), 8u);
  EXPECT_NEAR(changes.front(), 0.1, 0.015);
  for (std::size_t i = 1; i < changes.size(); ++i) {
    EXPECT_GE(changes[i] - changes[i - 1], 0.095) << "one toggle per interval at most";
    EXPECT_LE(changes[i] - changes[i - 1], 0.115);
  }
  EXPECT_LE(changes.back(), 1.02) << "nothing changes after the duration";
  EXPECT_TRUE(image.enabled()) << "ends in the end state";

  flash.SetEnabled(false);
  flash.FlashOut();
  EXPECT_TRUE(flash.enabled());
  EXPECT_TRUE(image.enabled());
  for (int i = 0; i < 12; ++i) Step(0.1);
  EXPECT_FALSE(image.enabled());
}

TEST_F(AnimationsTest, GlintShowsItsSequenceThenStaysDark) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.0f, 1.0f});  // gaps of 2, then 4 seconds
  RectTransform& rt = Element("Glint", 10, 10);
  auto& image = rt.gameObject().AddComponent<Engine::UI::Image>();
  rt.gameObject().SetActive(false);
  auto& glint = rt.gameObject().AddComponent<Glint>();
  glint.FPS = 20;
  auto texture = std::make_shared<Engine::UI::Texture>(2, 2);
  for (int i = 0; i < 10; ++i) glint.Sprites.push_back(Engine::UI::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}));
  rt.gameObject().SetActive(true);
  // The lit runs as (start, end) in seconds, sampled every 0.01 s.
  std::vector<std::pair<double, double>> runs;
  bool wasLit = false;
  for (int frame = 1; frame <= 800; ++frame) {
    Step(0.01);
    const double t = frame * 0.01;
    if (image.enabled() && !wasLit) runs.emplace_back(t, t);
    if (image.enabled()) runs.back().second = t;
    wasLit = image.enabled();
  }
  // Each sprite's wait may end a frame late; the next start is timed from the
  // sequence's planned length (10 / 20 s) after the start.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0].first, 2.0, 0.02) << "the first gap";
  EXPECT_NEAR(runs[0].second - runs[0].first, 0.5, 0.1) << "ten sprites at 20 a second";
  EXPECT_NEAR(runs[1].first - runs[0].first, 4.5, 0.02) << "then dark for the next gap";
  EXPECT_NEAR(runs[1].second - runs[1].first, 0.5, 0.1);
}

TEST_F(AnimationsTest, FadingCanvasHoldsItsAlphaWhileThePauseLasts) {
  RectTransform& rt = Element("Panel", 10, 10);
  rt.gameObject().SetActive(false);
  auto& group = rt.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& fading = rt.gameObject().AddComponent<Fading>();
  fading.Realtime = true;
  rt.gameObject().AddComponent<FadingCanvas>();
  rt.gameObject().SetActive(true);
  fading.SetAlpha(0.25f);
  Step();
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  Global::IsGamePaused = true;
  fading.SetAlpha(0.75f);
  Step();
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  Global::IsGamePaused = false;
  Step();
  EXPECT_FLOAT_EQ(group.alpha(), 0.75f);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
