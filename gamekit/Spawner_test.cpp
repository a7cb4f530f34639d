#include "gamekit/Spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/managers/CacheManager.h"
#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "core/IControllerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "gamekit/Controller.h"
#include "gamekit/SpawnerFeed.h"
#include "gamekit/ai/BehaviorTree.h"
#include "gamekit/ai/Decorators.h"
#include "gamekit/ai/Leaves.h"
#include "gamekit/ai/NavGenObject.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector3;

class SpawnerTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Testing::ResetGamekit();
    Global::ResetForTests();
    Managers::CacheObject::ResetIdGenerator();
    Engine::Templates::Register("Enemy", [](Engine::SceneObject& root) {
      root.AddComponent<EventManager>();
      root.AddComponent<Controller>();
    });
  }
  void TearDown() override {
    Global::ResetForTests();
    Testing::ResetGamekit();
    ClockTest::TearDown();
  }

  // A spawner of "Enemy" with a feed at the origin, started when the object wakes.
  Spawner& MakeSpawner(int count, int maxAlive, float interval, bool withTemplate = true) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("spawner");
    o.SetActive(false);
    auto& feed = o.AddComponent<RandomSpawnerFeed>();
    if (withTemplate) {
      feed.Objects = std::vector<std::shared_ptr<SpawnObject>>{
          std::make_shared<SpawnObject>(SpawnObject{"enemy", Engine::Templates::Prototype("Enemy"), 1})};
    }
    auto& s = o.AddComponent<Spawner>();
    s.Feed = &feed;
    s.SpawnCount = count;
    s.MaxAlive = maxAlive;
    s.Interval = interval;
    s.Complete.Add([this](Engine::Object*, const Engine::EventArgs&) { events.push_back("Complete@" + Now()); });
    s.AllDead.Add([this](Engine::Object*, const Engine::EventArgs&) { events.push_back("AllDead@" + Now()); });
    o.SetActive(true);
    return s;
  }
  static std::string Now() {
    const float t = Engine::Time::time();
    return std::to_string(static_cast<int>(std::lround(t * 100)));  // hundredths
  }
  static void Kill(const Engine::Ref<Engine::SceneObject>& obj) {
    obj->GetComponent<EventManager>()->RaiseDie(nullptr, Engine::EventArgs::Empty);
  }
  // Steps the clock in quarter seconds to `until`, noting the time of every spawn.
  void RunTo(Spawner& s, double until) {
    while (Engine::Time::time() < until - 1e-6) {
      const int before = s.SpawnCounter();
      Step(0.25);
      if (s.SpawnCounter() != before) events.push_back("spawn@" + Now());
    }
  }
  std::vector<std::string> events;
};

TEST_F(SpawnerTest, IntervalLimitAndCountAsATimeline) {
  Spawner& s = MakeSpawner(3, 2, 1.0f);
  Step(0.0);
  events.push_back("spawn@" + Now());
  EXPECT_EQ(s.SpawnCounter(), 1) << "the first step spawns at once";
  RunTo(s, 2.5);
  EXPECT_EQ(s.NumberOfAliveObjects(), 2);
  Kill(s.AliveObjects().front());
  EXPECT_EQ(s.NumberOfDeadObjects(), 1);
  RunTo(s, 4.0);
  EXPECT_EQ(events, (std::vector<std::string>{"spawn@0", "spawn@100", "Complete@300", "spawn@300"}));
  EXPECT_TRUE(s.IsAllSpawned());
}

TEST_F(SpawnerTest, AllDeadAtExactlyTheCountAndEachDeathOnce) {
  Spawner& s = MakeSpawner(2, 2, 0.5f);
  Step(0.0);
  RunTo(s, 1.0);
  ASSERT_EQ(s.NumberOfAliveObjects(), 2);
  const auto first = s.AliveObjects()[0];
  const auto second = s.AliveObjects()[1];
  Kill(first);
  Kill(first);  // no longer alive: ignored
  EXPECT_EQ(s.NumberOfDeadObjects(), 1);
  Engine::Destroy(first.Get());  // destroying after the death tells nobody again
  Step(0.1);
  Kill(second);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("AllDead", 0) == 0; }), 1);
  EXPECT_EQ(s.NumberOfDeadObjects(), 2);
}

