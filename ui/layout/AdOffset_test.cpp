/*
 * Checks that the class-wide switch moves enabled elements, leaves disabled ones alone and
 * restores the anchors when turned off.
 */
#include "ui/layout/AdOffset.h"

#include <gtest/gtest.h>

#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;

class AdOffsetTest : public Testing::LayoutComponentTest {
 protected:
  void TearDown() override {
    // The switch is static, so a test that left it on would affect the next one.
    AdOffset::ResetForTests();
    LayoutComponentTest::TearDown();
  }
};

TEST_F(AdOffsetTest, AdOffsetShiftsEnabledElementsWhileOn) {
  RectTransform& banner = Element("banner", 10, 10);
  // Anchors are set before AddComponent, because Awake saves what it finds.
  banner.SetAnchorMin(Vector2(0, 0));
  banner.SetAnchorMax(Vector2(1, 1));
  banner.gameObject().AddComponent<AdOffset>();
  RectTransform& off = Element("off", 10, 10);
  off.SetAnchorMin(Vector2(0, 0.5f));
  off.gameObject().AddComponent<AdOffset>().SetEnabled(false);
  AdOffset::SetIsEnable(true);
  EXPECT_NEAR(banner.anchorMin().y, 0.08f, 1e-6f);
  // AnchorMax is false by default, so the upper anchors stay.
  EXPECT_EQ(banner.anchorMax(), Vector2(1, 1));
  EXPECT_EQ(off.anchorMin(), Vector2(0, 0.5f)) << "disabled: left alone";
  AdOffset::SetIsEnable(false);
  EXPECT_EQ(banner.anchorMin(), Vector2(0, 0));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
