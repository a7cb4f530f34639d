#include "gamekit/weapons/WeaponLaser.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "gamekit/testing/WeaponFixture.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;

class WeaponLaserTest : public Testing::WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    gunObject->AddComponent<Engine::LineRenderer>().useWorldSpace = false;
    laser = &gunObject->AddComponent<WeaponLaser>();
    point = Engine::SceneObject::Create("point", gunObject.Get()).Get();
    laser->LaserPoint = Engine::Ref<Engine::SceneObject>(*point);
    gunObject->SetActive(true);
  }
  Engine::LineRenderer& Line() { return *gunObject->GetComponent<Engine::LineRenderer>(); }
  WeaponLaser* laser = nullptr;
  Engine::SceneObject* point = nullptr;
};

TEST_F(WeaponLaserTest, NothingHitDrawsTheWholeRangeAndHidesThePoint) {
  laser->UpdateLaser();
  EXPECT_EQ(Line().GetPosition(1), Vector3(0, 0, 100));
  EXPECT_FALSE(point->ActiveSelf());
}

TEST_F(WeaponLaserTest, AWallFiveAwayScalesThePointAndTheTargetComesFirst) {
  auto wall = Engine::SceneObject::Create("wall");
  wall->transform().SetPosition({0, 0, 5.5f});
  wall->AddComponent<Engine::BoxCollider>().SetSize({10, 10, 1});
  Step(0.02);
  laser->UpdateLaser();
  EXPECT_TRUE(point->ActiveSelf());
  EXPECT_NEAR(point->transform().localPosition().z, 5.0f, 1e-3f);
  EXPECT_NEAR(point->transform().localScale().x, 0.145f, 1e-4f);
  EXPECT_NEAR(Line().GetPosition(1).z, 5.0f, 1e-3f);

  gun->Target = Vector3(0, 0, 20);
  laser->UpdateLaser();
  EXPECT_NEAR(Line().GetPosition(1).z, 20.0f, 1e-3f) << "the weapon's target before any hit";
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons
