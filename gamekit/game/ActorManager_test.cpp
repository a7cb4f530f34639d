#include "gamekit/game/ActorManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/managers/CacheManager.h"
#include "core/Global.h"
#include "core/settings/Settings.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Game {
namespace {

using Engine::Vector3;

class TestActor : public Actor {
 public:
  Game::ActorType type = ActorType::Enemy;
  float distanceToPlayer = 0.0f;
  Game::ActorType ActorType() const override { return type; }
  float DistanceToPlayer() const override { return distanceToPlayer; }
};

// Notes every hit its object's hub raises; may throw to test the kill pass.
class HitNote : public Framework::StaticBehaviour {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  static inline bool throwOnHit = false;
  static inline float volumeSeen = -1.0f;

 protected:
  void HookEvents() override {
    StaticBehaviour::HookEvents();
    if (Events() != nullptr) Events()->Hit.Add(this, &HitNote::OnHit);
  }
  void UnhookEvents() override {
    StaticBehaviour::UnhookEvents();
    if (Events() != nullptr) Events()->Hit.Remove(this, &HitNote::OnHit);
  }

 private:
  void OnHit(Engine::Object* sender, const Framework::HitEventArgs& hit) {
    if (journal != nullptr) {
      journal->push_back(gameObject().Name() + " " + std::to_string(static_cast<int>(hit.Damage())) +
                         (sender == nullptr ? "" : " with a sender"));
    }
    if (Framework::Global* root = Framework::Global::Instance()) volumeSeen = root->Settings().MasterVolume();
    if (throwOnHit) throw std::runtime_error("handler failed");
  }
};

class ActorManagerTest : public Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000);
    ActorManager::ResetForTests();
    manager = std::make_unique<ActorManager>();
    Framework::Global::Register(manager.get());
    HitNote::journal = &journal;
  }
  void TearDown() override {
    HitNote::journal = nullptr;
    HitNote::throwOnHit = false;
    manager.reset();
    ActorManager::ResetForTests();
    CoreFixture::TearDown();
  }
  // An actor with health, hub and hit note, started (so registered).
  TestActor& Spawn(const std::string& name, Game::ActorType type, Vector3 at = {}, std::uint16_t id = 0,
                   bool poolable = false) {
    auto object = Engine::SceneObject::Create(name);
    object->SetActive(false);
    object->transform().SetPosition(at);
    object->AddComponent<Framework::EventManager>();
    object->AddComponent<Framework::Health>();
    object->AddComponent<HitNote>();
    if (poolable) object->AddComponent<Framework::Managers::CacheBehavior>();
    TestActor& a = object->AddComponent<TestActor>();
    a.type = type;
    a.Id = id;
    object->SetActive(true);
    Step(0.0);
    return a;
  }
  static void Kill(Actor& a) { a.Health()->SetCurrentHealth(0.0f); }
  static std::vector<std::string> Names(const ActorManager::List& list) {
    std::vector<std::string> names;
    for (const auto& ref : list) names.push_back(ref.Get() ? ref->gameObject().Name() : "gone");
    return names;
  }

  std::unique_ptr<ActorManager> manager;
  std::vector<std::string> journal;
};

TEST_F(ActorManagerTest, StartingActorsJoinTheirSidesAndDestroyedOnesLeave) {
  TestActor& p = Spawn("p", ActorType::Player);
  TestActor& e = Spawn("e", ActorType::Enemy);
  Spawn("pf", ActorType::PlayerFriend);
  Spawn("ef", ActorType::EnemyFriend);
  Spawn("o", ActorType::None);
  EXPECT_EQ(Names(ActorManager::Players()), (std::vector<std::string>{"p"}));
  EXPECT_EQ(Names(ActorManager::Enemies()), (std::vector<std::string>{"e"}));
  EXPECT_EQ(Names(ActorManager::Friends(true)), (std::vector<std::string>{"pf"}));
  EXPECT_EQ(Names(ActorManager::Friends(false)), (std::vector<std::string>{"ef"}));
  EXPECT_EQ(Names(ActorManager::Others()), (std::vector<std::string>{"o"}));

  EXPECT_TRUE(manager->UnRegister(e));
  EXPECT_FALSE(manager->UnRegister(e)) << "the second time";
  Engine::Destroy(p.gameObject());
  Step(0.0);
  EXPECT_TRUE(ActorManager::Players().empty()) << "the destroy hook unregisters";
}

TEST_F(ActorManagerTest, TheMainPlayerIsTheRegisteredPlayerWithTheMainId) {
  ActorManager::SetMainPlayerId(7);
  Spawn("five", ActorType::Player, {}, 5);
  TestActor& seven = Spawn("seven", ActorType::Player, {}, 7);
  EXPECT_EQ(ActorManager::MainPlayer(), &seven);
  EXPECT_TRUE(manager->UnRegister(seven));
  EXPECT_EQ(ActorManager::MainPlayer(), nullptr) << "the next read searches again and finds none";
  ActorManager::SetMainPlayerId(5);
  EXPECT_EQ(ActorManager::MainPlayer()->gameObject().Name(), "five");
}

