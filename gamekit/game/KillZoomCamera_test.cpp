/*
 * Plays whole kill-camera motions on a clock that the tests step by hand. The fixture builds a
 * camera object and a victim at (10, 0, 10) and records the slow-motion requests raised. The tests
 * then start a motion and step past the moments where its phases change, checking look point,
 * angles, field of view and the shared flag.
 */
#include "gamekit/game/KillZoomCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "input/cameras/OrbitCamera.h"
#include "input/shake/CameraShake.h"
#include "input/slowmotion/SlowMotion.h"

namespace Tarvo::Game {
namespace {

using Engine::Vector3;

class KillCameraTest : public Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Framework::SlowMotionController::ResetForTests();
    // The flag is static and outlives a test's objects, so a motion left running by one test would
    // show in the next.
    KillZoomCamera::IsMotionEnable = false;
    Engine::SceneObject& o = *Engine::SceneObject::Create("camera");
    // Kept inactive until all components are added, so that none of them starts without its
    // siblings.
    o.SetActive(false);
    camera = &o.AddComponent<Engine::Camera>();
    orbit = &o.AddComponent<Framework::OrbitCamera>();
    shake = &o.AddComponent<Framework::CameraShake>();
    kill = &o.AddComponent<KillZoomCamera>();
    // Starts disabled, so the first test can see that StartMotion enables it.
    kill->SetEnabled(false);
    o.SetActive(true);
    victim = &Engine::SceneObject::Create("victim")->transform();
    victim->SetPosition({10, 0, 10});
    slows = Framework::SlowMotionController::SlowAll.Add(
        [this](Engine::Object*, const Framework::SlowMotionEventArgs& e) { requests.push_back(*e.Motion); });
    Step(0.02);
  }
  void TearDown() override {
    // The listener captures the fixture, so it must be gone before the fixture is.
    Framework::SlowMotionController::SlowAll.Remove(slows);
    ClockTest::TearDown();
  }
  Engine::Camera* camera = nullptr;
  Framework::OrbitCamera* orbit = nullptr;
  Framework::CameraShake* shake = nullptr;
  KillZoomCamera* kill = nullptr;
  Engine::Transform* victim = nullptr;
  Framework::SlowMotionEventArgs* last = nullptr;
  Framework::SlowMotionEvent::Token slows{};
  std::vector<Framework::SlowMotionInfo> requests;
};

TEST_F(KillCameraTest, TheMotionZoomsToTheVictimInRealTimeAndEndsAfterTheSlowPhase) {
  // StartMotion asks for slow motion only if a controller exists, so this test makes one.
  Engine::SceneObject::Create("slow")->AddComponent<Framework::SlowMotionController>();
  Step(0.02);
  kill->StartMotion(victim, 3, 0);
  EXPECT_TRUE(KillZoomCamera::IsMotionEnable);
  EXPECT_TRUE(kill->enabled());
  EXPECT_TRUE(shake->Disable()) << "broadcast shakes are ignored during the motion";
  EXPECT_EQ(orbit->PitchLimit.Min, -99999.0f);
  ASSERT_EQ(requests.size(), 1u);
  kill->StartMotion(victim, 3, 0);
  EXPECT_EQ(requests.size(), 1u) << "no second request while one runs";
  EXPECT_EQ(requests[0].Freez, 2.0f);
  EXPECT_EQ(requests[0].Duration, 7.0f);
  EXPECT_EQ(requests[0].TimeScale, 0.3f);
  EXPECT_EQ(requests[0].Pitch, 1.0f);
  Engine::Transform* look = kill->MovingTarget();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->gameObject().Name(), "CameraTarget");
  EXPECT_EQ(orbit->Target.Get(), look);

  // Counted with the loops below: 1 + 24 steps of 0.02 s are 0.5 s, 80 more reach 2.1 s, just past
  // the zoom, and 255 more reach 7.2 s, just past zoom and slow phase.
  Step(0.02);  // the controller freezes time from its next step
  const float gameTime = Engine::Time::time();
  for (int i = 0; i < 24; ++i) Step(0.02);  // 0.5 s
  EXPECT_NEAR(camera->FieldOfView, 45.0f, 0.01f) << "ZoomFov in 0.5 s";
  EXPECT_NEAR(Engine::Time::time(), gameTime, 1e-4f) << "game time stands still during the zoom";
  for (int i = 0; i < 80; ++i) Step(0.02);  // past 2 s
  EXPECT_NEAR(Vector3::Distance(look->position(), victim->position()), 0.0f, 1e-3f);
  EXPECT_TRUE(KillZoomCamera::IsMotionEnable) << "the slow phase runs";
  for (int i = 0; i < 255; ++i) Step(0.02);  // past 7 s of real time
  EXPECT_FALSE(KillZoomCamera::IsMotionEnable);
  EXPECT_FALSE(shake->Disable());
  // DeltaAngle compares the angles around the circle, so a pitch given a full turn away would
  // still match.
  EXPECT_NEAR(Engine::Mathf::DeltaAngle(orbit->PitchAngle(), 25.0f), 0.0f, 0.01f) << "FinalPitch";

  kill->StartMotion(victim, 3, 0);
  EXPECT_EQ(kill->MovingTarget(), look) << "the look point is reused";
}

