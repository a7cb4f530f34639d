/*
 * Exercises the rig pool, the button block and the cases where a piece is missing, with stepped
 * time and templates registered in code. Each template carries a PointedAnimation, which records
 * its target and moves nothing, so the tests can tell where a rig was pointed and when it came
 * back. NewManager and NewButton build the two sides. A Step must come between NewButton and the
 * first Press, because Start is what finds the button and adds the click listener.
 */
#include "game/pages/MenuAnimations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreReset.h"
#include "core/animation/ComponentAnimation.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using AnimType = MenuAnimationManager::AnimType;

// A one-second animation (no curve) that remembers where it was pointed.
class PointedAnimation : public Tarvo::Framework::ComponentAnimation {
 public:
  Engine::SceneObject* target = nullptr;
  void SetTarget(Engine::SceneObject* t) override { target = t; }

 protected:
  EvaluateFunction GetEvaluateFunction() override {
    // Does nothing on purpose: only how long the animation plays matters here.
    return [](float) {};
  }
};

class MenuAnimationsTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Tarvo::Framework::ResetCoreServicesForTests();
    // The manager reference is static and outlives a test, so it is cleared both before and after
    // each one.
    MenuAnimationManager::ResetForTests();
    // Some tests step 5 s at once; the high maximum lets such a frame count in full.
    Engine::Time::SetMaximumDeltaTime(100.0f);
    Engine::Templates::Register("ClickRig", [](Engine::SceneObject& root) {
      root.AddComponent<PointedAnimation>();
      root.AddComponent<MenuAnimator>();
    });
    Engine::Templates::Register("HideRig", [](Engine::SceneObject& root) {
      root.AddComponent<PointedAnimation>();
      root.AddComponent<MenuAnimator>();
      // Active false makes the rig hide its target when it finishes.
      root.AddComponent<MenuAnimatorEndState>().Active = false;
    });
    Engine::Templates::Register("StoppedRig", [](Engine::SceneObject& root) {
      // A disabled animation does not start playing, so the rig has nothing to wait for.
      root.AddComponent<PointedAnimation>().SetEnabled(false);
      root.AddComponent<MenuAnimator>();
    });
    // Without a MenuAnimator, GetFree rejects the built copy.
    Engine::Templates::Register("NoRig", [](Engine::SceneObject& root) { root.AddComponent<PointedAnimation>(); });
  }
  void TearDown() override {
    MenuAnimationManager::ResetForTests();
    EngineFixture::TearDown();
  }

  MenuAnimationManager& NewManager(std::vector<std::pair<AnimType, std::string>> defines) {
    managerObject = Engine::SceneObject::Create("MenuAnimations");
    MenuAnimationManager& manager = managerObject->AddComponent<MenuAnimationManager>();
    for (auto& [type, prefab] : defines) manager.Defines.push_back({type, prefab, {}});
    return manager;
  }
  ButtonClickAnimation& NewButton(const std::string& name, bool interactable = true) {
    auto object = Engine::SceneObject::Create(name);
    // Kept inactive until Interactable is set, since both OnEnable and Start read it.
    object->SetActive(false);
    object->AddComponent<Engine::UI::RectTransform>();
    object->AddComponent<Engine::UI::Button>();
    ButtonClickAnimation& click = object->AddComponent<ButtonClickAnimation>();
    click.Interactable = interactable;
    object->SetActive(true);
    return click;
  }
  static void Press(ButtonClickAnimation& click) { click.Button()->OnSubmit(); }
  static bool Usable(ButtonClickAnimation& click) { return click.Button()->interactable(); }

  Engine::Ref<Engine::SceneObject> managerObject;
};

TEST_F(MenuAnimationsTest, ConcurrentPressesGetTheirOwnRigsAndAFinishedRigIsReused) {
  MenuAnimationManager& manager = NewManager({{AnimType::PageIn, "HideRig"}, {AnimType::ButtonClick, "ClickRig"}});
  ButtonClickAnimation& a = NewButton("A");
  ButtonClickAnimation& b = NewButton("B");
  Step();
  EXPECT_FALSE(MenuAnimationManager::IsAnimating());

  Press(a);
  Step(0.2);
  // Pressed 0.2 s into a's animation: the first rig is still active, so the pool has to build a
  // second.
  Press(b);
  // A reference to the live list, so the size check after the last press would see it grow.
  const auto& rigs = manager.Defines[1]._List;
  ASSERT_EQ(rigs.size(), 2u);
  EXPECT_TRUE(manager.Defines[0]._List.empty()) << "only the click entry is used";
  EXPECT_EQ(rigs[0]->Target(), &a.gameObject());
  EXPECT_EQ(rigs[1]->Target(), &b.gameObject());
  EXPECT_EQ(rigs[0]->GetComponent<PointedAnimation>()->target, &a.gameObject());
  EXPECT_EQ(rigs[0]->gameObject().Parent(), &manager.gameObject()) << "rigs live under the manager";
  EXPECT_TRUE(MenuAnimationManager::IsAnimating());

  Step(0.9);  // a's rig has run its second
  // One more frame for the rig's Update to find its animation stopped. By now a's rig has run 1.11
  // s and b's 0.91 s, so only the first is back.
  Step(0.01);
  EXPECT_FALSE(rigs[0]->gameObject().ActiveSelf());
  EXPECT_TRUE(rigs[1]->gameObject().ActiveSelf());
  Step(0.3);
  EXPECT_FALSE(MenuAnimationManager::IsAnimating());

  Press(b);
  ASSERT_EQ(rigs.size(), 2u) << "the pool does not grow for a press after both finished";
  // With both rigs idle the first in the list is taken, so b now gets the rig that a used before.
  EXPECT_EQ(rigs[0]->Target(), &b.gameObject());
  EXPECT_TRUE(rigs[0]->gameObject().ActiveSelf());
  EXPECT_FALSE(rigs[1]->gameObject().ActiveSelf());
}