TEST_F(SpawnerTest, DeadIntervalWaitsAFullIntervalAfterADeath) {
  Spawner& s = MakeSpawner(3, 1, 1.0f);
  s.DeadInterval = true;
  Step(0.0);
  RunTo(s, 1.5);
  Kill(s.AliveObjects().front());  // at 1.5: the next spawn waits until 2.5
  RunTo(s, 2.25);
  EXPECT_EQ(s.SpawnCounter(), 1);
  RunTo(s, 2.5);
  EXPECT_EQ(s.SpawnCounter(), 2);
}

TEST_F(SpawnerTest, LocationsInTurnAndTheRadiusAlongTheRightAxis) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("feed");
  o.SetActive(false);
  auto& feed = o.AddComponent<RandomSpawnerFeed>();
  for (int i = 0; i < 3; ++i) {
    Engine::SceneObject& at = *Engine::SceneObject::Create("at" + std::to_string(i));
    at.transform().SetPosition(Vector3(static_cast<float>(i) * 10, 0, 0));
    feed.Locations.emplace_back(at.transform());
  }
  feed.CycleLocations = true;
  o.SetActive(true);
  auto indices = [&] {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
      Vector3 p;
      Engine::Quaternion q;
      feed.GetNextLocation(p, q);
      out.push_back(feed.LastSpawnLocationIndex);
    }
    return out;
  };
  EXPECT_EQ(indices(), (std::vector<int>{0, 1, 2, 0}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(indices().front(), 0) << "enabling starts over";
  EXPECT_EQ(feed.CenterOfLocations(), Vector3(10, 0, 0));

  // Turned a quarter about y, the location's right axis is -z.
  feed.Locations[0]->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  feed.SpawnRadius = 2;
  feed.LastSpawnLocationIndex = -1;
  for (int i = 0; i < 5; ++i) {
    Vector3 p;
    Engine::Quaternion q;
    feed.LastSpawnLocationIndex = 2;  // next: 0
    feed.GetNextLocation(p, q);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_LE(p.z, 1e-4f);
    EXPECT_GE(p.z, -2 - 1e-4f);
  }

  // A location destroyed after creation: the feed's own place, with a warning.
  Engine::Destroy(feed.Locations[1]->gameObject());
  Step(0.0);
  feed.SpawnRadius = 0;
  Vector3 p(1, 1, 1);
  Engine::Quaternion q;
  feed.LastSpawnLocationIndex = 0;
  feed.GetNextLocation(p, q);
  EXPECT_EQ(p, o.transform().position());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "spawn location 1"));
}

