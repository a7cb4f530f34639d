/*
 * Checks how the padding component scales and rounds its result on a fixture screen of 1080 by
 * 1920, first with the default factors and then on tiny screens that land exactly on halves.
 */
#include "ui/layout/DynamicLayoutGroupPadding.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::RectTransform;
using Engine::UI::Screen;

using DynamicLayoutGroupPaddingTest = Testing::LayoutComponentTest;

TEST_F(DynamicLayoutGroupPaddingTest, PaddingRoundsHalvesToEven) {
  RectTransform& rt = Element("group", 100, 100);
  auto& group = rt.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
  auto& padding = Add<DynamicLayoutGroupPadding>(rt, [](auto&) {});
  EXPECT_EQ(group.padding(), (Engine::UI::RectOffset{60, 60, 60, 60})) << "round(3000 * 0.1 * 0.2)";
  padding.Filter = RectOffsetF(0.5f, 0, 1, 1);
  DynamicLayoutGroupPadding::UpdateAll();
  // Each side is scaled by its own filter: 60 * 0.5 = 30 on the left, 60 * 0 = 0 on the second
  // side.
  EXPECT_EQ(group.padding(), (Engine::UI::RectOffset{30, 0, 60, 60}));
  // 25 * 0.1 * 1 = 2.5 -> 2; 35 * 0.1 = 3.5 -> 4; a negative filter -2.5 -> -2.
  struct Row {
    int w, h;
    float filter;
    int expected;
  };
  const Row rows[] = {{10, 15, 1, 2}, {20, 15, 1, 4}, {10, 15, -1, -2}, {20, 15, -1, -4}};
  // A factor of 1 leaves (w + h) * 0.1 as the unrounded padding, so the rows choose the half
  // directly.
  padding.ScreenFactor = 1;
  for (const Row& row : rows) {
    Screen::SetSize(row.w, row.h);
    padding.Filter = RectOffsetF(row.filter, 0, 0, 0);
    DynamicLayoutGroupPadding::UpdateAll();
    EXPECT_EQ(group.padding().left, row.expected) << row.w << " + " << row.h;
  }
}

}  // namespace
}  // namespace Tarvo::Framework::UI
