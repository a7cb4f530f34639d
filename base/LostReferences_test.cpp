// Components whose linked objects or siblings are destroyed by other code: a
// frame later what is gone reads as missing and the rest carries on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/components/CheckPoint.h"
#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/components/StaticBehaviour.h"
#include "base/managers/SearchGrid2D.h"
#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarvo::Framework {
namespace {

class LostBaseTest;

// arrange builds the scene and destroys the target; check runs a frame later.
struct LostCase {
  std::string name;
  std::function<std::function<void()>(LostBaseTest&)> arrange;
};

class LostBaseTest : public Testing::ClockTest, public ::testing::WithParamInterface<LostCase> {
 public:
  using ClockTest::Step;
  static void Hit(EventManager& hub, float damage) {
    HitEventArgs args(nullptr, nullptr, HitType::Bullet, HitSource::Enemy, nullptr);
    args.SetDamage(damage);
    hub.RaiseHit(nullptr, args);
  }
};

TEST_P(LostBaseTest, ADestroyedTargetReadsAsMissing) {
  const std::function<void()> check = GetParam().arrange(*this);
  Step(0.02);
  check();
}

Engine::SceneObject& Object(const std::string& name, const Engine::Vector3& at = {}) {
  Engine::SceneObject& o = *Engine::SceneObject::Create(name);
  o.transform().SetPosition(at);
  return o;
}

std::vector<LostCase> Cases() {
  return {
      {"CheckPointSkipsADestroyedMoverOrDestination",
       [](LostBaseTest&) -> std::function<void()> {
         auto& cp = Object("cp").AddComponent<CheckPoint>();
         Engine::SceneObject& lost = Object("lost");
         Engine::SceneObject& stays = Object("stays");
         Engine::SceneObject& gone = Object("gone", {9, 9, 9});
         Engine::SceneObject& target = Object("target", {1, 2, 3});
         cp.Moves.push_back({"to a lost place", &stays, &gone.transform(), false});
         cp.Moves.push_back({"a lost mover", &lost, &target.transform(), false});
         cp.Moves.push_back({"kept", &stays, &target.transform(), false});
         Engine::Destroy(lost);
         Engine::Destroy(gone);
         return [&cp, &stays] {
           cp.Apply();
           EXPECT_EQ(stays.transform().position(), Engine::Vector3(1, 2, 3)) << "the live move still runs, and last";
         };
       }},
      {"CheckPointSkipsDestroyedListedObjects",
       [](LostBaseTest&) -> std::function<void()> {
         auto& cp = Object("cp").AddComponent<CheckPoint>();
         Engine::SceneObject& off = Object("off");
         Engine::SceneObject& on = Object("on");
         on.SetActive(false);
         Engine::SceneObject& a = Object("a");
         Engine::SceneObject& b = Object("b");
         cp.Deactivates = {&a, &off};
         cp.Activates = {&b, &on};
         Engine::Destroy(a);
         Engine::Destroy(b);
         return [&off, &on] {
           CheckPoint::Apply(0);
           EXPECT_FALSE(off.ActiveSelf());
           EXPECT_TRUE(on.ActiveSelf());
         };
       }},
      {"ARegeneratorDestroyedAloneLeavesItsHealth",
       [](LostBaseTest& t) -> std::function<void()> {
         Engine::SceneObject& o = Object("victim");
         o.SetActive(false);
         auto& hub = o.AddComponent<EventManager>();
         auto& health = o.AddComponent<Health>();
         auto& regenerator = o.AddComponent<HealthRegenerator>();
         regenerator.RegenerateSpeed = 10;
         regenerator.RegenerateDelay = 0;
         o.SetActive(true);
         LostBaseTest::Hit(hub, 10);
         t.Step(0.5);
         EXPECT_GT(health.CurrentHealth(), 90.0f);
         Engine::Destroy(regenerator);
         return [&hub, &health, &t] {
           LostBaseTest::Hit(hub, 30);  // raises HealthChange: nobody is left on it
           const float after = health.CurrentHealth();
           t.Step(1.0);
           EXPECT_EQ(health.CurrentHealth(), after) << "nothing refills it any more";
           EXPECT_EQ(health.HealthChange.Count(), 0);
         };
       }},
      {"ABehavioursSiblingLookupsReadEmpty",
       [](LostBaseTest&) -> std::function<void()> {
         Engine::SceneObject& o = Object("o");
         o.SetActive(false);
         o.AddComponent<EventManager>();
         o.AddComponent<Engine::Rigidbody>();
         auto& b = o.AddComponent<DynamicBehaviour>();
         o.SetActive(true);
         EXPECT_NE(b.Events(), nullptr);
         EXPECT_NE(b.Rigidbody(), nullptr);
         Engine::Destroy(o.GetComponent<EventManager>());
         Engine::Destroy(o.GetComponent<Engine::Rigidbody>());
         return [&b] {
           EXPECT_EQ(b.Events(), nullptr);
           EXPECT_EQ(b.Rigidbody(), nullptr);
         };
       }},
      {"AKeptSearchResultLosesItsObject",
       [](LostBaseTest&) -> std::function<void()> {
         Managers::SearchGrid2D grid(10, 6);
         Engine::SceneObject& near = Object("near", {1, 0, 1});
         grid.Add(near.transform());
         auto results = std::make_shared<std::vector<Managers::SearchGridResult>>(grid.OverlapCircle({0, 0, 0}, 5, nullptr));
         EXPECT_EQ(results->size(), 1u);
         Engine::Destroy(near);
         return [results] {
           ASSERT_EQ(results->size(), 1u);
           EXPECT_EQ((*results)[0].Transform(), nullptr);
         };
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Base, LostBaseTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvo::Framework
