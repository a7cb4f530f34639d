#include "ui/layout/ScreenSizing.h"

#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "ui/layout/SequentialLayoutGroup.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;
using Engine::UI::Screen;

class ScreenSizingTest : public Testing::UiTest {
 protected:
  void TearDown() override {
    AdOffset::ResetForTests();
    UiTest::TearDown();
  }
  // Adds T to a fresh element while the object is off, so fields set before it goes on.
  template <class T, class Setup>
  T& Add(RectTransform& rt, Setup setup) {
    rt.gameObject().SetActive(false);
    T& c = rt.gameObject().AddComponent<T>();
    setup(c);
    rt.gameObject().SetActive(true);
    return c;
  }
};

TEST_F(ScreenSizingTest, PaddingRoundsHalvesToEven) {
  RectTransform& rt = Element("group", 100, 100);
  auto& group = rt.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
  auto& padding = Add<DynamicLayoutGroupPadding>(rt, [](auto&) {});
  EXPECT_EQ(group.padding(), (Engine::UI::RectOffset{60, 60, 60, 60})) << "round(3000 * 0.1 * 0.2)";
  padding.Filter = RectOffsetF(0.5f, 0, 1, 1);
  DynamicLayoutGroupPadding::UpdateAll();
  EXPECT_EQ(group.padding(), (Engine::UI::RectOffset{30, 0, 60, 60}));
  // 25 * 0.1 * 1 = 2.5 -> 2; 35 * 0.1 = 3.5 -> 4; a negative filter -2.5 -> -2.
  struct Row {
    int w, h;
    float filter;
    int expected;
  };
  const Row rows[] = {{10, 15, 1, 2}, {20, 15, 1, 4}, {10, 15, -1, -2}, {20, 15, -1, -4}};
  padding.ScreenFactor = 1;
  for (const Row& row : rows) {
    Screen::SetSize(row.w, row.h);
    padding.Filter = RectOffsetF(row.filter, 0, 0, 0);
    DynamicLayoutGroupPadding::UpdateAll();
    EXPECT_EQ(group.padding().left, row.expected) << row.w << " + " << row.h;
  }
}

TEST_F(ScreenSizingTest, SpacingByKindOfGroup) {
  RectTransform& grid = Element("grid", 100, 100);
  auto& g = grid.gameObject().AddComponent<Engine::UI::GridLayoutGroup>();
  Add<DynamicLayoutGroupSpace>(grid, [](auto&) {});
  EXPECT_EQ(g.spacing(), Vector2(60, 60));

  RectTransform& row = Element("row", 100, 100);
  auto& h = row.gameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
  auto& space = Add<DynamicLayoutGroupSpace>(row, [](auto&) {});
  EXPECT_FLOAT_EQ(h.spacing(), 60);
  space.ScreenHeightFactor = 0;  // picked up by the next step
  Step();
  EXPECT_FLOAT_EQ(h.spacing(), 0.2f * 1080 * 0.1f);

  RectTransform& list = Element("list", 100, 100);
  auto& sequential = list.gameObject().AddComponent<SequentialLayoutGroup>();
  Add<DynamicLayoutGroupSpace>(list, [](auto& c) { c.ScreenWidthFactor = 0; });
  EXPECT_FLOAT_EQ(sequential.Spacing, 0.2f * 1920 * 0.1f);
}

TEST_F(ScreenSizingTest, PreferredSizeFollowsTheScreenOnlyForSetFactors) {
  RectTransform& rt = Element("box", 100, 100);
  auto& element = rt.gameObject().AddComponent<Engine::UI::LayoutElement>();
  auto& size = Add<DynamicPreferredSize>(rt, [](auto&) {});
  EXPECT_FLOAT_EQ(element.preferredWidth(), -1) << "both factors 0: nothing";
  size.ScreenWidthFactor = 0.5f;
  Step();
  EXPECT_FLOAT_EQ(element.preferredWidth(), 540);
  EXPECT_FLOAT_EQ(element.minWidth(), 540);
  EXPECT_FLOAT_EQ(element.preferredHeight(), -1);
  Screen::SetSize(2000, 1000);
  Step();
  EXPECT_FLOAT_EQ(element.preferredWidth(), 540) << "the step compares only factors";
  DynamicPreferredSize::UpdateAll();
  EXPECT_FLOAT_EQ(element.preferredWidth(), 1000);
}

