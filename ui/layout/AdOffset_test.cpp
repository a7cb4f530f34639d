#include "ui/layout/AdOffset.h"

#include <gtest/gtest.h>

#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;

class AdOffsetTest : public Testing::UiTest {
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

TEST_F(AdOffsetTest, AdOffsetShiftsEnabledElementsWhileOn) {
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