TEST_F(ActorManagerTest, RandomPicksChooseOnlyLiveActors) {
  TestActor& first = Spawn("first", ActorType::Enemy);
  Kill(first);
  EXPECT_EQ(ActorManager::GetRandomAliveEnemy(), nullptr) << "one dead enemy";
  TestActor& second = Spawn("second", ActorType::Enemy);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(ActorManager::GetRandomAliveEnemy(), &second);
  EXPECT_EQ(ActorManager::GetRandomAliveEnemyFriend(), nullptr) << "an empty list";
  TestActor& lone = Spawn("friend", ActorType::PlayerFriend);
  EXPECT_EQ(ActorManager::GetRandomAliveFriend(true), &lone);
  EXPECT_EQ(ActorManager::EnemyAliveCount(), 1);
}

TEST_F(ActorManagerTest, CleanSceneKeepsTheMostRecentlyDeadAndAlwaysALoneBody) {
  Spawn("alive", ActorType::Enemy);
  TestActor& lone = Spawn("lone", ActorType::Enemy);
  Step(10.0);
  Kill(lone);
  ActorManager::CleanSceneRelativeToDeadTime(0);
  Step(0.0);
  EXPECT_EQ(ActorManager::Enemies().size(), 2u) << "a single body stays even with no room for bodies";

  TestActor& twenty = Spawn("twenty", ActorType::EnemyFriend);
  Step(10.0);
  Kill(twenty);
  TestActor& thirty = Spawn("thirty", ActorType::PlayerFriend);
  Step(10.0);
  Kill(thirty);
  ActorManager::CleanSceneRelativeToDeadTime(1);
  Step(0.0);
  EXPECT_EQ(Names(ActorManager::Enemies()), (std::vector<std::string>{"alive"}));
  EXPECT_TRUE(ActorManager::EnemyFriends().empty());
  EXPECT_EQ(Names(ActorManager::PlayerFriends()), (std::vector<std::string>{"thirty"})) << "the one dead at 30 s";
}

TEST_F(ActorManagerTest, CleanSceneByDistanceRemovesTheFarthestBodies) {
  TestActor& near = Spawn("near", ActorType::Enemy);
  TestActor& far = Spawn("far", ActorType::Enemy);
  TestActor& unknown = Spawn("unknown", ActorType::Enemy);
  near.distanceToPlayer = 1;
  far.distanceToPlayer = 9;
  unknown.distanceToPlayer = NAN;  // ordered last: kept before any number
  for (Actor* a : {static_cast<Actor*>(&near), static_cast<Actor*>(&far), static_cast<Actor*>(&unknown)}) Kill(*a);
  ActorManager::CleanSceneRelativeToPlayer(2);
  Step(0.0);
  EXPECT_EQ(Names(ActorManager::Enemies()), (std::vector<std::string>{"near", "unknown"}));
}

TEST_F(ActorManagerTest, SilentKillsHitEveryLiveEnemyOnceAndPutTheVolumeBack) {
  Framework::Global& root = Engine::SceneObject::Create("GlobalSettings")->AddComponent<Framework::Global>();
  root.Settings().SetMasterVolume(0.8f);
  TestActor& e1 = Spawn("e1", ActorType::Enemy);
  e1.Health()->SetKevlar(30);
  TestActor& dead = Spawn("dead", ActorType::Enemy);
  Kill(dead);
  Spawn("ef", ActorType::EnemyFriend).Health()->SetCurrentHealth(40);
  Spawn("pf", ActorType::PlayerFriend);
  manager->Register(Spawn("none", ActorType::None));  // registered twice: not an enemy either
  ActorManager::KillAllEnemies(true);
  EXPECT_EQ(HitNote::volumeSeen, 0.0f) << "the deaths play muted";
  EXPECT_EQ(journal, (std::vector<std::string>{"e1 130", "ef 40"})) << "health plus kevlar, no sender";
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 0.8f);
  EXPECT_EQ(ActorManager::EnemyAliveCount() + ActorManager::EnemyFriendAliveCount(), 0);
  EXPECT_EQ(ActorManager::PlayerFriendAliveCount(), 1);
}

TEST_F(ActorManagerTest, AKillPassThatThrowsStillPutsTheVolumeBack) {
  Framework::Global& root = Engine::SceneObject::Create("GlobalSettings")->AddComponent<Framework::Global>();
  root.Settings().SetMasterVolume(0.8f);
  Spawn("e1", ActorType::Enemy);
  HitNote::throwOnHit = true;
  EXPECT_THROW(ActorManager::KillAllEnemies(true), std::runtime_error);
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 0.8f) << "else the user's saved volume stays 0";
}

