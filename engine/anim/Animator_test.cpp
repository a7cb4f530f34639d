/*
 * Drives an Animator on a single scene object through a small locomotion controller and checks
 * states, blending, parameters and goals. Each state holds the object at its own constant x, so
 * the pose reveals which state plays and how far a blend has got. Most tests step time by hand
 * with Advance, which keeps the expected values exact; the last one hands stepping over to the
 * frame loop. Hashes are compared instead of names, since state info carries only hashes.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

using P = AnimatorControllerParameterType;

// The empty path puts the curve on the animated object itself, so its localPosition().x reads back
// x, or a mix of two states' x during a blend.
std::shared_ptr<AnimationClip> Hold(float x, float length = 1.0f) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetCurve("", AnimationChannel::PositionX, AnimationCurve::Constant(0, length, x));
  clip->SetLength(length);
  clip->SetWrapMode(WrapMode::Loop);
  return clip;
}

// Base layer: Idle (x 0) -> Walk (x 10) while "Speed" > 0.5, Walk -> Idle when it
// drops; Jump (x 20, in machine "Air") from any state on the trigger "Jump".
std::shared_ptr<AnimatorController> Locomotion() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Speed", P::Float);
  c->AddParameter("Jump", P::Trigger);
  c->AddParameter("Grounded", P::Bool);
  // Must directly follow the "Grounded" line, as back() is whichever parameter was added last.
  // True differs from a bool's zero value, so a read of true proves that defaults are loaded.
  c->parameters.back().defaultBool = true;
  const int base = c->AddLayer("Base");
  c->AddState(base, "Idle", Hold(0));
  c->AddState(base, "Walk", Hold(10));
  c->AddState(base, "Jump", Hold(20), "Air");
  // State indices follow the AddState order: 0 Idle, 1 Walk, 2 Jump. Greater and Less share the
  // threshold 0.5.
  c->AddTransition(base, 0, 1, 0.5f).conditions.push_back({"Speed", AnimatorConditionMode::Greater, 0.5f});
  c->AddTransition(base, 1, 0, 0.5f).conditions.push_back({"Speed", AnimatorConditionMode::Less, 0.5f});
  c->AddTransition(base, -1, 2, 0.0f).conditions.push_back({"Jump", AnimatorConditionMode::If, 0});
  // The reference points into the layer's transitions, so its fields are set before anything else
  // is added.
  auto& back = c->AddTransition(base, 2, 0, 0.0f);
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  // A layer with no states and weight 0, there for the layer count, name and weight checks.
  c->AddLayer("Upper", 0.0f);
  return c;
}

class AnimatorTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Time::SetMaximumDeltaTime(100.0f);
    o = SceneObject::Create("hero").Get();
    animator = &o->AddComponent<Animator>();
    animator->SetController(Locomotion());
    // With automatic stepping off, time moves only by the amounts each test passes to Advance.
    animator->SetAutoUpdate(false);
  }
  void TearDown() override {
    Shutdown();
    EngineFixture::TearDown();
  }
  // Looks at layer 0's current state, which stays the source state until a blend ends; the target
  // shows up in the next state's info.
  bool In(const char* path) const { return animator->GetCurrentAnimatorStateInfo(0).fullPathHash == Animator::StringToHash(path); }
  SceneObject* o = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, HashesAreStableAndNeverNegative) {
  EXPECT_EQ(Animator::StringToHash("Base.Idle"), Animator::StringToHash(std::string("Base.") + "Idle"));
  EXPECT_NE(Animator::StringToHash("Base.Idle"), Animator::StringToHash("Base.Walk"));
  // Covers the empty name and bytes above 127, which are negative where char is signed.
  for (const char* s : {"", "a", "Base.Air.Jump", "\xff\xff\xff"}) EXPECT_GE(Animator::StringToHash(s), 0) << s;
  EXPECT_EQ(Animator::StringToHash("Speed"), 174817312) << "FNV-1a, top bit cleared; kept across builds: stored hashes depend on it";
}

TEST_F(AnimatorTest, TransitionsFollowConditionsAndTheNextStateCounts) {
  EXPECT_TRUE(In("Base.Idle"));
  EXPECT_TRUE(animator->GetBool("Grounded")) << "default";
  animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsInTransition(0));
  animator->SetFloat("Speed", 1.0f);
  animator->Advance(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Base.Walk"));
  // The step that began the transition adds nothing to its elapsed time, so 0.25 of 0.5 s gives
  // weight 0.5 and x = 0 + 0.5 * 10 = 5.
  animator->Advance(0.25f);
  EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 1e-4f) << "half-way through the blend";
  animator->Advance(0.25f);
  EXPECT_TRUE(In("Base.Walk"));
  EXPECT_FALSE(animator->IsInTransition(0));
  // A trigger is consumed by the transition it takes; a sub-machine's full path.
  animator->SetTrigger("Jump");
  // The transition lasts 0 s, so Jump is already current after this same step.
  animator->Advance(0.1f);
  EXPECT_TRUE(In("Base.Air.Jump"));
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // Exit time: back to Idle once Jump has played through.
  animator->SetFloat("Speed", 0.0f);
  animator->Advance(0.5f);
  EXPECT_TRUE(In("Base.Air.Jump"));
  // Jump's clip lasts 1 s: the earlier 0.5 s leaves it short of exit time 1.0, and 0.6 s more
  // carries it past.
  animator->Advance(0.6f);
  EXPECT_TRUE(In("Base.Idle"));
}

TEST_F(AnimatorTest, NegativeStepGoesBackAndUndoesABegunTransition) {
  animator->Advance(0.5f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
  animator->Advance(-0.2f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
  animator->SetFloat("Speed", 1.0f);
  animator->Advance(0.1f);
  ASSERT_TRUE(animator->IsInTransition(0));
  // The blend has 0 s elapsed, so going back 0.2 s passes its start and drops it, leaving Idle
  // current.
  animator->Advance(-0.2f);
  EXPECT_FALSE(animator->IsInTransition(0)) << "stepped back before it began";
  EXPECT_TRUE(In("Base.Idle"));
  // Time stops at 0 going backwards, even though the clip loops.
  animator->Advance(-5.0f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, CrossFadeByHashAndByName) {
  // The fade length is a fraction of the current state's length: 0.5 of Idle's 1 s is 0.5 s, which
  // the single Advance below completes.
  animator->CrossFade(Animator::StringToHash("Base.Walk"), 0.5f, 0, 0.25f);
  ASSERT_TRUE(animator->IsInTransition(0));
  EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
  animator->Advance(0.5f);
  EXPECT_TRUE(In("Base.Walk"));
  animator->CrossFade("Idle", 0.0f);
  EXPECT_TRUE(In("Base.Idle")) << "no duration: at once";
  animator->CrossFade("Nowhere", 0.2f);
  EXPECT_TRUE(In("Base.Idle"));
}

TEST_F(AnimatorTest, ParametersLayersAndGoals) {
  struct {
    const char* name;
    float written;
    float read;
  } rows[] = {{"Speed", 2.5f, 2.5f}, {"Missing", 1.0f, 0.0f}};
  for (const auto& r : rows) {
    animator->SetFloat(r.name, r.written);
    EXPECT_EQ(animator->GetFloat(r.name), r.read) << r.name;
  }
  animator->SetInteger("Speed", 3);  // another type: refused
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
  animator->SetFloat("Speed", 0.0f);
  // The damping is linear: 0.25 / 0.5 covers half the gap from 0 to 10, giving 5, where an
  // exponential approach would give about 3.9.
  animator->SetFloat("Speed", 10.0f, 0.5f, 0.25f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 5.0f, 1e-5f) << "damped half-way";
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerName(1), "Upper");
  EXPECT_EQ(animator->GetLayerName(5), "");
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  animator->SetLayerWeight(1, 0.8f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.8f);
  animator->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
  animator->SetIKRotationWeight(AvatarIKGoal::RightFoot, 0.5f);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
  EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 0.5f);
}

TEST_F(AnimatorTest, TheFramePosesAfterTheSteps) {
  animator->SetAutoUpdate(true);
  animator->SetFloat("Speed", 1.0f);
  Step(0.1);   // transition begins
  // Longer than the 0.5 s blend, so it finishes within this frame and x is Walk's full 10.
  Step(0.6);   // and ends
  EXPECT_TRUE(In("Base.Walk"));
  EXPECT_NEAR(o->transform().localPosition().x, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine
