/*
 * Checks the camera rigs by stepping a test clock and comparing the resulting transform with poses
 * worked out by hand. The isometric and third-person rigs are built on an inactive scene object,
 * so a test can set their fields before activation starts them. Settling runs enough frames for
 * the easing to die out, while single steps show what one frame does. Input, physics and the pause
 * flag are global state, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/components/GamePause.h"
#include "base/helpers/MathHelper.h"
#include "base/testing/TestClock.h"
#include "engine/core/Display.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "input/cameras/CameraLimit.h"
#include "input/cameras/FollowCamera.h"
#include "input/cameras/IsometricCamera.h"
#include "input/cameras/TPSCamera.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector3;

// The default tolerance leaves room for float rounding and for the small remainder that easing
// never quite closes.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 2e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Leaves the position alone and counts the calls, so a test can tell in which frames Place
// consulted the limits.
class CountingLimit : public CameraLimit {
 public:
  int calls = 0;
  void ApplyLimit(Vector3&, const Vector3&) override { ++calls; }
};

// Fixture with a target at the origin, a 960 x 540 screen and the pointer at its centre, where the
// preview shift is 0. Tests that need another pointer position set it before they activate the
// rig.
class IsoTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Input::Reset();
    Engine::Physics::ResetForTests();
    GamePause::Paused = false;
    ScreenSize(960, 540);
    target = &Engine::SceneObject::Create("target")->transform();
  }
  void TearDown() override {
    // The flag is static, so a test that paused the game would otherwise leave it set for tests
    // outside this fixture.
    GamePause::Paused = false;
    ClockTest::TearDown();
    Engine::Input::Reset();
  }
  void ScreenSize(int w, int h) {
    Engine::Display::SetSize(w, h);
    // Centres the pointer for the new size, so that changing the size alone brings no preview
    // shift.
    Engine::Input::SetMousePosition({w * 0.5f, h * 0.5f});
  }
  // Returns a rig that is still inactive: the caller sets its fields first and then activates it.
  // Leaving out the camera gives the error case.
  template <class Rig>
  Rig& NewRig(bool withCamera = true) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("rig");
    o.SetActive(false);
    if (withCamera) o.AddComponent<Engine::Camera>();
    auto& rig = o.AddComponent<Rig>();
    rig.Target = Engine::Ref<Engine::Transform>(target);
    return rig;
  }
  // At 60 frames a second a damping of 2 closes 1/30 of the gap per frame, so 600 frames leave
  // about 1.5e-9 of it. The slower offset damping of 1 leaves about 0.00004, one reason why tests
  // of offsets allow a wider tolerance.
  void Settle(int frames = 600) { StepFrames(frames, 1.0 / 60); }
  Engine::Transform* target = nullptr;
};

TEST_F(IsoTest, TheDefaultViewAfterStart) {
  auto& rig = NewRig<IsometricCamera>();
  rig.gameObject().SetActive(true);
  Step(1.0 / 60);
  // Start places the camera without easing, so one step is enough. A pitch of 45 degrees
  // (0.7853982 radians) splits the zoom of 8 into about 5.66 up and 5.66 back.
  ExpectNear(rig.transform().position(), Vector3(0, 8 * std::sin(0.7853982f), -8 * std::cos(0.7853982f)));
  ExpectNear(rig.transform().forward(), Vector3(0, -0.7071068f, 0.7071068f));
  EXPECT_EQ(rig.Camera()->FieldOfView, 60);
  EXPECT_NEAR(rig.Zoom(), 8, 1e-4f);
}

TEST_F(IsoTest, APointOfInterestPullsAndZoomsOut) {
  // The pointer at the right edge: the preview shift (2 along x) applies only
  // while the pull is shorter than CameraPreview.
  Engine::Input::SetMousePosition({960, 270});
  // A pull of 10 is cut to 6 and zooms out fully to 16. A pull of 1 is shorter than the preview of
  // 2, so the preview is added and the zoom goes a sixth of the way from 8 to 16. A MaxOffset of 0
  // leaves no pull, so just the preview remains and the zoom stays at 8.
  struct Case {
    float distance, maxOffset;
    float offset, zoom;
  } cases[] = {{10, 6, 6, 16}, {1, 6, 1 + 2, 8 + 8.0f / 6}, {10, 0, 0 + 2, 8}};
  for (const Case& c : cases) {
    auto& rig = NewRig<IsometricCamera>();
    rig.MaxOffset = c.maxOffset;
    rig.PointOfInterest = Vector3(c.distance, 0, 0);
    rig.gameObject().SetActive(true);
    Settle();
    EXPECT_NEAR(rig.Zoom(), c.zoom, 1e-3f) << c.distance << " " << c.maxOffset;
    const Vector3 back(0, std::sin(0.7853982f) * c.zoom, -std::cos(0.7853982f) * c.zoom);
    ExpectNear(rig.transform().position(), back + Vector3(c.offset, 0, 0), 1e-2f);
    Engine::Destroy(&rig.gameObject());
    Step(1.0 / 60);
  }
}

TEST_F(IsoTest, ThePreviewFollowsThePointersSideOfTheScreen) {
  // The pointer's distance from the centre is divided by half the longer side. On the upright
  // screen the right edge is 270 pixels out against a divisor of 480, which gives a shift of 1.125
  // instead of 2.
  struct Case {
    int w, h;
    float shift;
  } cases[] = {{960, 540, 2}, {540, 960, 2 * 270.0f / 480}};
  for (const Case& c : cases) {
    ScreenSize(c.w, c.h);
    Engine::Input::SetMousePosition({static_cast<float>(c.w), c.h * 0.5f});
    auto& rig = NewRig<IsometricCamera>();
    rig.gameObject().SetActive(true);
    Settle();
    EXPECT_NEAR(rig.transform().position().x, c.shift, 1e-2f) << c.w << "x" << c.h;
    Engine::Destroy(&rig.gameObject());
    Step(1.0 / 60);
  }
  // IsoCamera's default preview of 0 never shifts.
  auto& iso = NewRig<IsoCamera>();
  iso.gameObject().SetActive(true);
  Settle();
  EXPECT_NEAR(iso.transform().position().x, 0, 1e-3f);
}

TEST_F(IsoTest, CustomOffsetsLimitersAndTargetChanges) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("rig");
  o.SetActive(false);
  o.AddComponent<Engine::Camera>();
  auto& limit = o.AddComponent<CountingLimit>();
  auto& rig = o.AddComponent<IsometricCamera>();
  rig.Target = Engine::Ref<Engine::Transform>(target);
  rig.CustomOffset = Vector3(0, 0, 3);
  rig.AroundAngle = 90;  // the offset turns with the yaw: +z becomes +x
  o.SetActive(true);
  Settle();
  // At a yaw of 90 the camera stands back along -x, so taking off its own -5.66 leaves the custom
  // offset of 3.
  EXPECT_NEAR(rig.transform().position().x - (-8 * std::cos(0.7853982f)), 3, 1e-2f);
  rig.IgnoreCustomOffset = true;
  Settle();
  EXPECT_NEAR(rig.transform().position().x, -8 * std::cos(0.7853982f), 1e-2f);
  const int before = limit.calls;
  Step(1.0 / 60);
  EXPECT_EQ(limit.calls, before + 1);
  auto* other = &Engine::SceneObject::Create("other")->transform();
  // The new target stands where the old one does, so it is the changed reference, not a changed
  // place, that makes Place drop the previous position.
  rig.Target = Engine::Ref<Engine::Transform>(other);
  Step(1.0 / 60);
  EXPECT_EQ(limit.calls, before + 1) << "skipped on the first placement after a change";
  Step(1.0 / 60);
  EXPECT_EQ(limit.calls, before + 2);
}

TEST_F(IsoTest, AMissedRayEndsAtTheFarClipAndPausingHoldsAll) {
  Engine::Input::SetMousePosition({480, 540});  // the top edge: above the horizon
  auto& rig = NewRig<IsometricCamera>();
  // A mask of -1 has all bits set, so no layer is left out; the ray misses because the scene holds
  // no collider.
  rig.WorldRayastLayerMask = -1;
  rig.LookAngle = 10;
  rig.gameObject().SetActive(true);
  Settle(5);
  const Engine::Ray ray = rig.CursorScreenRay();
  ExpectNear(rig.RaycastWorldPosition(), ray.origin + ray.direction * rig.Camera()->farClipPlane, 0.05f);
  // A ray above the horizon does not meet the cursor plane either, so Place falls back to the same
  // far point.
  ExpectNear(rig.CursorPlanePosition(), rig.RaycastWorldPosition(), 0.05f);
  GamePause::Paused = true;
  const Vector3 held = rig.transform().position();
  target->SetPosition(Vector3(5, 0, 0));
  // Update reads the pointer before it checks the pause, so the screen position must follow while
  // the ray and the pose hold.
  Engine::Input::SetMousePosition({10, 10});
  Settle(10);
  ExpectNear(rig.transform().position(), held);
  ExpectNear(rig.CursorScreenPosition(), Vector3(10, 10, 0));
  ExpectNear(rig.CursorScreenRay().direction, ray.direction);
}

TEST_F(IsoTest, WithoutACameraItLogsAndStaysIdle) {
  auto& rig = NewRig<IsometricCamera>(false);
  rig.transform().SetPosition(Vector3(1, 2, 3));
  rig.gameObject().SetActive(true);
  Settle(5);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Camera component not found"));
  // UpdateCamera returns before it writes anything, so the position set by hand has to survive.
  ExpectNear(rig.transform().position(), Vector3(1, 2, 3));
}

// A third-person rig fed by scripted pointer movement.
class ScriptedTPS : public TPSCamera {
 public:
  // Both values are returned on every read until a test changes them, so a single assignment acts
  // as steady movement over many frames.
  float dx = 0, dy = 0;

 protected:
  float GetDeltaX() override { return dx; }
  float GetDeltaY() override { return dy; }
};

class TPSTest : public IsoTest {
 protected:
  // Unlike NewRig, this returns a rig that is already active. The object starts at the position
  // where the default mode is expected to settle.
  ScriptedTPS& NewTPS() {
    Engine::SceneObject& o = *Engine::SceneObject::Create("tps");
    o.SetActive(false);
    o.transform().SetPosition(Vector3(0, 1, -1.5f));
    o.AddComponent<Engine::Camera>();
    auto& rig = o.AddComponent<ScriptedTPS>();
    rig.Modes.front()->Target = Engine::Ref<Engine::Transform>(target);
    o.SetActive(true);
    return rig;
  }
};

TEST_F(TPSTest, TheDefaultModeAndAiming) {
  auto& rig = NewTPS();
  Settle();
  ExpectNear(rig.transform().position(), Vector3(0, 1, -1.5f));
  ExpectNear(rig.transform().forward(), Vector3(0, 0, 1));
  EXPECT_NEAR(rig.gameObject().GetComponent<Engine::Camera>()->FieldOfView, 60, 1e-3f);
  rig.IsAim = true;
  Settle();
  ExpectNear(rig.transform().position(), Vector3(0, 1, -0.5f));
  EXPECT_NEAR(rig.gameObject().GetComponent<Engine::Camera>()->FieldOfView, 45, 1e-2f);
}

TEST_F(TPSTest, PitchStopsAtTheLimitsAndResetsIgnoreInput) {
  auto& rig = NewTPS();
  Settle(60);
  rig.dy = -100;  // the pointer far down: the camera looks down
  Settle(240);
  EXPECT_NEAR(rig.Pitch(), 80, 0.01f);
  rig.dy = 100;
  Settle(240);
  EXPECT_NEAR(rig.Pitch(), -80, 0.01f);
  rig.ResetPitch(1, 0);
  // Half of the one-second reset. The input that drove the pitch to -80 is still applied, so a
  // pitch above -80 shows that the reset overrides it.
  Step(0.5);
  EXPECT_GT(rig.Pitch(), -80);
  EXPECT_LT(rig.Pitch(), 0);
  rig.dy = 0;
  // Together with the 0.5 before, this passes the end of the reset.
  Step(0.6);
  Settle(60);
  EXPECT_NEAR(rig.Pitch(), 0, 0.01f) << "input ignored while it ran";
}

TEST_F(TPSTest, ModesAndTheTargetTurn) {
  auto& rig = NewTPS();
  Settle(60);
  auto first = rig.SelectedMode();
  ASSERT_TRUE(first);
  auto clone = first->Clone();
  EXPECT_EQ(clone->Name, "Default_Clone");
  rig.IsAim = true;
  rig.ChangeMode(first, 0.5f, true);
  EXPECT_TRUE(rig.IsAim) << "the mode already selected changes nothing";
  rig.ChangeMode(nullptr, 0.5f, true);
  EXPECT_TRUE(rig.IsAim);
  // The clone is a separate object, so choosing it is a real change although it was copied from
  // the selected mode, and the change ends aiming.
  rig.ChangeMode(clone, 0.5f, true);
  EXPECT_FALSE(rig.IsAim);
  EXPECT_EQ(rig.SelectedMode(), clone);
  rig.InvertX = true;
  rig.dx = 1;
  Step(1.0 / 60);
  // Wrapped first, because Euler angles may report a turn of -3 as 357.
  EXPECT_NEAR(MathHelper::ClampAngle180(target->eulerAngles().y), -3, 1e-3f) << "right turns the target left";
}

TEST_F(TPSTest, WithoutAnyModeItWarnsOnceAndStaysIdle) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("tps");
  o.SetActive(false);
  o.transform().SetPosition(Vector3(4, 4, 4));
  o.AddComponent<Engine::Camera>();
  auto& rig = o.AddComponent<TPSCamera>();
  rig.Modes.clear();
  o.SetActive(true);
  // Going inactive and active again would count a second warning if each activation gave one.
  o.SetActive(false);
  o.SetActive(true);
  Settle(5);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "has no mode"));
  ExpectNear(rig.transform().position(), Vector3(4, 4, 4));
}

TEST_F(IsoTest, DegenerateViewsStayDefined) {
  // Both zooms 0: no look direction; the rotation stays what it was.
  auto& rig = NewRig<IsometricCamera>();
  rig.ZoomIn = 0;
  rig.ZoomOut = 0;
  rig.transform().SetEulerAngles(Vector3(10, 20, 0));
  const Engine::Quaternion before = rig.transform().rotation();
  rig.gameObject().SetActive(true);
  Settle(5);
  // Compared by angle, because a quaternion and its negative stand for the same rotation.
  EXPECT_NEAR(Engine::Quaternion::Angle(rig.transform().rotation(), before), 0, 1e-3f);
  const Vector3 p = rig.transform().position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  // The smallest screen (the engine keeps at least 1 x 1 pixel) with the
  // pointer at its centre: no preview, a finite pose.
  Engine::Display::SetSize(0, 0);
  Engine::Input::SetMousePosition({0.5f, 0.5f});
  // Set after start-up, so the zoom has to ease from 0 to 8 before the pose can match.
  rig.ZoomIn = 8;
  rig.ZoomOut = 16;
  Settle();
  ExpectNear(rig.transform().position(), Vector3(0, 8 * std::sin(0.7853982f), -8 * std::cos(0.7853982f)), 1e-2f);
}

TEST_F(IsoTest, LookingStraightDownOrFromTheTargetStaysDefined) {
  // A follow camera on its target keeps a rotation; one right above it looks down.
  struct Case {
    float height;
    bool down;
  } cases[] = {{0, false}, {5, true}};
  for (const Case& c : cases) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("follow");
    auto& follow = o.AddComponent<FollowCamera>();
    follow.Target = Engine::Ref<Engine::Transform>(target);
    follow.Distance = 0;
    follow.Height = c.height;
    // A damping of 60 at 60 frames a second gives an easing factor of about 1, so the height is
    // reached in the first frame.
    follow.HeightDamping = 60;
    Settle(5);
    const Engine::Quaternion r = follow.transform().rotation();
    EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z) || std::isnan(r.w)) << c.height;
    if (c.down) ExpectNear(follow.transform().forward(), Vector3(0, -1, 0));
    Engine::Destroy(&o);
    Step(1.0 / 60);
  }
  // An isometric camera at a pitch of 90 looks straight down.
  auto& rig = NewRig<IsometricCamera>();
  // The horizontal leg, 8 times the cosine of 90 degrees, is practically 0. The view direction is
  // then parallel to the world's up axis, where a look rotation has no natural roll.
  rig.LookAngle = 90;
  rig.gameObject().SetActive(true);
  Settle(5);
  ExpectNear(rig.transform().forward(), Vector3(0, -1, 0));
  ExpectNear(rig.transform().position(), Vector3(0, 8, 0));
}

TEST_F(IsoTest, TheUnlimitedPointerRayHitsAFarFloor) {
  auto& floor = Engine::SceneObject::Create("floor")->AddComponent<Engine::BoxCollider>();
  // Centred at -0.5 and 1 thick, the floor has its top at y = 0, level with the target and the
  // cursor plane.
  floor.transform().SetPosition(Vector3(0, -0.5f, 0));
  floor.SetSize(Vector3(4000, 1, 4000));
  auto& rig = NewRig<IsometricCamera>();
  rig.WorldRayastLayerMask = -1;
  // Equal zooms hold the distance at 1000, about 707 up and 707 back, and the central pointer ray
  // then runs to the origin.
  rig.ZoomIn = 1000;
  rig.ZoomOut = 1000;
  rig.gameObject().SetActive(true);
  Settle(3);
  ExpectNear(rig.RaycastWorldPosition(), Vector3(), 0.05f);
  ExpectNear(rig.CursorPlanePosition(), Vector3(), 0.05f);
}

TEST_F(TPSTest, ResetYawTurnsTheViewForItsDurationOnly) {
  auto& rig = NewTPS();
  target->SetEulerAngles(Vector3(0, 40, 0));
  Settle(240);
  EXPECT_NEAR(rig.Yaw(), 40, 0.05f);
  rig.ResetYaw(1, 0);
  // Halfway through the reset the yaw is on its way from 40 to 0. The later 0.6 passes its end,
  // after which the view follows the target's heading again.
  Step(0.5);
  EXPECT_LT(rig.Yaw(), 40);
  Step(0.6);
  Settle(240);
  EXPECT_NEAR(rig.Yaw(), 40, 0.05f) << "the target's heading again";
  EXPECT_NEAR(MathHelper::ClampAngle180(target->eulerAngles().y), 40, 1e-3f) << "the target was not turned";
}

TEST_F(TPSTest, AModeChosenWithNoneSelectedSwitchesAtOnce) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("tps");
  o.SetActive(false);
  o.AddComponent<Engine::Camera>();
  auto& rig = o.AddComponent<ScriptedTPS>();
  rig.Modes.clear();
  o.SetActive(true);
  auto mode = std::make_shared<TPSCamera::TPSMode>();
  mode->Target = Engine::Ref<Engine::Transform>(target);
  // The change asks for 5 seconds, but the frames that follow last only about 4, so a gradual
  // switch could not have finished by the final check.
  rig.ChangeMode(mode, 5.0f);
  Step(1.0 / 60);
  Settle(240);
  ExpectNear(rig.transform().position(), Vector3(0, 1, -1.5f), 5e-3f);
}

TEST_F(TPSTest, WithoutACameraItLogsAndStaysIdle) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("tps");
  o.SetActive(false);
  o.transform().SetPosition(Vector3(2, 2, 2));
  auto& rig = o.AddComponent<TPSCamera>();
  // With a mode and a target in place, the absent camera is the one reason left for the rig to
  // stay idle.
  rig.Modes.front()->Target = Engine::Ref<Engine::Transform>(target);
  o.SetActive(true);
  Settle(5);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "needs a Camera"));
  ExpectNear(rig.transform().position(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace Tarvo::Framework
