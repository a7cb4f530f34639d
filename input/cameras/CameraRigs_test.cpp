/*
 * Checks where limit planes, a ray target, an orbit rig and a follow rig put their points, by
 * stepping a test clock and comparing positions. The base fixture clears physics and the global
 * pause, and the orbit and follow fixtures add a target and a camera on top. The plane cases call
 * ApplyLimit directly; the orbit case with a recording limiter sees it called by the rig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/components/GamePause.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "input/cameras/CameraLimit.h"
#include "input/cameras/FollowCamera.h"
#include "input/cameras/OrbitCamera.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraRigTest : public Testing::ClockTest {
 protected:
  // Physics and the pause flag are global, so what an earlier test left in them is cleared first.
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Physics::ResetForTests();
    GamePause::Paused = false;
  }
  void TearDown() override {
    GamePause::Paused = false;
    ClockTest::TearDown();
  }
  // The position and facing are set before the component is added because LimitPlane copies them
  // into its plane in Awake; the other way round the plane would keep the default pose.
  LimitPlane& NewPlane(const Vector3& at, const Vector3& facing) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("plane");
    o.transform().SetPosition(at);
    o.transform().SetForward(facing);
    return o.AddComponent<LimitPlane>();
  }
  void Settle(int frames = 300) { StepFrames(frames, 1.0 / 60); }
};

TEST_F(CameraRigTest, LimitPlanesKeepTheFrontSideInOnePass) {
  auto& limit = Engine::SceneObject::Create("camera")->AddComponent<CameraLimitPlane>();
  struct Case {
    Vector3 in, out;
  } cases[] = {{{1, 2, -3}, {1, 2, 0}}, {{1, 2, 0}, {1, 2, 0}}, {{1, 2, 5}, {1, 2, 5}}};
  Vector3 p;
  p = Vector3(1, 2, -3);
  limit.ApplyLimit(p, Vector3());
  ExpectNear(p, Vector3(1, 2, -3));  // no planes: unchanged
  limit.Limits->push_back(Engine::Ref<LimitPlane>(&NewPlane(Vector3(), Vector3(0, 0, 1))));
  for (const Case& c : cases) {
    p = c.in;
    limit.ApplyLimit(p, Vector3());
    ExpectNear(p, c.out);
  }
  // A second plane sees the position the first one moved, and may push it
  // behind the first again: there is no second pass.
  limit.Limits->push_back(Engine::Ref<LimitPlane>(&NewPlane(Vector3(), Vector3(1, 0, -1).normalized())));
  // The first plane moves (-2, 0, -3) to (-2, 0, 0). That is 2 / sqrt(2) = 1.414 behind the
  // second, whose normal moves it by (1, 0, -1) to (-1, 0, -1), which is behind the first again.
  p = Vector3(-2, 0, -3);
  limit.ApplyLimit(p, Vector3());
  ExpectNear(p, Vector3(-1, 0, -1));
  // A plane destroyed while listed is skipped.
  Engine::Destroy(&(*limit.Limits)[0]->gameObject());
  Step(0.0);
  // In front of the second plane and behind the first, so z stays -3 only if the first is really
  // gone from the pass.
  p = Vector3(2, 0, -3);
  limit.ApplyLimit(p, Vector3());
  ExpectNear(p, Vector3(2, 0, -3));
}

TEST_F(CameraRigTest, ASecondLimitPlaneSingletonGoes) {
  auto& first = Engine::SceneObject::Create("first")->AddComponent<CameraLimitPlane>();
  Engine::SceneObject::Create("second")->AddComponent<CameraLimitPlane>();
  Step(0.0);
  EXPECT_EQ(CameraLimitPlane::Instance(), &first);
  EXPECT_EQ(Engine::SceneObject::Find("second"), nullptr);
  Engine::Destroy(&first.gameObject());
  Step(0.0);
  EXPECT_EQ(CameraLimitPlane::Instance(), nullptr);
}

TEST_F(CameraRigTest, CameraTargetAimsWhereItsRayMeetsSomething) {
  auto& aim = Engine::SceneObject::Create("aim")->AddComponent<CameraTarget>();
  Step(0.02);  // its first fixed step comes after its start
  Step(0.02);
  ExpectNear(aim.Target(), Vector3(0, 0, 500));  // empty mask: the fallback point
  aim.Layers = -1;
  auto& nearWall = Engine::SceneObject::Create("near")->AddComponent<Engine::BoxCollider>();
  nearWall.transform().SetPosition(Vector3(0, 0, 0.5f));
  // Spans z 0.4 to 0.6, short of the ray's start at z 1, so the first hit is the front of the unit
  // box at 5 - 0.5 = 4.5.
  nearWall.SetSize(Vector3(4, 4, 0.2f));
  auto& wall = Engine::SceneObject::Create("wall")->AddComponent<Engine::BoxCollider>();
  wall.transform().SetPosition(Vector3(0, 0, 5));
  Step(0.02);
  ExpectNear(aim.Target(), Vector3(0, 0, 4.5f));  // the wall nearer than 1 is not hit
}

class OrbitTest : public CameraRigTest {
 protected:
  void SetUp() override {
    CameraRigTest::SetUp();
    target = &Engine::SceneObject::Create("target")->transform();
    Engine::SceneObject& cam = *Engine::SceneObject::Create("camera");
    // Inactive, so each test can place the camera before the rig starts.
    cam.SetActive(false);
    orbit = &cam.AddComponent<OrbitCamera>();
    orbit->Target = Engine::Ref<Engine::Transform>(target);
  }
  Engine::Transform* target = nullptr;
  OrbitCamera* orbit = nullptr;
};

TEST_F(OrbitTest, SettledPosesForTheAngles) {
  orbit->gameObject().transform().SetPosition(Vector3(0, 0, -5));
  orbit->gameObject().SetActive(true);
  // In each row the position is the target minus twice the forward direction: the rig stands 2
  // away however far off it started, here 5.
  struct Case {
    float yaw, pitch;
    Vector3 position, forward;
  } cases[] = {
      {0, 0, {0, 0, -2}, {0, 0, 1}},
      {0, 90, {0, 2, 0}, {0, -1, 0}},
      {90, 0, {-2, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    orbit->Reset(c.yaw, c.pitch, false);
    Step(1.0 / 60);
    ExpectNear(orbit->transform().position(), c.position);
    ExpectNear(orbit->transform().forward(), c.forward);
  }
}

TEST_F(OrbitTest, ResetsClampAndEase) {
  orbit->gameObject().SetActive(true);
  Step(1.0 / 60);
  // Pitch is held to 0 to 90: 120 becomes 90 and the -10 below becomes 0. With false the shown
  // angles jump at once; without it they ease.
  orbit->Reset(30, 120, false);
  EXPECT_EQ(orbit->PitchAngle(), 90);
  EXPECT_EQ(orbit->ShownAroundAngle(), 30);
  EXPECT_EQ(orbit->ShownPitchAngle(), 90);
  orbit->Reset(30, -10);
  EXPECT_EQ(orbit->PitchAngle(), 0);
  Step(1.0 / 60);
  EXPECT_GT(orbit->ShownPitchAngle(), 0) << "eases, not a jump";
  Settle();
  EXPECT_NEAR(orbit->ShownPitchAngle(), 0, 1e-2f);
  // A target yaw of 370 from 0 turns the short way and settles at 10.
  orbit->Reset(0, 0, false);
  orbit->RotateAround(370);
  EXPECT_EQ(orbit->AroundAngle(), 370);
  Settle();
  EXPECT_NEAR(std::fmod(orbit->transform().eulerAngles().y + 360, 360), 10, 0.05f);
}

// Records what the limiter was given.
class RecordingLimit : public CameraLimit {
 public:
  std::vector<Vector3> previous;
  void ApplyLimit(Vector3&, const Vector3& pre) override { previous.push_back(pre); }
};

TEST_F(OrbitTest, TheLimiterGetsLastFramesPosition) {
  auto& limit = orbit->gameObject().AddComponent<RecordingLimit>();
  orbit->gameObject().transform().SetPosition(Vector3(0, 0, -5));
  orbit->gameObject().SetActive(true);
  Step(1.0 / 60);  // start: one placement, then the start position kept
  const Vector3 start = orbit->transform().position();
  Step(1.0 / 60);
  ASSERT_GE(limit.previous.size(), 2u);
  ExpectNear(limit.previous.back(), start);
  const Vector3 second = orbit->transform().position();
  Step(1.0 / 60);
  ExpectNear(limit.previous.back(), second);
}

class FollowTest : public CameraRigTest {
 protected:
  void SetUp() override {
    CameraRigTest::SetUp();
    target = &Engine::SceneObject::Create("target")->transform();
    follow = &Engine::SceneObject::Create("camera")->AddComponent<FollowCamera>();
    follow->Target = Engine::Ref<Engine::Transform>(target);
  }
  float Yaw() const { return std::fmod(follow->transform().eulerAngles().y + 360.0f, 360.0f); }
  Engine::Transform* target = nullptr;
  FollowCamera* follow = nullptr;
};

TEST_F(FollowTest, HeadingByDamping) {
  // The share turned per step is damping / 60: 60 turns fully, 30 half. A yaw of 190 is taken as
  // -170, so half is -85, which is 275.
  struct Case {
    float targetYaw, damping, yawAfter;
  } cases[] = {
      {90, 60, 90},    // damping x dt of 1: snaps
      {90, 0, 0},      // 0: never turns
      {180, 30, 90},   // half way, through +180
      {190, 30, 275},  // half way through -170
  };
  for (const Case& c : cases) {
    // Each case starts again from heading 0 at the same spot, or the last case's turn would carry
    // over.
    follow->transform().SetPositionAndRotation(Vector3(0, 5, -10), Engine::Quaternion::identity);
    target->SetEulerAngles(Vector3(0, c.targetYaw, 0));
    follow->RotationDamping = c.damping;
    follow->HeightDamping = 60;
    Step(1.0 / 60);
    // The camera looks at the target from behind its eased heading.
    const Vector3 back = follow->transform().position() - target->position();
    // back points from target to camera, so it is negated to get the heading; 57.29578 turns
    // radians into degrees. A camera at (-10, 5, 0) gives atan2(10, 0), 90 degrees.
    const float heading = std::fmod(std::atan2(-back.x, -back.z) * 57.29578f + 360.0f, 360.0f);
    EXPECT_NEAR(heading, c.yawAfter, 0.05f) << c.targetYaw << " " << c.damping;
    EXPECT_NEAR(follow->transform().position().y, 5, 1e-4f);
    EXPECT_NEAR(Vector3(back.x, 0, back.z).magnitude(), 10, 1e-3f);
  }
}

TEST_F(FollowTest, FrozenWhilePaused) {
  follow->transform().SetPosition(Vector3(3, 3, 3));
  GamePause::Paused = true;
  // Set to show that the pause holds even for a rig told to ignore the time scale.
  follow->IgnoreTimeScale = true;
  StepFrames(10);
  ExpectNear(follow->transform().position(), Vector3(3, 3, 3));
}

}  // namespace
}  // namespace Tarvo::Framework
