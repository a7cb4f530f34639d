/*
 * Follows one layout element through an unset factor, a factor change and a screen resize, to show
 * which of these the component reacts to by itself.
 */
#include "ui/layout/DynamicPreferredSize.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::RectTransform;
using Engine::UI::Screen;

using DynamicPreferredSizeTest = Testing::LayoutComponentTest;

TEST_F(DynamicPreferredSizeTest, PreferredSizeFollowsTheScreenOnlyForSetFactors) {
  RectTransform& rt = Element("box", 100, 100);
  auto& element = rt.gameObject().AddComponent<Engine::UI::LayoutElement>();
  auto& size = Add<DynamicPreferredSize>(rt, [](auto&) {});
  // -1 is the element's untouched value, which a zero factor must leave in place.
  EXPECT_FLOAT_EQ(element.preferredWidth(), -1) << "both factors 0: nothing";
  size.ScreenWidthFactor = 0.5f;
  Step();
  EXPECT_FLOAT_EQ(element.preferredWidth(), 540);
  EXPECT_FLOAT_EQ(element.minWidth(), 540);
  // The height factor is still 0, so only the width was written.
  EXPECT_FLOAT_EQ(element.preferredHeight(), -1);
  Screen::SetSize(2000, 1000);
  Step();
  EXPECT_FLOAT_EQ(element.preferredWidth(), 540) << "the step compares only factors";
  DynamicPreferredSize::UpdateAll();
  // UpdateAll skips the factor comparison: 0.5 * 2000 = 1000.
  EXPECT_FLOAT_EQ(element.preferredWidth(), 1000);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
