/*
 * Follows one shot through WeaponKick, from the half-faded offset back to the rest pose, on a
 * model turned so that its own axes differ from its parent's.
 */
#include "gamekit/weapons/WeaponKick.h"

#include <gtest/gtest.h>

#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gamekit/testing/WeaponFixture.h"

namespace Tarvo::Framework::Weapons {
namespace {

using Engine::Vector3;

class WeaponKickTest : public Testing::WeaponFixture {};

TEST_F(WeaponKickTest, TheKickSitsBackAlongTheModelsAxisByTheFadesAlphaAndComesBackToRest) {
  Engine::SceneObject& model = Child("model");
  model.transform().SetLocalPosition({1, 0, 0});
  model.transform().SetLocalEulerAngles({0, 90, 0});  // forward is +x
  auto& fading = model.AddComponent<Fading>();
  fading.StartValue = 0;
  fading.FadeInTime = fading.FadeOutTime = 0.1f;
  auto& kick = model.AddComponent<WeaponKick>();
  kick.Weapon = Engine::Ref<Weapon>(*gun);
  kick.DeltaPosition = {0, 0, -0.1f};
  model.SetActive(true);
  gunObject->SetActive(true);
  Step(0.02);
  Shoot();
  // Fixes the alpha at one half; the zero-length step updates the pose without advancing the fade.
  // The offset is -0.1 * 0.5 = -0.05.
  fading.SetAlpha(0.5f);
  Step(0.0);
  const Vector3 p = model.transform().localPosition();
  EXPECT_NEAR(p.x, 1.0f - 0.05f, 1e-3f) << "0.05 back along the local forward axis";
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  // Each step exceeds the 0.1 s fade phases, leaving time for the restoring update.
  for (int i = 0; i < 3; ++i) Step(0.5);  // up, down, idle
  EXPECT_EQ(model.transform().localPosition(), Vector3(1, 0, 0)) << "the rest pose after the fade";
}

}  // namespace
}  // namespace Tarvo::Framework::Weapons
