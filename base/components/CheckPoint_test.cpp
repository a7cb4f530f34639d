/*
 * Builds three check points and applies one by its index, then asks for an index that no point
 * has. One scene covers the move, the switching and the warning.
 */
#include "base/components/CheckPoint.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework {
namespace {

class CheckPointTest : public Engine::Testing::EngineFixture {};

TEST_F(CheckPointTest, AppliesByIndex) {
  auto make = [](int index) -> CheckPoint& {
    auto o = Engine::SceneObject::Create("cp" + std::to_string(index));
    auto& cp = o->AddComponent<CheckPoint>();
    cp.Index = index;
    return cp;
  };
  // Made in the order 3, 1, 2, so the wanted point is neither first nor in sorted place.
  CheckPoint& three = make(3);
  CheckPoint& one = make(1);
  CheckPoint& two = make(2);
  static_cast<void>(three);
  static_cast<void>(one);
  auto mover = Engine::SceneObject::Create("Mover");
  mover->transform().SetRotation(Engine::Quaternion::Euler({0, 30, 0}));
  auto target = Engine::SceneObject::Create("Target");
  target->transform().SetPosition({4, 5, 6});
  target->transform().SetRotation(Engine::Quaternion::Euler({0, 90, 0}));
  auto both = Engine::SceneObject::Create("Both");
  both->SetActive(false);
  // Rotations of 30 and 90 degrees differ, so a copied rotation would show.
  two.Moves.push_back({"m", mover.Get(), &target->transform(), false});
  // The null entry must be passed over without ending the list.
  two.Deactivates = {both.Get(), nullptr};
  two.Activates = {both.Get()};

  CheckPoint::Apply(2);
  EXPECT_EQ(mover->transform().position(), Engine::Vector3(4, 5, 6));
  EXPECT_NEAR(mover->transform().eulerAngles().y, 30, 1e-3) << "the rotation stays without UseRotation";
  EXPECT_TRUE(both->ActiveSelf()) << "an object in both lists ends up on";
  // No point has index 7, so this only logs.
  CheckPoint::Apply(7);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Could not find CheckPoint with index of 7 to apply"));
}

}  // namespace
}  // namespace Tarvo::Framework