TEST_F(KillCameraTest, AfterTheZoomTheCameraCirclesAndBacksAway) {
  kill->AroundSpeed = 10;
  kill->RadiusSpeed = 1;
  kill->ZoomDuration = 0.5f;
  kill->StartMotion(victim, 3, 0);
  // 30 steps are 0.6 s, past the 0.5 s zoom. The eased yaw is over by then too; while it runs, it
  // would overwrite the circling.
  for (int i = 0; i < 30; ++i) Step(0.02);
  const float around = orbit->AroundAngle();
  const float radius = orbit->Radius;
  // Speeds are per second, so half a second gives 10 * 0.5 = 5 degrees and 1 * 0.5 = 0.5 of
  // radius.
  Step(0.5);
  EXPECT_NEAR(orbit->AroundAngle() - around, 5.0f, 0.01f);
  EXPECT_NEAR(orbit->Radius - radius, 0.5f, 1e-4f);
}

TEST_F(KillCameraTest, AVictimGoneMidMotionLeavesTheLookPointAndTheMotionEndsOnTime) {
  kill->StartMotion(victim, 3, 0);
  Step(0.5);
  const Vector3 at = kill->MovingTarget()->position();
  // Destroyed a quarter into the 2 s zoom. Update keeps the last position it read as the end
  // point, so the look point is still on its way at 1 s.
  Engine::Destroy(victim->gameObject());
  Step(0.5);
  EXPECT_NE(kill->MovingTarget()->position(), Vector3(10, 0, 10)) << "no jump to a gone victim";
  EXPECT_NE(kill->MovingTarget()->position(), at) << "it still moves to where the victim was";
  // Ends at 9 s. With steps this coarse the zoom's end may be noticed as late as 3 s, and the 5 s
  // slow phase then still fits.
  for (int i = 0; i < 8; ++i) Step(1.0);
  EXPECT_FALSE(KillZoomCamera::IsMotionEnable);
}

TEST_F(KillCameraTest, MisuseIsRefusedWithoutACrash) {
  EXPECT_THROW(kill->StartMotion(nullptr, 3, 0), Engine::ArgumentNullException);
  Engine::SceneObject& bare = *Engine::SceneObject::Create("bare");
  auto& alone = bare.AddComponent<KillZoomCamera>();
  Step(0.02);
  // Returns before IsMotionEnable is raised, so a refused start leaves no motion flagged as
  // running.
  alone.StartMotion(victim, 3, 0);
  EXPECT_FALSE(KillZoomCamera::IsMotionEnable);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "KillZoomCamera needs an OrbitCamera on its object"));
  Step(0.02);  // a step before any motion does nothing
}

}  // namespace
}  // namespace Tarvo::Game
