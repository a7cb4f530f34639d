// Gamekit parts whose linked objects are destroyed by other code: a frame later
// what is gone reads as missing and the rest carries on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/managers/CacheManager.h"
#include "core/animation/Fading.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gamekit/Spawner.h"
#include "gamekit/game/Actor.h"
#include "gamekit/game/ui/DamageHud.h"
#include "gamekit/managers/Inventory.h"

namespace Tarvo::Framework {
namespace {

// Declared early because LostCase takes the fixture as an argument while the fixture is
// parameterised by LostCase.
class LostGamekitTest;

// arrange builds the scene and destroys the target; check runs a frame later.
struct LostCase {
  // Becomes part of the test's name, so it must be unique and use letters, digits and underscores
  // only.
  std::string name;
  std::function<std::function<void()>(LostGamekitTest&)> arrange;
};

class LostGamekitTest : public Testing::CoreFixture, public ::testing::WithParamInterface<LostCase> {
 public:
  using CoreFixture::Step;
  void SetUp() override {
    CoreFixture::SetUp();
    // The spawner registry is static and outlives a test; emptying it here and after teardown
    // keeps an id such as 12 from being taken by an earlier case.
    Framework::Testing::ResetGamekit();
  }
  void TearDown() override {
    CoreFixture::TearDown();
    Framework::Testing::ResetGamekit();
  }
};

TEST_P(LostGamekitTest, ADestroyedTargetReadsAsMissing) {
  // Expectations inside arrange run now; the returned check waits until the frame has carried out
  // the pending destroys.
  const std::function<void()> check = GetParam().arrange(*this);
  Step(0.02);
  check();
}

// Empty hooks: only the inventory's own record of what it holds is put to the test.
class Item : public Managers::InventoryItem {
 public:
  void AddAmmo(InventoryItem&) override {}
  void Equip() override {}
  void Disarm() override {}
  void Pickup() override {}
  void Drop() override {}
};

class Enemy : public Game::Actor {
 public:
  Game::ActorType ActorType() const override { return Game::ActorType::Enemy; }
};

// Destroys its object's Health at once when it wakes: between the actor's wake and
// the health's own, so the health's destroy hook never runs.
class HealthBreaker : public Engine::Component {
 protected:
  void Awake() override {
    if (auto* health = gameObject().GetComponent<Health>()) Engine::DestroyImmediate(*health);
  }
};

// A dead, pooled actor whose Health and pool marker are then destroyed on their
// own: it counts as alive (no health, not pooled) and is no body.
std::function<void()> ActorLosesItsHealthAndPoolMarker(LostGamekitTest& t, bool beforeTheHealthWoke) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("enemy");
  // Kept inactive while it is put together, so the components wake as a full set when it is
  // activated.
  o.SetActive(false);
  o.AddComponent<EventManager>();
  auto& actor = o.AddComponent<Enemy>();
  // Has to be added between the actor and the Health, since that is the order they wake in.
  if (beforeTheHealthWoke) o.AddComponent<HealthBreaker>();
  o.AddComponent<Health>();
  auto& marker = o.AddComponent<Managers::CacheBehavior>();
  o.SetActive(true);
  t.Step(0.02);
  // Null in the case where the breaker ran; the else branch makes sure that it is missing for that
  // reason only.
  if (Health* health = actor.Health()) {
    health->SetCurrentHealth(0.0f);
    EXPECT_FALSE(actor.IsAlive());
    EXPECT_TRUE(actor.IsBody());
    Engine::Destroy(*health);
  } else {
    EXPECT_TRUE(beforeTheHealthWoke) << "the health went before it woke";
  }
  // Set while the marker still exists. In the case without a health this mark alone makes the
  // actor not alive.
  marker.IsCached = true;
  EXPECT_FALSE(actor.IsAlive()) << "pooled";
  Engine::Destroy(marker);
  // The actor's own object is left standing, so the captured reference still holds a frame later.
  return [&actor] {
    EXPECT_EQ(actor.Health(), nullptr);
    EXPECT_TRUE(actor.IsAlive());
    EXPECT_FALSE(actor.IsBody());
  };
}

std::vector<LostCase> Cases() {
  return {
      {"AnActorWithoutItsHealthOrPoolMarkerCountsAsAlive",
       [](LostGamekitTest& t) { return ActorLosesItsHealthAndPoolMarker(t, false); }},
      {"AnActorWhoseHealthWentBeforeItWokeCountsAsAlive",
       [](LostGamekitTest& t) { return ActorLosesItsHealthAndPoolMarker(t, true); }},
      {"DamageHudSkipsADestroyedArrow",
       [](LostGamekitTest& t) -> std::function<void()> {
         Engine::Templates::Register("Arrow", [](Engine::SceneObject& root) {
           root.AddComponent<Engine::UI::RectTransform>();
           root.AddComponent<Fading>();
           root.AddComponent<Game::UI::DamageDirection>();
         });
         Engine::SceneObject& o = *Engine::SceneObject::Create("hud");
         o.SetActive(false);
         o.AddComponent<Engine::UI::RectTransform>();
         auto& hud = o.AddComponent<Game::UI::DamageHud>();
         hud.DirectionPrefab = Engine::Templates::Prototype("Arrow");
         // Sets how many arrows the hud makes; the check relies on exactly two, one to lose and
         // one to go on.
         hud.MaxVisibleDirection = 2;
         o.SetActive(true);
         t.Step(0.02);
         EXPECT_EQ(hud.Arrows().size(), 2u);
         // Destroys the whole object of the first arrow, the one whose turn comes first.
         Engine::Destroy(hud.Arrows()[0]->gameObject());
         return [&hud] {
           // Read anew: pointers from before the frame would include the destroyed arrow.
           const std::vector<Game::UI::DamageDirection*> arrows = hud.Arrows();
           ASSERT_EQ(arrows.size(), 2u);
           EXPECT_EQ(arrows[0], nullptr) << "its place is kept";
           hud.Damage(Engine::Vector2(1, 0));  // the lost arrow's turn: nothing shows
           EXPECT_FALSE(arrows[1]->gameObject().ActiveSelf());
           hud.Damage(Engine::Vector2(1, 0));
           EXPECT_TRUE(arrows[1]->gameObject().ActiveSelf());
           // A third hit, one more than there are arrows; it is enough that it returns.
           hud.Damage(Engine::Vector2(0, 1));
         };
       }},
      {"InventoryForgetsAHeldItemThatNeverWoke",
       [](LostGamekitTest&) -> std::function<void()> {
         Engine::SceneObject& character = *Engine::SceneObject::Create("character");
         character.SetActive(false);
         auto& inventory = character.AddComponent<Managers::Inventory>();
         auto group = std::make_shared<Managers::InventoryGroup>();
         group->GroupId = 1;
         inventory.Groups = {group};
         character.SetActive(true);
         Engine::SceneObject& o = *Engine::SceneObject::Create("sleeper");
         o.SetActive(false);  // never woke: its destroy hook will not run
         auto& sleeper = o.AddComponent<Item>();
         sleeper.GroupId = 1;
         sleeper.ItemType = 7;
         EXPECT_TRUE(inventory.Pickup(&sleeper));  // held hidden: still asleep
         EXPECT_EQ(group->Count(), 1);
         Engine::Destroy(o);
         // Holds the group by shared pointer; the sleeper is not captured, as it is gone by then.
         return [&inventory, group] {
           EXPECT_EQ(group->FindByItemType(7), nullptr);
           EXPECT_EQ(group->Count(), 0);
           inventory.DropAll();
           Engine::SceneObject& next = *Engine::SceneObject::Create("next");
           auto& fresh = next.AddComponent<Item>();
           // Same group and type as the lost item, so an entry left behind would be in the way.
           fresh.GroupId = 1;
           fresh.ItemType = 7;
           EXPECT_TRUE(inventory.Pickup(&fresh)) << "the type is free again";
           EXPECT_EQ(group->FindByItemType(7), &fresh);
         };
       }},
      {"ASpawnerWhoseIdChangedLeavesTheRegistry",
       [](LostGamekitTest&) -> std::function<void()> {
         Engine::SceneObject& o = *Engine::SceneObject::Create("spawner");
         o.SetActive(false);
         auto& spawner = o.AddComponent<Spawner>();
         // Must be set before activation: Awake registers the spawner under the Id it has then.
         spawner.Id = 12;
         // With nothing to make, Update never reaches Spawn (0 < 0 is false), so no feed is
         // needed.
         spawner.SpawnCount = 0;
         o.SetActive(true);
         EXPECT_EQ(Spawner::GetSpawner(12), &spawner);
         // The registry still files it under 12; removal by the current Id would look for 40 and
         // miss it.
         spawner.Id = 40;  // changed after it registered
         Engine::Destroy(o);
         return [] {
           EXPECT_EQ(Spawner::GetSpawner(12), nullptr);
           EXPECT_EQ(Spawner::GetSpawner(40), nullptr);
           EXPECT_TRUE(Spawner::AllSpawners().empty());
           Engine::SceneObject& next = *Engine::SceneObject::Create("next");
           next.SetActive(false);
           auto& again = next.AddComponent<Spawner>();
           again.Id = 12;
           again.SpawnCount = 0;
           next.SetActive(true);
           // Had 12 still belonged to a live spawner, Register would have given this one a
           // generated id, 60535 on a fresh registry.
           EXPECT_EQ(again.Id, 12) << "the id is free again";
           EXPECT_EQ(Spawner::GetSpawner(12), &again);
         };
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Gamekit, LostGamekitTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvo::Framework
