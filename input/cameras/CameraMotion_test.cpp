/*
 * Checks timed changes of an isometric camera's fields and the trigger zones that start them. The
 * fixture puts the camera and its motion component on one tagged object; a Motion call starts a
 * tween and the following steps write the field. The trigger cases add zones on the x axis and a
 * walker that is moved in and out of them, then read the camera.
 */
#include "input/cameras/IsometricCameraMotion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/cameras/CameraLimit.h"
#include "input/cameras/IsometricCamera.h"
#include "input/testing/SceneTestSupport.h"
#include "input/triggers/CameraTriggers.h"

namespace Tarvo::Framework {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

class CameraMotionTest : public Testing::InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    Engine::Time::SetFixedDeltaTime(0.02f);
    SceneObject& o = *SceneObject::Create("rig").Get();
    o.SetTag("MainCamera");
    o.AddComponent<Engine::Camera>();
    // The camera goes on first: the motion component looks for it when added, as the error logged
    // without a step in the lone case shows.
    camera = &o.AddComponent<IsometricCamera>();
    motion = &o.AddComponent<IsometricCameraMotion>();
    Step(0.0);
  }
  void Run(float seconds) {
    // Run(0.5f) makes ten steps; the small margin keeps a sum rounded just below the end from
    // adding one more.
    for (float t = 0; t < seconds - 1e-6f; t += 0.05f) Step(0.05);
  }

  IsometricCamera* camera = nullptr;
  IsometricCameraMotion* motion = nullptr;
};

TEST_F(CameraMotionTest, ZoomEasesAndTheComponentSwitchesOff) {
  EXPECT_FALSE(motion->enabled()) << "no tween: off in its first step";
  motion->MotionZoomIn(12, 1);
  EXPECT_TRUE(motion->enabled());
  Run(0.5f);
  // Progress is linear, so 10 at half time on the way to 12 means the tween began at 8.
  EXPECT_NEAR(camera->ZoomIn, 10.0f, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(camera->ZoomIn, 12.0f) << "exactly the final value";
  EXPECT_FALSE(motion->enabled());
}

TEST_F(CameraMotionTest, AnglesTakeTheShortWayUnwrapped) {
  struct Case {
    float from, to;
    float middle;  // written at half time
  };
  // From 10 to 350 the short way is -20: 0 at half time, 10 - 15 = -5 at three quarters, then 350
  // itself. From 350 to 10 it is +20: 360, 365, then 10.
  for (const Case c : {Case{10, 350, 0}, Case{350, 10, 360}}) {
    camera->AroundAngle = c.from;
    motion->MotionAroundAngle(c.to, 1);
    Run(0.5f);
    EXPECT_NEAR(camera->AroundAngle, c.middle, 1e-3f) << c.from;
    Run(0.25f);
    EXPECT_NEAR(camera->AroundAngle, c.from < c.to ? -5.0f : 365.0f, 1e-3f) << c.from;
    Run(0.3f);
    EXPECT_EQ(camera->AroundAngle, c.to) << "the final write is To itself";
  }
}

TEST_F(CameraMotionTest, FovIsWrappedIntoHalfACircle) {
  // Whole half circles are added or taken off: 200 - 180 = 20, -30 + 180 = 150, and 180 becomes 0,
  // so the range excludes its upper end.
  const std::pair<float, float> cases[] = {{200, 20}, {-30, 150}, {180, 0}};
  for (const auto& [request, aim] : cases) {
    camera->Fov = 60;
    motion->MotionFov(request, 0);
    Step(0.05);
    EXPECT_FLOAT_EQ(camera->Fov, aim) << request;
  }
}

TEST_F(CameraMotionTest, EqualValueRepeatTimeZeroAndPause) {
  motion->MotionZoomOut(20, 1);
  motion->MotionLookAngle(60, 1);
  Run(0.5f);
  motion->MotionZoomOut(camera->ZoomOut, 1);  // equal: ignored, the tween goes on
  motion->MotionLookAngle(30, 1);             // restarts from where the pitch stands
  const float look = camera->LookAngle;
  Run(0.5f);
  EXPECT_EQ(camera->ZoomOut, 20.0f);
  EXPECT_NEAR(camera->LookAngle, look + (30 - look) * 0.5f, 1e-3f);

  motion->MotionPreview(5, 0);
  Step(0.05);
  EXPECT_EQ(camera->CameraPreview, 5.0f) << "time 0 writes the final value at the next step";

  motion->MotionCustomOffset(Vector3(1, 0, 0), 1);
  GamePause::Paused = true;
  // The paused steps outlast the one-second tween. Its time still runs, which is why a single step
  // after the pause writes the final value.
  Run(2.0f);
  EXPECT_EQ(camera->CustomOffset, Vector3()) << "nothing written while paused";
  GamePause::Paused = false;
  Step(0.05);
  EXPECT_EQ(camera->CustomOffset, Vector3(1, 0, 0));
}

TEST_F(CameraMotionTest, WithoutIsometricCameraItIsInert) {
  auto& lone = SceneObject::Create("lone")->AddComponent<IsometricCameraMotion>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "IsometricCamera missed"));
  lone.MotionZoomIn(3, 1);
  Step(0.05);
  EXPECT_EQ(lone.Camera(), nullptr);
}