TEST_F(ScreenSizingTest, HandleItemAndFixedHeightsFollowTheScreen) {
  RectTransform& sliderRect = Element("slider", 300, 40);
  RectTransform& handle = Element("handle", 10, 10, &sliderRect.gameObject());
  auto& slider = sliderRect.gameObject().AddComponent<Engine::UI::Slider>();
  slider.SetHandleRect(&handle);
  sliderRect.gameObject().AddComponent<DynamicHandleSize>().ScreenHeightFactor = 0.5f;

  RectTransform& item = Element("item", 77, 10);
  RectTransform& holder = Element("holder", 10, 10);
  Add<DynamicItemHeight>(holder, [&](auto& c) { c.Target = &item; });

  RectTransform& bar = Element("bar", 50, 10);
  bar.gameObject().AddComponent<FixedScreenHeight>();
  Step();
  EXPECT_EQ(handle.sizeDelta(), Vector2(60, 30));
  EXPECT_EQ(item.sizeDelta(), Vector2(77, 60));
  EXPECT_FLOAT_EQ(bar.sizeDelta().y, 0.05f * 1920);
  Screen::SetSize(540, 960);
  Step();
  EXPECT_EQ(handle.sizeDelta(), Vector2(30, 15)) << "a new screen size is seen";
  EXPECT_EQ(item.sizeDelta(), Vector2(77, 30));
  EXPECT_FLOAT_EQ(bar.sizeDelta().y, 0.05f * 1920) << "only a new Factor";

  Element("lost", 10, 10).gameObject().AddComponent<DynamicItemHeight>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "DynamicItemHeight on 'lost' needs a RectTransform as Target"));
  Step();  // and does nothing
}

TEST_F(ScreenSizingTest, WidescreenCorrectionOnlyOffSixteenByNineAndTen) {
  struct Row {
    int w, h;
    float scaleY;
  };
  const Row rows[] = {{1920, 1080, 2}, {1280, 800, 2}, {1024, 768, 2 * 0.75f}};
  for (const Row& row : rows) {
    Screen::SetSize(row.w, row.h);
    RectTransform& rt = Element("panel", 10, 10);
    rt.SetLocalScale(Vector3(1, 2, 1));
    rt.gameObject().AddComponent<WidescreenAspectRatio>();
    EXPECT_NEAR(rt.localScale().y, row.scaleY, 1e-5f) << row.w << "x" << row.h;
  }
  // Offsets instead of scale; enabling again starts from the first values.
  Screen::SetSize(1024, 768);
  RectTransform& rt = Element("panel", 10, 10);
  rt.SetOffsetMin(Vector2(0, 0));
  rt.SetOffsetMax(Vector2(0, 100));
  auto& wide = Add<WidescreenAspectRatio>(rt, [](auto& c) { c.UseScale = false; });
  const float shift = (768 - 0.75f * 768) * 0.5f;
  EXPECT_FLOAT_EQ(rt.offsetMin().y, shift);
  EXPECT_FLOAT_EQ(rt.offsetMax().y, 100 - shift);
  wide.SetEnabled(false);
  wide.SetEnabled(true);
  EXPECT_FLOAT_EQ(rt.offsetMin().y, shift);
}

TEST_F(ScreenSizingTest, AdOffsetShiftsEnabledElementsWhileOn) {
  RectTransform& banner = Element("banner", 10, 10);
  banner.SetAnchorMin(Vector2(0, 0));
  banner.SetAnchorMax(Vector2(1, 1));
  banner.gameObject().AddComponent<AdOffset>();
  RectTransform& off = Element("off", 10, 10);
  off.SetAnchorMin(Vector2(0, 0.5f));
  off.gameObject().AddComponent<AdOffset>().SetEnabled(false);
  AdOffset::SetIsEnable(true);
  EXPECT_NEAR(banner.anchorMin().y, 0.08f, 1e-6f);
  EXPECT_EQ(banner.anchorMax(), Vector2(1, 1));
  EXPECT_EQ(off.anchorMin(), Vector2(0, 0.5f)) << "disabled: left alone";
  AdOffset::SetIsEnable(false);
  EXPECT_EQ(banner.anchorMin(), Vector2(0, 0));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
