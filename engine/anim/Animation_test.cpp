#include "engine/anim/Animation.h"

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

// A clip that moves the bone "Arm" along x from 0 to `to` over one second.
std::shared_ptr<AnimationClip> Slide(const std::string& name, float to, WrapMode wrap = WrapMode::Default) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetCurve("Arm", AnimationChannel::PositionX, AnimationCurve::Linear(0, 0, 1, to));
  clip->SetWrapMode(wrap);
  return clip;
}

class AnimationTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Time::SetMaximumDeltaTime(100.0f);
    root = SceneObject::Create("character").Get();
    arm = SceneObject::Create("Arm", root).Get();
    anim = &root->AddComponent<Animation>();
  }
  void TearDown() override {
    Shutdown();
    EngineFixture::TearDown();
  }
  float ArmX() const { return arm->transform().localPosition().x; }
  SceneObject* root = nullptr;
  SceneObject* arm = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, CrossFadeMovesWeightsLinearlyAndStopsWhatFadedOut) {
  anim->AddClip(Slide("A", 10, WrapMode::Loop));
  anim->AddClip(Slide("B", 20, WrapMode::Loop));
  ASSERT_TRUE(anim->Play("A"));
  Step(0.0);
  anim->CrossFade("B", 1.0f);
  Step(0.25);
  EXPECT_NEAR(anim->GetState("A")->weight(), 0.75f, 1e-5f);
  EXPECT_NEAR(anim->GetState("B")->weight(), 0.25f, 1e-5f);
  // A at 2.5 (time 0.25), B at 5 (time 0.25), weighted 3:1.
  EXPECT_NEAR(ArmX(), 0.75f * 2.5f + 0.25f * 5.0f, 1e-4f);
  Step(1.0);
  EXPECT_FALSE(anim->IsPlaying("A")) << "faded out: stopped and rewound";
  EXPECT_EQ(anim->GetState("A")->time(), 0.0f);
  EXPECT_EQ(anim->GetState("B")->weight(), 1.0f);
  EXPECT_EQ(anim->GetState("nothing"), nullptr);
}

TEST_F(AnimationTest, PlayModesAndLayers) {
  anim->AddClip(Slide("A", 10));
  anim->AddClip(Slide("B", 10));
  anim->AddClip(Slide("C", 10));
  anim->GetState("C")->SetLayer(1);
  anim->Play("A");
  anim->Play("C");
  anim->Play("B", PlayMode::StopSameLayer);
  EXPECT_FALSE(anim->IsPlaying("A"));
  EXPECT_TRUE(anim->IsPlaying("C")) << "another layer";
  anim->Play("A", PlayMode::StopAll);
  EXPECT_FALSE(anim->IsPlaying("B"));
  EXPECT_FALSE(anim->IsPlaying("C"));
}

TEST_F(AnimationTest, WrapModesAtTheEnd) {
  struct Case {
    WrapMode wrap;
    bool playing;
    float x;  // arm after 1.25 s of a clip to 10
  } cases[] = {
      {WrapMode::Once, false, 0.0f},  // stopped: the pose stays where it was last written
      {WrapMode::ClampForever, true, 10.0f},
      {WrapMode::Loop, true, 2.5f},
      {WrapMode::PingPong, true, 7.5f},
  };
  for (const Case& c : cases) {
    arm->transform().SetLocalPosition({});
    anim->AddClip(Slide("A", 10, c.wrap));
    anim->Play("A");
    anim->Advance(1.25f);
    EXPECT_EQ(anim->IsPlaying("A"), c.playing) << static_cast<int>(c.wrap);
    EXPECT_NEAR(ArmX(), c.x, 1e-4f) << static_cast<int>(c.wrap);
    anim->Stop();
  }
}

TEST_F(AnimationTest, SampleAndTrace) {
  std::vector<std::string> calls;
  anim->AddClip(Slide("A", 10));
  anim->SetTrace([&](const std::string& line) { calls.push_back(line); });
  AnimationState& a = *anim->GetState("A");
  anim->CrossFade("A", 0.0f, PlayMode::StopAll);
  a.SetWeight(1);
  a.SetTime(0.5f);
  anim->Sample();
  EXPECT_NEAR(ArmX(), 5.0f, 1e-4f);
  EXPECT_EQ(calls, (std::vector<std::string>{"crossfade A 0 4", "A weight 1", "A time 0.5"}));
  // A disabled component is not advanced by the frame.
  anim->SetEnabled(false);
  Step(0.25);
  EXPECT_EQ(a.time(), 0.5f);
}

}  // namespace
}  // namespace Engine