TEST_F(SpawnerTest, OnlyHiddenPlacesWhenAskedTo) {
  Engine::SceneObject& cam = *Engine::SceneObject::Create("camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Engine::Camera>();
  cam.transform().SetPosition(Vector3(0, 0, -10));  // looks along +z at the origin
  Spawner& s = MakeSpawner(1, 1, 1.0f);
  s.OnlySpawnHidden = true;
  EXPECT_FALSE(s.Spawn()) << "the origin is in view";
  EXPECT_EQ(s.SpawnCounter(), 0);
  cam.transform().SetPosition(Vector3(0, 0, 10));  // the origin is behind it now
  EXPECT_TRUE(s.Spawn());
  EXPECT_EQ(s.SpawnCounter(), 1);
}

TEST_F(SpawnerTest, IdsAndTheRegistry) {
  auto make = [](std::uint16_t id) -> Spawner& {
    Engine::SceneObject& o = *Engine::SceneObject::Create("s");
    o.SetActive(false);
    auto& s = o.AddComponent<Spawner>();
    s.Id = id;
    o.SetActive(true);
    return s;
  };
  Spawner& squatter = make(60536);  // a generated id already taken is skipped
  Spawner& a = make(7);
  Spawner& b = make(7);
  Spawner& c = make(7);
  EXPECT_EQ(a.Id, 7);
  EXPECT_EQ(b.Id, 60535);
  EXPECT_EQ(c.Id, 60537);
  EXPECT_EQ(Spawner::GetSpawner(7), &a);
  EXPECT_EQ(Spawner::GetSpawner(60536), &squatter);
  EXPECT_EQ(Spawner::AllSpawners().size(), 4u);
  b.Id = 7;  // not its entry any more: unregistering leaves a's
  Spawner::Unregister(b);
  EXPECT_EQ(Spawner::GetSpawner(7), &a);
  Engine::Destroy(a.gameObject());
  Step(0.0);
  EXPECT_EQ(Spawner::GetSpawner(7), nullptr);
}

TEST_F(SpawnerTest, AFeedWithoutTemplateSpawnsAndCountsNothing) {
  Spawner& s = MakeSpawner(1, 1, 1.0f, false);
  EXPECT_FALSE(s.Spawn());
  EXPECT_EQ(s.SpawnCounter(), 0);
  EXPECT_TRUE(events.empty()) << "no Complete with nothing made";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "invalid object to spawn"));
}

TEST_F(SpawnerTest, BadFeedWeightsAreReported) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("feed");
  o.SetActive(false);
  auto& feed = o.AddComponent<RandomSpawnerFeed>();
  feed.Objects = std::vector<std::shared_ptr<SpawnObject>>{nullptr};
  o.SetActive(true);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "SpawnObject is null"));
  o.SetActive(false);
  feed.Objects = std::vector<std::shared_ptr<SpawnObject>>{std::make_shared<SpawnObject>(SpawnObject{"x", {}, -1})};
  o.SetActive(true);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "element weight must be greater than or equal to zero"));
}

// A tree whose one state holds a shared key around an endless action.
class GuardTree : public AI::BehaviorTree {
 public:
  explicit GuardTree(std::shared_ptr<AI::AccessKey> key) : _key(std::move(key)) {}
  std::string Name() const override { return "guard"; }
  std::string DefaultState() const override { return "watch"; }
  int resets = 0;

 protected:
  std::vector<std::shared_ptr<AI::BehaviorTreeState>> CreateTree() override {
    auto state = std::make_shared<AI::BehaviorTreeState>("watch", 0);
    auto door = std::make_shared<AI::AccessLimitDecorator>("door", AI::ConditionHandler{}, _key);
    auto hold = std::make_shared<AI::Action>("hold", [](AI::Behavior*, bool, const AI::BehaviorParameterCollection*) {
      return AI::BehaviorResult::Running;
    });
    hold->Reset.Add([this](AI::Action&) { ++resets; });
    door->SetChild(hold);
    state->Add(door);
    return {state};
  }

 private:
  std::shared_ptr<AI::AccessKey> _key;
};

