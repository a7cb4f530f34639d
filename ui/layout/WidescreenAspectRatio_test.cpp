#include "ui/layout/WidescreenAspectRatio.h"

#include <gtest/gtest.h>

#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;
using Engine::UI::Screen;

using WidescreenAspectRatioTest = Testing::LayoutComponentTest;

TEST_F(WidescreenAspectRatioTest, LeavesWideScreensAloneAndSquashesSquareOnes) {
  struct Row {
    int w, h;
    float scaleY;
  };
  // Full HD and a 1280x800 laptop show wide art as drawn; an old 1024x768
  // tablet gets 1.333 / 1.778 = 0.75 of the panel's height.
  const Row rows[] = {{1920, 1080, 2}, {1280, 800, 2}, {1024, 768, 2 * 0.75f}};
  for (const Row& row : rows) {
    Screen::SetSize(row.w, row.h);
    RectTransform& rt = Element("panel", 10, 10);
    rt.SetLocalScale(Vector3(1, 2, 1));
    rt.gameObject().AddComponent<WidescreenAspectRatio>();
    EXPECT_NEAR(rt.localScale().y, row.scaleY, 1e-5f) << row.w << "x" << row.h;
  }
}

TEST_F(WidescreenAspectRatioTest, EdgeModeDoesNotPullTheEdgesInTwice) {
  Screen::SetSize(1024, 768);
  RectTransform& rt = Element("panel", 10, 10);
  rt.SetOffsetMin(Vector2(0, 0));
  rt.SetOffsetMax(Vector2(0, 100));
  auto& wide = Add<WidescreenAspectRatio>(rt, [](auto& c) { c.UseScale = false; });
  // A quarter of the screen's height comes off, half at the top and half at the bottom.
  const float shift = (768 - 0.75f * 768) * 0.5f;
  EXPECT_FLOAT_EQ(rt.offsetMin().y, shift);
  EXPECT_FLOAT_EQ(rt.offsetMax().y, 100 - shift);
  wide.SetEnabled(false);
  wide.SetEnabled(true);
  EXPECT_FLOAT_EQ(rt.offsetMin().y, shift);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