TEST_F(MenuAnimationsTest, APressBlocksTheButtonForASecondOrForGood) {
  for (bool withManager : {true, false}) {
    SCOPED_TRACE(withManager ? "with a manager" : "without a manager");
    if (withManager) NewManager({{AnimType::ButtonClick, "ClickRig"}});
    ButtonClickAnimation& brief = NewButton("Brief");
    ButtonClickAnimation& lasting = NewButton("Lasting", false);
    Step();
    Press(brief);
    Press(lasting);
    EXPECT_FALSE(Usable(brief));
    EXPECT_FALSE(Usable(lasting));
    // The block lasts 1 s from the press: 0.95 s is still inside it, and the 0.1 s step below
    // brings the total to 1.05 s.
    Step(0.95);
    EXPECT_FALSE(Usable(brief));
    Step(0.1);
    EXPECT_TRUE(Usable(brief));
    EXPECT_FALSE(Usable(lasting));

    // Enabling again gives the brief button back at once and leaves the other blocked.
    Press(brief);
    brief.gameObject().SetActive(false);
    brief.gameObject().SetActive(true);
    lasting.gameObject().SetActive(false);
    lasting.gameObject().SetActive(true);
    EXPECT_TRUE(Usable(brief));
    EXPECT_FALSE(Usable(lasting));
    // Well past the one-second block: the lasting button has no routine that would give it back.
    Step(5);
    EXPECT_FALSE(Usable(lasting));
    // Destroying the manager clears the instance, and the second pass creates none, so there the
    // block runs on the button's own component.
    Engine::Destroy(managerObject.Get());
    Engine::Destroy(&brief.gameObject());
    Engine::Destroy(&lasting.gameObject());
    Step();
  }
}

TEST_F(MenuAnimationsTest, AButtonThatDoesNotBlockStillAnimates) {
  MenuAnimationManager& manager = NewManager({{AnimType::ButtonClick, "ClickRig"}});
  ButtonClickAnimation& click = NewButton("Free");
  // Click starts the animation before it looks at this flag, so the rig is used although the
  // button stays usable.
  click.DisableOnClick = false;
  Step();
  Press(click);
  EXPECT_TRUE(Usable(click));
  EXPECT_EQ(manager.Defines[0]._List.size(), 1u);
}

TEST_F(MenuAnimationsTest, TheEndStateDecidesWhetherTheTargetStays) {
  NewManager({{AnimType::FadeDisable, "HideRig"}, {AnimType::FadeEnable, "ClickRig"}});
  auto hidden = Engine::SceneObject::Create("Hidden");
  auto shown = Engine::SceneObject::Create("Shown");
  shown->SetActive(false);
  MenuAnimationManager::Animate(hidden.Get(), AnimType::FadeDisable);
  // ClickRig has no end state component, so the target that Animate switches on is still on
  // afterwards.
  MenuAnimationManager::Animate(shown.Get(), AnimType::FadeEnable);
  EXPECT_TRUE(shown->ActiveSelf()) << "the target is shown for the animation";
  Step(0.5);
  EXPECT_TRUE(hidden->ActiveSelf());
  // 1.1 s in total, past the one-second animation, so HideRig's end state has been applied.
  Step(0.6);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_TRUE(shown->ActiveSelf());
}

TEST_F(MenuAnimationsTest, ARigWithNothingPlayingReturnsInTheNextFrame) {
  MenuAnimationManager& manager = NewManager({{AnimType::PageOut, "StoppedRig"}});
  auto page = Engine::SceneObject::Create("Page");
  MenuAnimationManager::Animate(page.Get(), AnimType::PageOut);
  ASSERT_EQ(manager.Defines[0]._List.size(), 1u);
  // Busy although nothing plays, because only the active flag counts and the rig's Update has not
  // run yet.
  EXPECT_TRUE(MenuAnimationManager::IsAnimating());
  Step();
  EXPECT_FALSE(MenuAnimationManager::IsAnimating());
}

TEST_F(MenuAnimationsTest, MissingPiecesAnimateNothing) {
  // No manager: nothing, and no delayed action either.
  auto page = Engine::SceneObject::Create("Page");
  int calls = 0;
  MenuAnimationManager::Animate(page.Get(), AnimType::PageIn);
  // Dropped, not queued for a later manager: the count at the end is 1, from the second action
  // alone.
  MenuAnimationManager::DelayAction([&] { ++calls; }, 0.5f);
  EXPECT_FALSE(MenuAnimationManager::IsAnimating());

  MenuAnimationManager& manager = NewManager({{AnimType::PageIn, "NoRig"}});
  MenuAnimationManager::Animate(page.Get(), AnimType::PageOut);  // no entry
  MenuAnimationManager::Animate(page.Get(), AnimType::PageIn);   // a template without a rig
  EXPECT_TRUE(manager.Defines[0]._List.empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "NoRig"));
  Step();
  EXPECT_EQ(managerObject->ChildCount(), 0) << "the broken copy is not kept";

  MenuAnimationManager::DelayAction([&] { ++calls; }, 0.5f);
  // An empty action is accepted; it waits its 0.1 s and leaves the count alone.
  MenuAnimationManager::DelayAction(nullptr, 0.1f);
  Step(0.4);
  EXPECT_EQ(calls, 0);
  Step(0.2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
