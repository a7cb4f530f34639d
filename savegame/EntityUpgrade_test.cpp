#include "savegame/EntityUpgrade.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework {
namespace {

class EntityUpgradeTest : public Engine::Testing::EngineFixture {};

TEST_F(EntityUpgradeTest, LevelsByIndex) {
  auto o = Engine::SceneObject::Create("Upgrade");
  auto& upgrade = o->AddComponent<EntityUpgrade>();
  EXPECT_EQ(upgrade.LevelCount(), 0);
  upgrade.Levels = {{5.0f, Price(10, CurrencyType::Gem), Price(1, CurrencyType::Gem)}};
  EXPECT_EQ(upgrade.LevelCount(), 1);
  EXPECT_EQ(upgrade[0].Price, Price(10, CurrencyType::Gem));
  EXPECT_THROW(upgrade[1], Engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Tarvo::Framework
