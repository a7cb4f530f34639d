/*
 * Checks that the editor's validation accepts a missing shake and brings out-of-range values back
 * into range on the same object.
 */
#include "gamekit/weapons/ShakeOnFire.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamekit/testing/WeaponFixture.h"
#include "input/shake/CameraShakeParams.h"

namespace Tarvo::Framework::Weapons {
namespace {

class ShakeOnFireTest : public Testing::WeaponFixture {};

TEST_F(ShakeOnFireTest, TheEditorsCheckClampsTheShakeOnFire) {
  auto& shake = gunObject->AddComponent<ShakeOnFire>();
  // Shake is still null here; the call must simply return.
  shake.OnValidate();
  shake.Shake = std::make_shared<CameraShakeParams>();
  shake.Shake->Duration = 0.01f;
  // Longer than the duration both before and after clamping. The expected 0.1 is the clamped
  // duration, not the 0.01 set above, so the duration has to be clamped first.
  shake.Shake->Frequency = 0.5f;
  shake.Shake->Range = -3;
  // An empty list is expected to come back with one direction.
  shake.Shake->Directions.clear();
  const std::shared_ptr<CameraShakeParams> kept = shake.Shake;
  shake.OnValidate();
  EXPECT_EQ(shake.Shake, kept) << "clamped in place, not replaced";
  EXPECT_FLOAT_EQ(shake.Shake->Duration, 0.1f);
  EXPECT_FLOAT_EQ(shake.Shake->Frequency, 0.1f) << "no longer than the duration";
  EXPECT_EQ(shake.Shake->Range, 0.0f);
  EXPECT_EQ(shake.Shake->Directions.size(), 1u);
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons
