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
  // 1920x1080 and 1280x800 stay as laid out; 1024x768 keeps (4/3) / (16/9) = 0.75
  // of the height.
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
  // Each edge moves in by an eighth of the screen's height.
  const float shift = (768 - 0.75f * 768) * 0.5f;
  EXPECT_FLOAT_EQ(rt.offsetMin().y, shift);
  EXPECT_FLOAT_EQ(rt.offsetMax().y, 100 - shift);
  wide.SetEnabled(false);
  wide.SetEnabled(true);
  EXPECT_FLOAT_EQ(rt.offsetMin().y, shift);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
