/*
 * Tests the direction components on real scene objects from the UI fixture. The mirror and aspect
 * ratio helpers are called directly, while the components are driven by selecting a language,
 * which reaches them through the refreshers registered in SetUp. Where a component should apply
 * its data on being enabled, its object is switched off first, filled in and then switched on.
 * Each scene test goes to Persian and back to English, so both directions are checked on the same
 * objects.
 */
#include "ui/localization/RtlComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "ui/localization/LocalizationRefresh.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Lang = Localization::Language;

class RtlComponentsTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UseLanguages();
    // Needed for Select to reach the components: the tests change the language and expect the
    // refresh to have run when Select returns.
    RegisterLocalizationRefreshers();
  }
};

// The x values are deliberately asymmetric, so a minimum and maximum that failed to trade places
// would show up.
TEST_F(RtlComponentsTest, OtherSideMirrorsAndIsItsOwnInverse) {
  RectTransformData d;
  d.AnchorMin = {0, 0.2f};
  d.AnchorMax = {0.3f, 0.8f};
  d.OffsetMin = {10, 1};
  d.OffsetMax = {-20, 2};
  d.Pivot = {0.25f, 0.4f};
  d.LocalScale = {2, 3, 4};
  const RectTransformData m = RtlTransform::CalcOtherSide(d);
  // 1 - 0.3f is rounded in float, hence the tolerance; the negated offsets and 1 - 0.25 are exact
  // and compared with EXPECT_EQ.
  EXPECT_NEAR(m.AnchorMin.x, 0.7f, 1e-6f);
  EXPECT_EQ(m.AnchorMax.x, 1);
  EXPECT_EQ(m.OffsetMin.x, 20);
  EXPECT_EQ(m.OffsetMax.x, -10);
  EXPECT_EQ(m.Pivot.x, 0.75f);
  // The y values and the scale have to come through untouched.
  EXPECT_EQ(m.AnchorMin.y, 0.2f);
  EXPECT_EQ(m.OffsetMax.y, 2);
  EXPECT_EQ(m.LocalScale, Engine::Vector3(2, 3, 4));
  // The way back rounds a second time, so the anchors are compared with a tolerance again.
  const RectTransformData back = RtlTransform::CalcOtherSide(m);
  EXPECT_NEAR(back.AnchorMin.x, d.AnchorMin.x, 1e-6f);
  EXPECT_NEAR(back.AnchorMax.x, d.AnchorMax.x, 1e-6f);
  EXPECT_EQ(back.OffsetMin, d.OffsetMin);
  EXPECT_EQ(back.Pivot, d.Pivot);
}

TEST_F(RtlComponentsTest, CompatibleScreensByAspectRatio) {
  const std::vector<float> ratios{1.77f, 1.6f};
  const std::vector<float> none;
  struct Row {
    int w, h;
    bool compatible;
  };
  // The ratios are 1.778 (within 0.01 of 1.77), 1.6, 1.5 (too far from 1.6) and 0.5625. The last
  // row shows that a portrait screen does not match the landscape entry for the same shape turned
  // round.
  for (const Row& row : {Row{1920, 1080, true}, Row{1280, 800, true}, Row{1500, 1000, false}, Row{1080, 1920, false}}) {
    Engine::UI::Screen::SetSize(row.w, row.h);
    EXPECT_EQ(RtlTransform::IsCompatibleWithScreen(&ratios), row.compatible) << row.w << "x" << row.h;
  }
  EXPECT_FALSE(RtlTransform::IsCompatibleWithScreen(&none));
  // Goes through RtlRotationScale to cover its forwarding along with the null list.
  EXPECT_FALSE(RtlRotationScale::IsCompatibleWithScreen(nullptr));
}

