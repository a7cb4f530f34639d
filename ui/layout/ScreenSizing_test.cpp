/*
 * Runs three screen-sized components together on one screen, then halves the screen to separate
 * those that follow its size from the one that reacts to its factor alone. A last case leaves out
 * a required target and expects an error, not a crash.
 */
#include "ui/layout/ScreenSizing.h"

#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "ui/layout/DynamicHandleSize.h"
#include "ui/layout/DynamicItemHeight.h"
#include "ui/layout/FixedScreenHeight.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::Screen;

using ScreenSizingTest = Testing::LayoutComponentTest;

TEST_F(ScreenSizingTest, HandleItemAndFixedHeightsFollowTheScreen) {
  RectTransform& sliderRect = Element("slider", 300, 40);
  RectTransform& handle = Element("handle", 10, 10, &sliderRect.gameObject());
  auto& slider = sliderRect.gameObject().AddComponent<Engine::UI::Slider>();
  slider.SetHandleRect(&handle);
  sliderRect.gameObject().AddComponent<DynamicHandleSize>().ScreenHeightFactor = 0.5f;

  RectTransform& item = Element("item", 77, 10);
  RectTransform& holder = Element("holder", 10, 10);
  // The target is assigned in the setup callback; the component added without one near the end
  // logs an error.
  Add<DynamicItemHeight>(holder, [&](auto& c) { c.Target = &item; });

  RectTransform& bar = Element("bar", 50, 10);
  // The default Factor differs from the remembered 0, so the first step already sizes the bar.
  bar.gameObject().AddComponent<FixedScreenHeight>();
  Step();
  EXPECT_EQ(handle.sizeDelta(), Vector2(60, 30));
  EXPECT_EQ(item.sizeDelta(), Vector2(77, 60));
  EXPECT_FLOAT_EQ(bar.sizeDelta().y, 0.05f * 1920);
  Screen::SetSize(540, 960);
  Step();
  EXPECT_EQ(handle.sizeDelta(), Vector2(30, 15)) << "a new screen size is seen";
  EXPECT_EQ(item.sizeDelta(), Vector2(77, 30));
  // Recomputing would give 48 on the 960 pixel screen; the height stays at 96 because Factor did
  // not change.
  EXPECT_FLOAT_EQ(bar.sizeDelta().y, 0.05f * 1920) << "only a new Factor";

  Element("lost", 10, 10).gameObject().AddComponent<DynamicItemHeight>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "DynamicItemHeight on 'lost' needs a RectTransform as Target"));
  Step();  // and does nothing
}

}  // namespace
}  // namespace Tarvo::Framework::UI
