/*
 * Covers two components that move a rectangle. The first group drives InOutTransform through a
 * real fader and checks blending, mirroring and the exact end of a slide. The second drives
 * RectTransformShake in small time steps and checks its swing phases, priorities, pause handling
 * and the restoring of the saved state. Both compare rectangle values after known amounts of time.
 */
#include "ui/animation/InOutTransform.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "ui/animation/RectTransformShake.h"
#include "ui/localization/LocalizationRefresh.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Lang = Localization::Language;

// Builds a panel whose anchors move from 0..0.2 (in) to 0.6..1 (out), with fades of one second, so
// expected positions follow directly from the alpha.
class InOutTransformTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UseLanguages();
    RegisterLocalizationRefreshers();
    rt = &Element("panel", 100, 100);
    // Inactive while the components are added and filled in, so enabling happens below with both
    // layouts complete.
    rt->gameObject().SetActive(false);
    fader = &rt->gameObject().AddComponent<Fading>();
    fader->StartValue = 0;
    fader->FadeInTime = 1;
    fader->FadeOutTime = 1;
    io = &rt->gameObject().AddComponent<InOutTransform>();
    io->_InData.AnchorMin = {0, 0};
    io->_InData.AnchorMax = {0.2f, 1};
    io->_InData.OffsetMin = {10, 0};
    io->_InData.OffsetMax = {-10, 0};
    io->_InData.Pivot = {0, 0.5f};
    io->_InData.LocalScale = {1, 1, 1};
    // Copied first, so the two layouts differ just in the fields set below.
    io->_OutData = io->_InData;
    io->_OutData.AnchorMin = {0.6f, 0};
    io->_OutData.AnchorMax = {1, 1};
    io->_OutData.Pivot = {1, 0.5f};
    io->_OutData.LocalScale = {3, 3, 3};  // never applied
    rt->gameObject().SetActive(true);
  }
  Engine::UI::RectTransform* rt = nullptr;
  Fading* fader = nullptr;
  InOutTransform* io = nullptr;
};

TEST_F(InOutTransformTest, BlendsByTheFaderAlphaWithoutScale) {
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0)) << "enabled at alpha 0: the in layout";
  fader->Reset(0.5f);
  io->UpdateTransform();
  // Halfway between 0 and 0.6; the maximum lies halfway between 0.2 and 1.
  EXPECT_NEAR(rt->anchorMin().x, 0.3f, 1e-6f);
  EXPECT_NEAR(rt->anchorMax().x, 0.6f, 1e-6f);
  EXPECT_NEAR(rt->pivot().x, 0.5f, 1e-6f);
  EXPECT_EQ(rt->localScale(), Vector3(1, 1, 1));
  // Alphas beyond the range must clamp to the end layouts and not extrapolate.
  io->UpdateTransform(-3);
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
  io->UpdateTransform(7);
  EXPECT_EQ(rt->anchorMin(), Vector2(0.6f, 0));
}

TEST_F(InOutTransformTest, MirrorsInRightToLeftLanguagesWhenAsked) {
  fader->Reset(0.5f);
  io->Rtl = true;
  io->UpdateTransform();
  EXPECT_NEAR(rt->anchorMin().x, 0.3f, 1e-6f) << "English: as stored";
  Select(Lang::Persian);  // the refresh re-applies at the current alpha, mirrored
  // Mirroring swaps the sides: the plain span 0.3..0.6 becomes 0.4..0.7.
  EXPECT_NEAR(rt->anchorMin().x, 1 - 0.6f, 1e-6f);
  EXPECT_NEAR(rt->anchorMax().x, 1 - 0.3f, 1e-6f);
  EXPECT_NEAR(rt->pivot().x, 0.5f, 1e-6f);
  // The left offset now comes from the right one, -10 with its sign turned, so it is 10 again.
  EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4f);
}

TEST_F(InOutTransformTest, OutNowThenInSlidesOverTheFadeInTime) {
  io->OutNow();
  EXPECT_EQ(rt->anchorMin(), Vector2(0.6f, 0));
  io->In();
  // Half of the one-second fade gives alpha 0.5, hence x = 0.3; the tolerance allows for the
  // fader's stepping.
  Step(0.5);
  EXPECT_NEAR(rt->anchorMin().x, 0.3f, 0.02f);
  Step(0.6);
  // The step before goes past the end of the fade; this one leaves room for the extra application
  // after it.
  Step(0.1);
  EXPECT_EQ(rt->anchorMin(), Vector2(0, 0)) << "exactly at the in layout after the fade";
}

// Holds a button with a shake in scaled time, and reads the movement from the left offset.
class ShakeTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    rt = &Element("button", 100, 100);
    rt->SetAnchoredPosition({5, 5});
    shake = &rt->gameObject().AddComponent<RectTransformShake>();
    shake->RealTime = false;
  }
  void TearDown() override {
    // The flag is global, so it is cleared here to keep a paused test from freezing the ones after
    // it.
    Global::IsGamePaused = false;
    UiTest::TearDown();
  }
  // Makes a purely horizontal shake. With a single offset in the list, each cycle swings by the
  // same dx.
  static std::shared_ptr<RectTransformShake::ShakeParams> Params(float dx, int priority = 0) {
    auto p = std::make_shared<RectTransformShake::ShakeParams>();
    p->Priority = priority;
    p->Roll = 0;
    p->DeltaOffsets = std::vector<Vector2>{{dx, 0}};
    // Both keys have value 1, so the weight stays at 1 and the offsets can be compared with dx
    // directly.
    p->Intensity = Engine::AnimationCurve(std::vector<Engine::Keyframe>{{0, 1, 0, 0}, {1, 1, 0, 0}});
    return p;
  }
  float X() const { return rt->offsetMin().x; }
  Engine::UI::RectTransform* rt = nullptr;
  RectTransformShake* shake = nullptr;
};

