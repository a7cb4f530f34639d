#include "core/animation/ComponentAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/animation/ShaderColorAnimation.h"
#include "core/animation/TransformAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework {
namespace {

using TC = TransformAnimation::TransformAnimationComponent;
using CC = ComponentAnimation::ColorAnimationComponent;

// Writes every value it is given; which of its two receivers takes it follows Channel.
class Probe : public ComponentAnimation {
 public:
  int Channel = 0;
  std::vector<float> values[2];
  int asked = 0;
  void SetTarget(Engine::SceneObject*) override {}

 protected:
  EvaluateFunction GetEvaluateFunction() override {
    ++asked;
    const int channel = Channel;
    return [this, channel](float v) { values[channel].push_back(v); };
  }
};

class ComponentAnimationTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000);  // long frames count whole
  }
  // A curve from (0, 0) to (2, 1), stopped until told.
  Probe& NewProbe(bool playOnEnable = false) {
    auto object = Engine::SceneObject::Create("Animated");
    object->SetActive(false);
    auto& probe = object->AddComponent<Probe>();
    probe.Curve = Engine::AnimationCurve::Linear(0, 0, 2, 1);
    probe.Offset = 10;
    object->SetActive(true);
    if (!playOnEnable) probe.Pause();
    return probe;
  }
};

TEST_F(ComponentAnimationTest, PlaysToTheEndAndStops) {
  Probe& probe = NewProbe(true);
  EXPECT_TRUE(probe.IsPlaying) << "the enable hook replays from 0";
  EXPECT_FLOAT_EQ(probe.values[0].back(), 10.0f);
  Step(1.0);
  EXPECT_FLOAT_EQ(probe.values[0].back(), 10.5f);
  Step(1.5);
  EXPECT_FALSE(probe.IsPlaying);
  EXPECT_FALSE(probe.IsPaused);
  EXPECT_FLOAT_EQ(probe.CurrentTime(), 2.0f);
  EXPECT_FLOAT_EQ(probe.values[0].back(), 11.0f);
  const auto count = probe.values[0].size();
  Step(1.0);
  EXPECT_EQ(probe.values[0].size(), count) << "a stopped animation writes nothing";
}

TEST_F(ComponentAnimationTest, StartTimesWrapAsReplayAndReverseSay) {
  struct Row {
    bool reverse;
    float start, timer;
  } rows[] = {
      {false, 5, 1}, {false, -1, 1}, {false, 2, 0}, {false, 0.5f, 0.5f},
      {true, 5, 1},  {true, -1, -1}, {true, 2, 2},  {true, 0.5f, 0.5f},
  };
  Probe& probe = NewProbe();
  for (const Row& r : rows) {
    if (r.reverse) {
      probe.Reverse(r.start);
    } else {
      probe.Replay(r.start);
    }
    EXPECT_FLOAT_EQ(probe.CurrentTime(), r.timer) << (r.reverse ? "Reverse " : "Replay ") << r.start;
    EXPECT_EQ(probe.Speed > 0, !r.reverse);
  }
  probe.Reverse(-1);
  Step(0.1);
  EXPECT_FALSE(probe.IsPlaying) << "a reverse before the start stops on the next step";
  EXPECT_EQ(probe.CurrentTime(), 0.0f);
  probe.Reverse();
  EXPECT_EQ(probe.CurrentTime(), 2.0f);

  // One key at time 0: nothing to wrap into, and no division by zero.
  probe.Curve = Engine::AnimationCurve({Engine::Keyframe(0, 3)});
  probe.Replay(5);
  EXPECT_EQ(probe.CurrentTime(), 0.0f);
  EXPECT_FLOAT_EQ(probe.values[0].back(), 13.0f);
  probe.Reverse(5);
  EXPECT_EQ(probe.CurrentTime(), 0.0f);
}

TEST_F(ComponentAnimationTest, LoopingCurvesKeepGoing) {
  Probe& probe = NewProbe();
  probe.Curve->postWrapMode = Engine::WrapMode::Loop;
  probe.Replay(0);
  Step(2.5);
  EXPECT_TRUE(probe.IsPlaying);
  EXPECT_FLOAT_EQ(probe.CurrentTime(), 2.5f);
  EXPECT_FLOAT_EQ(probe.values[0].back(), 10.25f);
  probe.Curve->preWrapMode = Engine::WrapMode::PingPong;
  probe.Reverse(0.5f);
  Step(1.0);
  EXPECT_TRUE(probe.IsPlaying);
  EXPECT_FLOAT_EQ(probe.CurrentTime(), -0.5f);
}

TEST_F(ComponentAnimationTest, PauseResumeDurationAndEveryTime) {
  Probe& probe = NewProbe(true);
  probe.Pause();
  Step(1.0);
  EXPECT_EQ(probe.CurrentTime(), 0.0f);
  probe.Resume();
  Step(1.0);
  EXPECT_FLOAT_EQ(probe.CurrentTime(), 1.0f);

  probe.Speed = 0.005f;
  EXPECT_EQ(probe.Duration(), 2.0f);
  probe.Speed = -4;
  EXPECT_EQ(probe.Duration(), 0.5f);
  probe.Curve.reset();
  EXPECT_EQ(probe.MaxTime(), 1.0f);

  probe.Curve = Engine::AnimationCurve::Linear(0, 0, 2, 1);
  probe.Speed = 1;
  probe.EveryTime = false;
  Step(0.5);
  probe.gameObject().SetActive(false);
  probe.gameObject().SetActive(true);
  EXPECT_NE(probe.CurrentTime(), 0.0f) << "enabled again without EveryTime: no restart";
  probe.EveryTime = true;
  probe.gameObject().SetActive(false);
  probe.gameObject().SetActive(true);
  EXPECT_EQ(probe.CurrentTime(), 0.0f);
}