TEST_F(RtlComponentsTest, LayoutsSliderAndRotationFollowTheDirection) {
  Engine::UI::RectTransform& rt = Element("panel", 10, 10);
  // Switched off so that no component is enabled before its records are filled; otherwise the
  // default records would be applied first.
  rt.gameObject().SetActive(false);
  auto& layout = rt.gameObject().AddComponent<RtlTransform>();
  layout._LtrData.AnchorMin = {0, 0};
  layout._RtlData.AnchorMin = {0.5f, 0};
  auto& spin = rt.gameObject().AddComponent<RtlRotationScale>();
  spin._RtlData.Rotation = Engine::Quaternion::Euler(0, 180, 0);
  spin._LtrData.Rotation = Engine::Quaternion::identity;
  auto& slider = rt.gameObject().AddComponent<Engine::UI::Slider>();
  rt.gameObject().AddComponent<RtlSlider>();
  // Enabling applies the left-to-right records, with no refresh involved yet.
  rt.gameObject().SetActive(true);
  EXPECT_EQ(rt.anchorMin(), Vector2(0, 0));
  EXPECT_EQ(slider.direction(), Engine::UI::Slider::Direction::LeftToRight);

  Select(Lang::Persian);  // runs the localization refresh
  EXPECT_EQ(rt.anchorMin(), Vector2(0.5f, 0));
  EXPECT_TRUE(layout.IsRightToLeft());
  EXPECT_EQ(slider.direction(), Engine::UI::Slider::Direction::RightToLeft);
  EXPECT_NEAR(rt.localEulerAngles().y, 180, 1e-3f);
  EXPECT_EQ(rt.localScale(), Engine::Vector3(1, 1, 1)) << "an unset scale reads as one";

  // Ignoring localization: the layout stays through a change until set by code.
  layout.IgnoreLocalization = true;
  // The flag belongs to one component only: the slider on the same object still follows the
  // language while the layout keeps its Persian anchor.
  Select(Lang::English);
  EXPECT_EQ(rt.anchorMin(), Vector2(0.5f, 0));
  EXPECT_EQ(slider.direction(), Engine::UI::Slider::Direction::LeftToRight);
  // An explicit call applies the record in spite of IgnoreLocalization.
  layout.SetIsRightToLeft(false);
  EXPECT_EQ(rt.anchorMin(), Vector2(0, 0));
}

TEST_F(RtlComponentsTest, ImagesArrangementAndChildOrder) {
  Engine::UI::RectTransform& row = Element("row", 300, 50);
  auto& group = row.gameObject().AddComponent<Engine::UI::HorizontalLayoutGroup>();
  auto& reverse = row.gameObject().AddComponent<RtlReverseArrangement>();
  reverse.ReverseArrangement = true;
  // The component was added to an active object before its field was set, so the new value has to
  // be applied by hand.
  reverse.UpdateLocalization();
  EXPECT_TRUE(group.reverseArrangement()) << "English: as wanted";

  Engine::UI::RectTransform& icon = Element("icon", 10, 10);
  auto& image = icon.gameObject().AddComponent<Engine::UI::Image>();
  auto ltr = std::make_shared<Engine::UI::Sprite>();
  auto rtl = std::make_shared<Engine::UI::Sprite>();
  icon.gameObject().SetActive(false);
  auto& pick = icon.gameObject().AddComponent<RtlImage>();
  pick.Ltr = ltr;
  pick.Rtl = rtl;
  auto& fill = icon.gameObject().AddComponent<RtlImageFill>();
  // A disabled component gets no OnEnable on activation, so the fill values checked after Select
  // can only come from the refresh.
  fill.SetEnabled(false);  // disabled ones are refreshed too
  icon.gameObject().SetActive(true);
  EXPECT_EQ(image.sprite(), ltr);

  std::vector<Engine::Transform*> kids;
  for (const char* name : {"a", "b", "c"}) kids.push_back(&Element(name, 10, 10, &row.gameObject()));
  auto& arrange = row.gameObject().AddComponent<RtlArrange>();
  arrange.OnValidate();  // both lists take the current order a, b, c
  // Only the Persian list is reversed; the English one keeps a, b, c from OnValidate, so each
  // language has its own order to restore.
  arrange.RtlChilds = std::vector<Engine::Ref<Engine::Transform>>{kids[2], kids[1], kids[0]};

  Select(Lang::Persian);
  EXPECT_FALSE(group.reverseArrangement()) << "Persian: the negation";
  EXPECT_EQ(image.sprite(), rtl);
  EXPECT_EQ(image.fillMethod(), Engine::UI::Image::FillMethod::Horizontal);
  // 1 is OriginHorizontal::Right as an int; back in English the expected 0 is Left.
  EXPECT_EQ(image.fillOrigin(), 1);
  EXPECT_EQ(row.gameObject().GetChild(0)->Name(), "c");
  EXPECT_EQ(row.gameObject().GetChild(2)->Name(), "a");

  Select(Lang::English);
  EXPECT_EQ(row.gameObject().GetChild(0)->Name(), "a");
  EXPECT_EQ(image.fillOrigin(), 0);
  arrange.LtrChilds.reset();  // no list for the direction: nothing changes
  Select(Lang::Persian);
  Select(Lang::English);
  // Persian put the children in the order c, b, a, and English then had no list to bring back a,
  // b, c, so c is still first.
  EXPECT_EQ(row.gameObject().GetChild(0)->Name(), "c");
}

}  // namespace
}  // namespace Tarvo::Framework::UI
