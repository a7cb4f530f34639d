#include "effects/effects/LaserBeam.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/testing/TestClock.h"
#include "effects/effects/Beam.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Vector3;

class LaserTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Physics::ResetForTests();
  }
  void TearDown() override {
    ClockTest::TearDown();
    Engine::Physics::ResetForTests();
  }
  static Engine::BoxCollider& Box(const char* name, float z, bool trigger) {
    auto& box = Engine::SceneObject::Create(name)->AddComponent<Engine::BoxCollider>();
    box.transform().SetPosition(Vector3(0, 0, z));
    box.SetIsTrigger(trigger);
    return box;
  }
};

TEST_F(LaserTest, StopsAtTheWallBehindATriggerAndDrivesItsBeams) {
  Box("trigger", 3, true);
  Box("wall", 6, false);
  Engine::SceneObject& effect = *Engine::SceneObject::Create("spark");
  Engine::SceneObject& lo = *Engine::SceneObject::Create("laser");
  lo.SetActive(false);
  auto& laser = lo.AddComponent<LaserBeam>();
  laser.EndEffect = &effect;
  laser.Collision = true;
  Engine::SceneObject& bo = *Engine::SceneObject::Create("beam", &lo);
  bo.transform().SetLocalPosition(Vector3(0, 1, 0));
  bo.AddComponent<Engine::LineRenderer>();
  auto& beam = bo.AddComponent<RandomizeBeam>();
  lo.SetActive(true);
  Step(0.01);
  ASSERT_EQ(laser.Beams().size(), 1u);
  EXPECT_EQ(bo.transform().localPosition(), Vector3::zero) << "beams start at the laser";
  ASSERT_TRUE(laser.IsHit());
  EXPECT_NEAR(laser.HitDistance(), 5.5f, 1e-4f) << "the trigger is passed through";
  EXPECT_NEAR(laser.HitPoint().z, 5.5f, 1e-4f);
  EXPECT_NEAR(laser.HitNormal().z, -1, 1e-4f);
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_NEAR(effect.transform().position().z, 5.5f, 1e-4f) << "the end effect on the hit";
  EXPECT_NEAR(effect.transform().forward().z, -1, 1e-4f) << "facing its normal";
  EXPECT_TRUE(beam.IsHit());
  EXPECT_NEAR(beam.Length, 5.5f, 1e-4f);
  Step(0.01);
  EXPECT_NEAR(beam.EndPosition().z, 5.5f, 1e-4f) << "the beam ends on the wall";

  laser.Collision = false;
  Step(0.01);
  EXPECT_FALSE(laser.IsHit());
  EXPECT_FLOAT_EQ(laser.HitDistance(), 50) << "MaxLength";
  EXPECT_FALSE(effect.ActiveSelf()) << "hidden without a hit";
  EXPECT_FALSE(beam.IsHit());
  EXPECT_FLOAT_EQ(beam.Length, 50);

  laser.Collision = true;
  laser.MaxLength = 0;
  Step(0.01);
  EXPECT_FLOAT_EQ(laser.MaxLength, 0.01f);
  EXPECT_FALSE(laser.IsHit()) << "the wall is out of reach";
}

// However many triggers stand before the wall, the laser stops at the wall.
TEST_F(LaserTest, ManyTriggersBeforeTheWallArePassedThrough) {
  for (int triggers : {15, 16, 40}) {
    SCOPED_TRACE(triggers);
    std::vector<Engine::SceneObject*> made;
    for (int i = 0; i < triggers; ++i) made.push_back(&Box("trigger", 2 + 0.1f * static_cast<float>(i), true).gameObject());
    made.push_back(&Box("wall", 10, false).gameObject());
    Engine::SceneObject& lo = *Engine::SceneObject::Create("laser");
    auto& laser = lo.AddComponent<LaserBeam>();
    laser.Collision = true;
    Step(0.01);
    ASSERT_TRUE(laser.IsHit());
    EXPECT_NEAR(laser.HitDistance(), 9.5f, 1e-4f);
    made.push_back(&lo);
    for (Engine::SceneObject* o : made) Engine::Destroy(o);
    Step(0.01);
  }
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