TEST_F(ShakeTest, ParametersAreValidatedInPlace) {
  RectTransformShake::ShakeParams p;
  p.Duration = 0;
  // Duration is raised from 0 to 0.1 first, and Frequency is then cut from 5 to that new duration.
  p.Frequency = 5;
  p.Roll = -1;
  p.DeltaOffsets.reset();
  p.DeltaScales = std::vector<Vector3>{};
  // A single key at time 0 must gain a second one at time 1 with value 0, so the curve fades out.
  p.Intensity = Engine::AnimationCurve(std::vector<Engine::Keyframe>{{0, 1, 0, 0}});
  p.Validate();
  EXPECT_FLOAT_EQ(p.Duration, 0.1f);
  EXPECT_FLOAT_EQ(p.Frequency, 0.1f);
  EXPECT_EQ(p.Roll, 0);
  ASSERT_EQ(p.DeltaOffsets->size(), 1u);
  ASSERT_EQ(p.DeltaScales->size(), 1u);
  ASSERT_EQ(p.Intensity.length(), 2);
  EXPECT_EQ(p.Intensity.keys()[1].time, 1);
  EXPECT_EQ(p.Intensity.keys()[1].value, 0);
  EXPECT_EQ(p.Intensity.keys()[1].inTangent, 0);
  // Below the lower bound this time, so it rises to 0.02.
  p.Frequency = 0.001f;
  p.Validate();
  EXPECT_FLOAT_EQ(p.Frequency, 0.02f);
  const auto copy = p.Clone();
  copy->DeltaOffsets->push_back({1, 1});
  EXPECT_EQ(p.DeltaOffsets->size(), 1u) << "a deep copy";
}

// Frequency 0.1: +delta after 0.025 s, through rest to -delta after 0.05 s more,
// back to rest after 0.025 s more; then the next cycle.
TEST_F(ShakeTest, SwingPhasesAndRestore) {
  const float x0 = X();
  shake->Shake(Params(10));
  Step(0.01);  // the first phase begins
  // Sampled every 0.025 s: the end of the first quarter, the middle and end of the half swing
  // back, the return to rest, and the first quarter of the next cycle.
  const float expected[] = {x0 + 10, x0, x0 - 10, x0, x0 + 10};
  for (float want : expected) {
    Step(0.025);
    EXPECT_NEAR(X(), want, 0.05f);
  }
  // Both offsets get the same delta, so the width of 100 is kept.
  EXPECT_NEAR(rt->offsetMax().x - rt->offsetMin().x, 100, 1e-3f) << "moves without changing size";
  Step(1.0);
  EXPECT_FLOAT_EQ(X(), x0) << "restored when the duration is over";
  EXPECT_FALSE(shake->enabled());
  EXPECT_EQ(shake->Params(), nullptr);
}

TEST_F(ShakeTest, PriorityDecidesAndTheFirstSavedStateIsRestored) {
  const float x0 = X();
  shake->Shake(Params(10, 2));
  Step(0.01);
  Step(0.025);
  const auto low = Params(50, 1);
  shake->Shake(low);
  EXPECT_NE(shake->Params(), low) << "lower priority: ignored";
  // Equal priority is enough to replace a running shake.
  const auto same = Params(20, 2);
  shake->Shake(same);
  EXPECT_EQ(shake->Params(), same);
  Step(0.01);
  Step(0.025);
  EXPECT_NEAR(X(), x0 + 20, 0.05f) << "continues towards the new deltas";
  shake->ForceStop();
  // The second shake began while the button was displaced; saving again at that point would have
  // made the displaced place the one restored.
  EXPECT_FLOAT_EQ(X(), x0) << "the state saved before the first shake";
  EXPECT_FALSE(shake->enabled());
}

TEST_F(ShakeTest, FrozenWhilePaused) {
  // In real time the duration runs on during the pause, so it is already over when the pause ends.
  shake->RealTime = true;
  const float x0 = X();
  shake->Shake(Params(10));
  Step(0.01);
  Step(0.025);
  const float held = X();
  EXPECT_NE(held, x0);
  Global::IsGamePaused = true;
  Step(0.025);
  // An update that did not check the pause first would restore the button here.
  Step(2.0);  // the real-time duration passes meanwhile
  EXPECT_FLOAT_EQ(X(), held) << "stays where it is";
  Global::IsGamePaused = false;
  Step(0.01);
  EXPECT_FLOAT_EQ(X(), x0) << "ends at the first unpaused frame";
}

TEST_F(ShakeTest, ShakerPassesItsOwnParameters) {
  auto& shaker = rt->gameObject().AddComponent<RectTransformShaker>();
  shaker.RectShake = shake;
  shaker.Params = Params(3);
  shaker.Shake();
  EXPECT_EQ(shake->Params(), shaker.Params);
  shake->Shake(nullptr);
  EXPECT_EQ(shake->Params(), nullptr) << "a null shake only clears the parameters";
}

}  // namespace
}  // namespace Tarvo::Framework::UI
