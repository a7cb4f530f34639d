/*
 * Runs the spacing component against a grid, a row and a sequential group on the 1080 by 1920
 * fixture screen, checking which screen sides count for each.
 */
#include "ui/layout/DynamicLayoutGroupSpace.h"

#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/layout/SequentialLayoutGroup.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;

using DynamicLayoutGroupSpaceTest = Testing::LayoutComponentTest;

TEST_F(DynamicLayoutGroupSpaceTest, SpacingByKindOfGroup) {
  RectTransform& grid = Element("grid", 100, 100);
  auto& g = grid.gameObject().AddComponent<Engine::UI::GridLayoutGroup>();
  Add<DynamicLayoutGroupSpace>(grid, [](auto&) {});
  // (1080 + 1920) * 0.1 * 0.2 = 60, on both axes because both side factors are 1.
  EXPECT_EQ(g.spacing(), Vector2(60, 60));

  RectTransform& row = Element("row", 100, 100);
  auto& h = row.gameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
  auto& space = Add<DynamicLayoutGroupSpace>(row, [](auto&) {});
  EXPECT_FLOAT_EQ(h.spacing(), 60);
  space.ScreenHeightFactor = 0;  // picked up by the next step
  Step();
  // With the height factor at 0 the width remains: 21.6.
  EXPECT_FLOAT_EQ(h.spacing(), 0.2f * 1080 * 0.1f);

  RectTransform& list = Element("list", 100, 100);
  auto& sequential = list.gameObject().AddComponent<SequentialLayoutGroup>();
  // The width factor is already 0 when the first spacing is checked, so the height alone gives
  // 38.4 without a step.
  Add<DynamicLayoutGroupSpace>(list, [](auto& c) { c.ScreenWidthFactor = 0; });
  EXPECT_FLOAT_EQ(sequential.Spacing, 0.2f * 1920 * 0.1f);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