TEST_F(ActorManagerTest, APooledActorIsNeitherAliveNorABody) {
  TestActor& pooled = Spawn("pooled", ActorType::Enemy, {}, 0, true);
  Spawn("other", ActorType::Enemy);
  auto& cache = *pooled.gameObject().GetComponent<Framework::Managers::CacheBehavior>();
  Kill(pooled);
  cache.IsCached = true;  // returned to its pool, which resets its health
  pooled.Health()->Reset(100);
  EXPECT_FALSE(pooled.IsAlive());
  EXPECT_FALSE(pooled.IsBody());
  EXPECT_EQ(ActorManager::EnemyAliveCount(), 1);
  int walked = 0;
  for (Actor* a : ActorManager::EnemiesAlive()) {
    EXPECT_EQ(a->gameObject().Name(), "other");
    ++walked;
  }
  EXPECT_EQ(walked, 1);
  ActorManager::KillAllEnemies(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"other 100"}));
}

TEST_F(ActorManagerTest, ActorsMayJoinAndLeaveWhileTheLiveOnesAreWalked) {
  Spawn("a", ActorType::Enemy);
  TestActor& b = Spawn("b", ActorType::Enemy);
  Spawn("c", ActorType::Enemy);
  std::vector<std::string> walked;
  for (Actor* a : ActorManager::EnemiesAlive()) {
    walked.push_back(a->gameObject().Name());
    if (walked.size() == 1) {
      manager->UnRegister(b);
      for (int i = 0; i < 40; ++i) manager->Register(b);  // grows the list past its first capacity
    }
    if (walked.size() > 50) break;
  }
  EXPECT_EQ(walked.front(), "a");
  EXPECT_EQ(walked[1], "c");
  EXPECT_EQ(walked.size(), 42u);
}

TEST_F(ActorManagerTest, SortPutsTheNearestFirstHorizontallyOrInFull) {
  Spawn("high", ActorType::Enemy, {1, 100, 0});
  Spawn("mid", ActorType::Enemy, {5, 0, 0});
  // Transforms refuse NaN; a distance past float range is the farthest there is.
  TestActor& nan = Spawn("nan", ActorType::Enemy, {std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()});
  Spawn("low", ActorType::Enemy, {3, 0, 0});
  ActorManager::SortEnemies({0, 0, 0}, true);
  EXPECT_EQ(Names(ActorManager::Enemies()), (std::vector<std::string>{"high", "low", "mid", "nan"}));
  EXPECT_FLOAT_EQ(ActorManager::Enemies()[0]->Distance(), 1.0f);
  EXPECT_TRUE(std::isinf(nan.Distance()));
  ActorManager::SortEnemies({0, 0, 0}, false);
  EXPECT_EQ(Names(ActorManager::Enemies()), (std::vector<std::string>{"low", "mid", "high", "nan"}));
  ActorManager::Sort(nullptr, {}, false);  // nothing
}

TEST_F(ActorManagerTest, LookupsFindByIdAndKind) {
  Spawn("p", ActorType::Player, {}, 3);
  Spawn("o", ActorType::None, {}, 3);
  TestActor& o2 = Spawn("o2", ActorType::None, {}, 4);
  EXPECT_EQ(ActorManager::GetActor(3)->gameObject().Name(), "p") << "players are searched first";
  EXPECT_EQ(ActorManager::GetActor(4), &o2);
  EXPECT_EQ(ActorManager::GetActor(9), nullptr);
  Kill(o2);
  EXPECT_EQ(ActorManager::GetOthers<TestActor>(true).size(), 1u);
  EXPECT_EQ(ActorManager::GetOthers<TestActor>(false).size(), 2u);
  ActorManager::Clear();
  EXPECT_EQ(ActorManager::GetActor(3), nullptr);
}

TEST_F(ActorManagerTest, WithoutAManagerTheQueriesAnswerEmpty) {
  Spawn("e", ActorType::Enemy);
  manager.reset();
  EXPECT_EQ(ActorManager::Instance(), nullptr) << "the instance is gone with its manager";
  EXPECT_TRUE(ActorManager::Enemies().empty());
  EXPECT_EQ(ActorManager::EnemyAliveCount(), 0);
  EXPECT_EQ(ActorManager::GetRandomAliveEnemy(), nullptr);
  EXPECT_EQ(ActorManager::MainPlayer(), nullptr);
  EXPECT_EQ(ActorManager::EnemiesAlive().begin() == ActorManager::AliveActors::End{}, true);
  ActorManager::KillAllEnemies(true);
  ActorManager::CleanSceneRelativeToDeadTime(0);
  ActorManager::SortEnemies({}, true);
  ActorManager::Clear();
  EXPECT_TRUE(journal.empty());
}

TEST_F(ActorManagerTest, AnActorWithoutHealthIsAliveAndNeverHitByKills) {
  auto object = Engine::SceneObject::Create("ghost");
  TestActor& ghost = object->AddComponent<TestActor>();
  Step(0.0);
  EXPECT_TRUE(ghost.IsAlive());
  EXPECT_EQ(ActorManager::EnemyAliveCount(), 1);
  ActorManager::KillAllEnemies(false);
  EXPECT_EQ(ActorManager::EnemyAliveCount(), 1);
}

}  // namespace
}  // namespace Tarvo::Game