class CameraTriggerTest : public CameraMotionTest {
 protected:
  template <class T>
  T& Zone(const std::string& name, float x) {
    auto& box = Make<Engine::BoxCollider>(name, Vector3(x, 0, 0));
    box.SetIsTrigger(true);
    auto& t = box.gameObject().template AddComponent<T>();
    // An empty tag list lets the untagged walker set off the zone.
    t.Tags.clear();
    return t;
  }
  SceneObject& Walker() {
    auto& body = Make<Engine::Rigidbody>("walker", Vector3(-20, 0, 0));
    body.SetIsKinematic(true);
    body.gameObject().AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
    return body.gameObject();
  }
  // Each step equals the fixed step of 0.02, so physics sees the walker inside once and outside
  // once. Without the way back the next visit would not be a new entry.
  void Visit(SceneObject& walker, float x) {
    walker.transform().SetPosition(Vector3(x, 0, 0));
    Step(0.02);
    walker.transform().SetPosition(Vector3(-20, 0, 0));
    Step(0.02);
  }
};

TEST_F(CameraTriggerTest, ReenteringAppliesOnceAndABetweenApplies) {
  auto& a = Zone<Triggers::IsometricCameraTrigger>("A", 0);
  a.Damping = 5;
  auto& b = Zone<Triggers::IsometricCameraTrigger>("B", 10);
  b.Damping = 7;
  EXPECT_EQ(a.Camera.Get(), camera) << "taken from the main camera";
  SceneObject& walker = Walker();
  std::vector<float> applied;
  auto visit = [&](float x) {
    // Cleared first, so a visit that applies nothing records 0, as the second one to A does: A, A,
    // B, A gives 5, 0, 7, 5.
    camera->Damping = 0;
    Visit(walker, x);
    applied.push_back(camera->Damping);
  };
  visit(0);
  visit(0);
  visit(10);
  visit(0);
  EXPECT_EQ(applied, (std::vector<float>{5, 0, 7, 5}));
}

TEST_F(CameraTriggerTest, MotionTriggerGlidesAndTheLastTriggerIsHeldWeakly) {
  auto& a = Zone<Triggers::IsometricCameraMotionTrigger>("A", 0);
  a.ZoomIn = 4;
  a.MotionTime = 0.5f;
  SceneObject& walker = Walker();
  Visit(walker, 0);
  EXPECT_EQ(Triggers::IsometricCameraMotionTrigger::LastTrigger(), &a);
  Run(0.6f);
  EXPECT_EQ(camera->ZoomIn, 4.0f);

  // A trigger destroyed (a scene load) is gone from the record: a new one at
  // the same place is applied, not mistaken for it.
  Engine::Destroy(a.gameObject());
  Step(0.02);
  EXPECT_EQ(Triggers::IsometricCameraMotionTrigger::LastTrigger(), nullptr);
  auto& again = Zone<Triggers::IsometricCameraMotionTrigger>("A again", 0);
  again.ZoomIn = 6;
  again.MotionTime = 0;
  Visit(walker, 0);
  Step(0.05);
  EXPECT_EQ(camera->ZoomIn, 6.0f);
}

TEST_F(CameraTriggerTest, MissingCameraIsAnErrorAndDoesNotCount) {
  // The camera goes before the zone is made, so the trigger finds none; its count is still 1 after
  // the visit.
  Engine::Destroy(camera->gameObject());
  Step(0.0);
  auto& t = Zone<Triggers::IsoCameraTrigger>("iso", 0);
  t.Tags = {"Player"};
  SceneObject& walker = Walker();
  walker.SetTag("Player");
  Visit(walker, 0);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Miisin reference to IsometricCameraMotion"));
  EXPECT_EQ(t.TriggerCount, 1);
}

// The camera gets the trigger's own list, so a plane added to it later binds too.
TEST_F(CameraTriggerTest, LimitPlaneTriggerHandsOverItsOwnList) {
  auto& limits = Make<CameraLimitPlane>("limits");
  auto& plane = Make<LimitPlane>("plane");
  auto& t = Zone<Triggers::CameraLimitPlaneTrigger>("zone", 0);
  t.Limits->push_back(Engine::Ref<LimitPlane>(&plane));
  SceneObject& walker = Walker();
  Visit(walker, 0);
  // Compares the shared pointers, not their contents: both sides must hold the one list.
  EXPECT_EQ(limits.Limits, t.Limits);
  auto& later = Make<LimitPlane>("later");
  t.Limits->push_back(Engine::Ref<LimitPlane>(&later));
  ASSERT_EQ(limits.Limits->size(), 2u);
  EXPECT_EQ((*limits.Limits)[1].Get(), &later);
}

}  // namespace
}  // namespace Tarvo::Framework