TEST_F(SpawnerTest, PooledOrDestroyedControllersTellTheirSpawnerOnceAndLetGoOfKeys) {
  Engine::Templates::Register("Pooled", [](Engine::SceneObject& root) {
    root.AddComponent<Managers::CacheBehavior>();
    root.AddComponent<EventManager>();
    root.AddComponent<Controller>();
  });
  Engine::SceneObject& group = *Engine::SceneObject::Create("group");
  group.SetActive(false);
  auto& g = group.AddComponent<Managers::CacheGroup>();
  Managers::CacheObject pool;
  pool.Prefab = Engine::Templates::Prototype("Pooled");
  pool.CacheSize = 2;
  g.Caches.push_back(pool);
  group.SetActive(true);

  Spawner& s = MakeSpawner(2, 2, 0.25f);
  auto& feed = static_cast<RandomSpawnerFeed&>(*s.Feed);
  feed.Objects = std::vector<std::shared_ptr<SpawnObject>>{
      std::make_shared<SpawnObject>(SpawnObject{"pooled", Engine::Templates::Prototype("Pooled"), 1})};
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  Step(0.0);
  RunTo(s, 0.5);
  ASSERT_EQ(s.NumberOfAliveObjects(), 2);

  auto key = std::make_shared<AI::CounterLimitAccessKey>("door", 1);
  Controller* holder = s.AliveObjects()[0]->GetComponent<Controller>();
  auto tree = AI::BehaviorTree::Create<GuardTree>(key);
  holder->SetBehavior(tree);
  tree->Update();
  EXPECT_EQ(key->AccessCount(), 1);

  const auto objects = s.AliveObjects();
  s.KillAllAlives();
  EXPECT_EQ(s.NumberOfAliveObjects(), 0);
  EXPECT_EQ(s.NumberOfDeadObjects(), 2);
  EXPECT_EQ(key->AccessCount(), 0) << "pooling reset the tree and gave the key back";
  EXPECT_EQ(tree->resets, 1);
  for (const auto& obj : objects) Engine::Destroy(obj.Get());
  Step(0.0);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("AllDead", 0) == 0; }), 1);
}

TEST_F(SpawnerTest, ControllersAndTheirManagersAndTrees) {
  struct Manager final : IControllerManager {
    std::vector<std::string> calls;
    void Register(Controller& c) override { calls.push_back("+" + c.gameObject().Name()); }
    bool UnRegister(Controller& c) override {
      calls.push_back("-" + c.gameObject().Name());
      return true;
    }
  } manager;
  Global::Register(&manager);
  Engine::SceneObject& o = *Engine::SceneObject::Create("hero");
  o.AddComponent<Health>();
  auto& c = o.AddComponent<Controller>();
  EXPECT_NE(c.Health(), nullptr);
  EXPECT_TRUE(manager.calls.empty()) << "from the start hook";
  Step(0.0);
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"+hero"}));

  auto key = std::make_shared<AI::CounterLimitAccessKey>("k", 1);
  auto first = AI::BehaviorTree::Create<GuardTree>(key);
  c.SetBehavior(first);
  first->Update();
  c.SetBehavior(AI::BehaviorTree::Create<GuardTree>(key));
  EXPECT_EQ(first->resets, 1) << "the replaced tree is reset";

  // A spawner destroyed before its objects die is not told.
  Spawner& s = MakeSpawner(1, 1, 1.0f);
  ASSERT_TRUE(s.Spawn());
  const auto spawned = s.AliveObjects()[0];
  Engine::Destroy(s.gameObject());
  Step(0.0);
  Kill(spawned);

  Engine::Destroy(o);
  Step(0.0);
  EXPECT_EQ(manager.calls.back(), "-hero");
  Global::UnRegister(&manager);
}

TEST_F(SpawnerTest, NavigationMarkersShowOnlyForTheBake) {
  Engine::SceneObject& shown = *Engine::SceneObject::Create("marker");
  shown.AddComponent<AI::NavGenObject>();
  auto& r1 = shown.AddComponent<Engine::Renderer>();
  Engine::SceneObject& hidden = *Engine::SceneObject::Create("hidden marker");
  hidden.AddComponent<AI::NavGenObject>();
  auto& r2 = hidden.AddComponent<Engine::Renderer>();
  hidden.SetActive(false);
  Engine::SceneObject::Create("bare")->AddComponent<AI::NavGenObject>();
  AI::NavGenObject::EnableForBake(false);
  EXPECT_FALSE(r1.enabled());
  EXPECT_FALSE(r2.enabled()) << "inactive objects too";
  AI::NavGenObject::EnableForBake(true);
  EXPECT_TRUE(r1.enabled() && r2.enabled());
}

}  // namespace
}  // namespace Tarvo::Framework