TEST_F(ComponentAnimationTest, EvaluateAndSetTimeAndTheCachedReceiver) {
  Probe& probe = NewProbe();
  probe.Evaluate(1.0f);
  EXPECT_EQ(probe.CurrentTime(), 0.0f);
  EXPECT_FLOAT_EQ(probe.values[0].back(), 10.5f);
  probe.SetTime(2.0f);
  EXPECT_EQ(probe.CurrentTime(), 2.0f);
  EXPECT_FALSE(probe.IsPlaying);
  EXPECT_EQ(probe.asked, 1) << "the receiver is asked for once";
  probe.Channel = 1;
  probe.Evaluate(0);
  EXPECT_TRUE(probe.values[1].empty());
  probe.ResetEvaluateFunction();
  probe.Evaluate(0);
  EXPECT_EQ(probe.values[1].size(), 1u);
}

TEST_F(ComponentAnimationTest, TransformAnimationWritesTheNamedAxes) {
  auto object = Engine::SceneObject::Create("Box");
  object->SetActive(false);
  auto& anim = object->AddComponent<TransformAnimation>();
  anim.Curve = Engine::AnimationCurve::Constant(0, 1, 0);
  anim.Component = TC::ScaleY;
  object->SetActive(true);
  object->transform().SetLocalScale({2, 3, 4});
  object->transform().SetLocalPosition({1, 1, 1});

  struct Row {
    TC component;
    float value;
    Engine::Vector3 scale, position, euler;
  } rows[] = {
      {TC::ScaleY, 5, {2, 5, 4}, {1, 1, 1}, {0, 0, 0}},
      {TC::ScaleXZ, 6, {6, 5, 6}, {1, 1, 1}, {0, 0, 0}},
      {TC::Scale, 1, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
      {TC::LocalPositionX, 7, {1, 1, 1}, {7, 1, 1}, {0, 0, 0}},
      {TC::Position, 2, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
      {TC::LocalRotationY, 30, {1, 1, 1}, {2, 2, 2}, {0, 30, 0}},
      {TC::RotationZ, 45, {1, 1, 1}, {2, 2, 2}, {0, 30, 45}},
  };
  for (const Row& r : rows) {
    anim.Component = r.component;
    anim.Offset = r.value;
    anim.Evaluate(0);
    const Engine::Transform& t = object->transform();
    EXPECT_LT(Engine::Vector3::Distance(t.localScale(), r.scale), 1e-4f) << static_cast<int>(r.component);
    EXPECT_LT(Engine::Vector3::Distance(t.localPosition(), r.position), 1e-4f) << static_cast<int>(r.component);
    EXPECT_LT(Engine::Vector3::Distance(t.localEulerAngles(), r.euler), 1e-3f) << static_cast<int>(r.component);
  }
}

TEST_F(ComponentAnimationTest, ShaderColorAnimationReplacesChannelsOfTheFirstColour) {
  auto object = Engine::SceneObject::Create("Lamp");
  object->SetActive(false);
  auto shared = std::make_shared<Engine::Material>("Red");
  shared->SetColor(Engine::Color(1, 0, 0, 1));
  object->AddComponent<Engine::Renderer>().SetSharedMaterial(shared);
  auto& anim = object->AddComponent<ShaderColorAnimation>();
  anim.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  object->SetActive(true);
  anim.Pause();

  ASSERT_NE(anim.Target, nullptr);
  EXPECT_NE(anim.Target, shared) << "the renderer's own material";
  anim.Evaluate(0.25f);
  EXPECT_EQ(anim.Target->color(), Engine::Color(1, 0, 0, 0.25f));
  anim.Target->SetColor(Engine::Color(0, 1, 0, 1));
  anim.Component = CC::RG;
  anim.Evaluate(0.5f);
  EXPECT_EQ(anim.Target->color(), Engine::Color(0.5f, 0.5f, 0, 1)) << "the first colour, never read again";
  EXPECT_EQ(shared->color(), Engine::Color(1, 0, 0, 1));

  anim.Component = static_cast<CC>(42);
  anim.Evaluate(0.75f);
  EXPECT_EQ(anim.Target->color(), Engine::Color(0.5f, 0.5f, 0, 1)) << "a value outside the enumeration writes nothing";

  auto bare = Engine::SceneObject::Create("Bare");
  auto& none = bare->AddComponent<ShaderColorAnimation>();
  EXPECT_EQ(none.Target, nullptr);
  none.Evaluate(0);  // nothing to write, no crash
}

TEST_F(ComponentAnimationTest, ControllerDrivesEveryAnimationOnItsObject) {
  auto object = Engine::SceneObject::Create("Group");
  object->SetActive(false);
  auto& a = object->AddComponent<Probe>();
  auto& b = object->AddComponent<Probe>();
  a.Curve = Engine::AnimationCurve::Linear(0, 0, 2, 1);
  b.Curve = Engine::AnimationCurve::Linear(0, 0, 4, 1);
  auto& controller = object->AddComponent<ComponentAnimationController>();
  object->SetActive(true);
  controller.Reverse();
  EXPECT_EQ(a.CurrentTime(), 2.0f);
  EXPECT_EQ(b.CurrentTime(), 4.0f);
  controller.SetSpeed(-2);
  controller.Replay(3);
  EXPECT_EQ(a.CurrentTime(), 1.0f);
  EXPECT_EQ(b.CurrentTime(), 3.0f);
  EXPECT_EQ(a.Speed, 2.0f);
  controller.SetTime(0.5f);
  EXPECT_EQ(b.CurrentTime(), 0.5f);
}

}  // namespace
}  // namespace Tarvo::Framework
