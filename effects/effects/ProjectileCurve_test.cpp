/*
 * Checks the points that Simulate writes into a line renderer against the closed-form arc, height
 * = start + v t + g t² / 2. Make builds an object at (0, 1, 0) with a line in world or local space
 * and steps the clock once, so that Start has run before a test calls Simulate. The tests cover
 * the point spacing, one launch given through the three forms, the default duration, and the cases
 * of no gravity, a negative count and no line.
 */
#include "effects/effects/ProjectileCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Vector3;

class ArcTest : public Testing::ClockTest {
 protected:
  ProjectileCurve& Make(bool worldSpace, bool withLine = true) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("arc");
    o.transform().SetPosition(Vector3(0, 1, 0));
    if (withLine) o.AddComponent<Engine::LineRenderer>().useWorldSpace = worldSpace;
    auto& arc = o.AddComponent<ProjectileCurve>();
    Step(0.0);
    return arc;
  }
  static Engine::LineRenderer& Line(ProjectileCurve& c) { return *c.gameObject().GetComponent<Engine::LineRenderer>(); }
  static void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
  }
};

TEST_F(ArcTest, TwentyPointsOverTwoSecondsStopOneStepShort) {
  ProjectileCurve& arc = Make(true);
  ASSERT_EQ(Line(arc).positionCount(), 20);
  // Points are 2 / 20 = 0.1 s apart, so point k lies at x = 10 x k / 10 = k and the last is at 19,
  // not 20.
  arc.Simulate(Vector3(1, 0, 0), Vector3::zero, 10, 0, 2);  // no gravity: 10 units a second
  for (int k = 0; k < 20; ++k) ExpectNear(Line(arc).GetPosition(k), Vector3(static_cast<float>(k), 1, 0), "t = k / 10");
}

TEST_F(ArcTest, TheThreeFormsInWorldAndLocalSpace) {
  // Speed 10 at 45 degrees splits into h = v = 7.07; at t = 1 with gravity -10 the height gained
  // is 7.07 - 5 = 2.07.
  const float h = 10 * std::cos(45 * 3.14159265f / 180), v = 10 * std::sin(45 * 3.14159265f / 180);
  struct Row {
    const char* what;
    bool world;
    int form;
    int k;  // the point checked, of 20 over 2 s (t = k / 10)
    Vector3 expected;
  };
  const Row rows[] = {
      {"direction, world: from the object plus the offset", true, 1, 10, Vector3(h, 1 + 1 + v - 5, 1)},
      {"direction, local: turned to the heading, along z", false, 1, 10, Vector3(0, 1 + v - 5, 1 + h)},
      {"angles, world: yaw 90 heads along x", true, 2, 10, Vector3(h, 1 + 1 + v - 5, 1)},
      {"angles, local", false, 2, 10, Vector3(0, 1 + v - 5, 1 + h)},
      {"plain: no space, H unnormalised", true, 3, 10, Vector3(3 + 2 * h, 4 + v - 5, 0)},
  };
  for (const Row& r : rows) {
    ProjectileCurve& arc = Make(r.world);
    const Vector3 offset(0, 1, 1);
    if (r.form == 1) arc.Simulate(Vector3(1, 1, 0), offset, 10, -10, 2);
    if (r.form == 2) arc.Simulate(90, 45, offset, 10, -10, 2);  // v = sqrt(10 x 10)
    // The direction's y of 5 must not count, while its x of 2 scales the horizontal speed: x = 3 +
    // 2 x 7.07 = 17.14.
    if (r.form == 3) arc.Simulate(Vector3(3, 4, 0), Vector3(2, 5, 0), h, v, -10, 2);
    ExpectNear(Line(arc).GetPosition(r.k), r.expected, r.what);
    if (!r.world && r.form != 3) {
      EXPECT_NEAR(arc.transform().eulerAngles().y, 90, 1e-3f) << r.what;
    }
    Engine::Destroy(arc.gameObject());
    Step(0.0);
  }
}

TEST_F(ArcTest, DefaultDurationCountsAndAMissingLine) {
  ProjectileCurve& arc = Make(true);
  arc.VertexCount = 4;
  arc.Simulate(0, 90, Vector3::zero, 5, -10, 0);  // straight up at v = sqrt(50): back down after 2v/10
  const float up = std::sqrt(50.0f), total = 2 * up / 10;
  ASSERT_EQ(Line(arc).positionCount(), 4);
  // Point 3 of 4 is at three quarters of 1.414 s, t = 1.06, where the height is 1 + 1.06 x (7.07 -
  // 5.30) = 2.875.
  const float t = 3 * total / 4;
  ExpectNear(Line(arc).GetPosition(3), Vector3(0, 1 + t * (up - 5 * t), 0), "until back at the launch height");
  arc.Simulate(Vector3(0, 0, 1), Vector3::zero, 2, 0, 0);  // no gravity: 1 s
  ExpectNear(Line(arc).GetPosition(3), Vector3(0, 1, 1.5f), "1 s without gravity");
  // The launch speed is the root of distance x gravity, here 5 x 0, so the points coincide.
  arc.Simulate(0, 30, Vector3::zero, 5, 0, 1);
  ExpectNear(Line(arc).GetPosition(3), Vector3(0, 1, 0), "the angle form without gravity stays on the start");
  arc.VertexCount = -3;
  arc.Simulate(Vector3(1, 0, 0), Vector3::zero, 1, 0, 1);
  EXPECT_EQ(Line(arc).positionCount(), 0) << "a negative count draws nothing";

  ProjectileCurve& bare = Make(true, false);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Can not find LineRenderer component"));
  bare.Simulate(Vector3(1, 0, 0), Vector3::zero, 1, 0, 1);
  bare.Simulate(0, 0, Vector3::zero, 1, -1, 1);
  bare.Simulate(Vector3::zero, Vector3(1, 0, 0), 1, 1, -1, 1);
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
