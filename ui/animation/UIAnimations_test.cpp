/*
 * Drives the four animations directly through Evaluate, with no frame loop, and checks what
 * reaches the element. They share one linear curve, so the value applied is the time plus Offset.
 * The order of adding components matters, since an animation looks for its target when it is
 * created.
 */
#include "ui/animation/UIAnimations.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {
namespace {

class UIAnimationsTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Called before and after each test, so static canvas state does not carry over.
    Engine::UI::CanvasUpdate::ResetAll();
    object = Engine::SceneObject::Create("Element");
    object->AddComponent<Engine::UI::RectTransform>();
  }
  void TearDown() override {
    Engine::UI::CanvasUpdate::ResetAll();
    EngineFixture::TearDown();
  }
  template <class A>
  A& Add() {
    A& a = object->AddComponent<A>();
    // Within 0 to 1 this curve returns the time itself.
    a.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    return a;
  }
  Engine::Ref<Engine::SceneObject> object;
};

TEST_F(UIAnimationsTest, ColorChannelsFollowTheSelector) {
  auto& image = object->AddComponent<Engine::UI::Image>();
  auto& anim = Add<ColorAnimation>();
  anim.Evaluate(0.0f);
  EXPECT_EQ(image.color(), Engine::Color(1, 1, 1, 0)) << "default A: transparent white";
  anim.Component = ComponentAnimation::ColorAnimationComponent::RGBA;
  anim.Evaluate(0.5f);
  EXPECT_EQ(image.color(), Engine::Color(0.5f, 0.5f, 0.5f, 0.5f)) << "a changed selector applies at once";
  anim.Component = ComponentAnimation::ColorAnimationComponent::GB;
  anim.Evaluate(1.0f);
  // Red and alpha keep 0.5 from the step before, which shows that unselected channels are
  // preserved.
  EXPECT_EQ(image.color(), Engine::Color(0.5f, 1, 1, 0.5f));
}

TEST_F(UIAnimationsTest, BlendClampsToItsEnds) {
  auto& image = object->AddComponent<Engine::UI::Image>();
  auto& anim = Add<ColorBlendAnimation>();
  anim.ColorStart = Engine::Color(1, 0, 0, 1);
  anim.ColorEnd = Engine::Color(0, 0, 1, 1);
  anim.Offset = 0.5f;  // the value is the curve's plus Offset
  // 1 + 0.5 = 1.5 is clamped to 1; below, 1 - 2 = -1 is clamped to 0.
  anim.Evaluate(1.0f);
  EXPECT_EQ(image.color(), anim.ColorEnd);
  anim.Offset = -2.0f;
  anim.Evaluate(1.0f);
  EXPECT_EQ(image.color(), anim.ColorStart);
}

TEST_F(UIAnimationsTest, RectCoordinatePairs) {
  auto* rt = Engine::UI::RectTransform::Of(*object);
  auto& anim = Add<RectTransformAnimation>();
  anim.Component = RectTransformAnimation::RectTransformAnimationComponent::AnchorX;
  anim.Delta = 0.25f;
  anim.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.5f);
  EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.75f);
  anim.Component = RectTransformAnimation::RectTransformAnimationComponent::OffsetX;
  // 1 from the curve plus 19 puts both offsets at 20; Delta is still 0.25 and must not show up.
  anim.Offset = 19.0f;
  anim.Evaluate(1.0f);
  EXPECT_FLOAT_EQ(rt->offsetMin().x, 20.0f);
  EXPECT_FLOAT_EQ(rt->offsetMax().x, 20.0f);
}

TEST_F(UIAnimationsTest, MissingTargetsApplyNothing) {
  auto& alpha = Add<CanvasAlphaAnimation>();
  alpha.Evaluate(0.5f);  // no canvas group: nothing, no crash
  auto& rect = Add<RectTransformAnimation>();
  // SetUp gave the object a RectTransform that Awake has found, so it is cleared by hand.
  rect.Target = nullptr;
  rect.Evaluate(0.5f);
  rect.Evaluate(0.7f);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 2) << "logged at every evaluation";
  auto& group = object->AddComponent<Engine::UI::CanvasGroup>();
  // The group was added after the animation's Awake, so it has to be handed over.
  alpha.SetTarget(object.Get());
  alpha.Evaluate(0.25f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
