#include "effects/effects/ExplosionIndicator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/managers/CacheManager.h"
#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarvo::Framework::Effects {
namespace {

std::vector<std::string>* gJournal = nullptr;

// The scenes' markers draw themselves; this one notes its calls.
class NotedIndicator : public ExplosionIndicator {
 protected:
  void StartIndicator() override { Note("start"); }
  void EndIndicator() override { Note("end"); }
  void UpdateIndicator() override { Note("update"); }

 private:
  static void Note(const char* what) {
    if (gJournal != nullptr && (gJournal->empty() || gJournal->back() != what)) gJournal->push_back(what);
  }
};

class ExplosionIndicatorTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    gJournal = &journal;
  }
  void TearDown() override {
    gJournal = nullptr;
    Global::IsGamePaused = false;
    ClockTest::TearDown();
  }
  std::vector<std::string> journal;
};

TEST_F(ExplosionIndicatorTest, LivesItsTimeFollowingItsTarget) {
  Engine::SceneObject& target = *Engine::SceneObject::Create("target");
  Engine::SceneObject& o = *Engine::SceneObject::Create("marker");
  auto& marker = o.AddComponent<NotedIndicator>();
  marker.LifeTime = 2;
  marker.SelfDestroy = true;
  marker.StickOffset = Engine::Vector3(0, 1, 0);
  Engine::Ref<Engine::SceneObject> ref(o);
  Step(0.0);
  marker.Show();
  marker.StickTo(&target.transform());
  target.transform().SetPosition(Engine::Vector3(3, 0, 0));
  Step(1.0);
  EXPECT_NEAR(marker.Percent(), 0.5f, 1e-4f);
  EXPECT_EQ(o.transform().position(), Engine::Vector3(3, 1, 0));
  Global::IsGamePaused = true;
  Step(0.5);
  Global::IsGamePaused = false;
  Step(1.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "start", "update", "end"}));
  EXPECT_FALSE(ref) << "back to the pool (destroyed without one)";
}

TEST_F(ExplosionIndicatorTest, RealTimeCountsAtTimeScaleZeroButNotWhilePaused) {
  auto& marker = Engine::SceneObject::Create("marker")->AddComponent<NotedIndicator>();
  marker.LifeTime = 2;
  marker.RealTime = true;
  Step(0.0);
  marker.Show();
  Engine::Time::SetTimeScale(0);
  Step(1.0);
  EXPECT_NEAR(marker.Percent(), 0.5f, 1e-4f) << "real time runs at time scale 0";
  Global::IsGamePaused = true;
  Step(1.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "start", "update"})) << "paused: no step, no end";
  Global::IsGamePaused = false;
  Step(0.01);
  Engine::Time::SetTimeScale(1);
  EXPECT_EQ(journal.back(), "end");
  EXPECT_FALSE(marker.IsShown());
}

TEST_F(ExplosionIndicatorTest, SelfDestroyReturnsAPooledMarkerToItsPool) {
  Engine::Templates::Register("Marker", [](Engine::SceneObject& root) {
    root.AddComponent<Managers::CacheBehavior>();
    auto& m = root.AddComponent<NotedIndicator>();
    m.LifeTime = 0.5f;
    m.SelfDestroy = true;
  });
  Engine::SceneObject& group = *Engine::SceneObject::Create("pools");
  group.SetActive(false);
  auto& g = group.AddComponent<Managers::CacheGroup>();
  Managers::CacheObject pool;
  pool.Prefab = Engine::Templates::Prototype("Marker");
  pool.CacheSize = 1;
  g.Caches.push_back(pool);
  group.SetActive(true);
  Step(0.0);
  Engine::SceneObject* first = Managers::CacheManager::Spawn(pool.Prefab, Engine::Vector3(), Engine::Quaternion::identity);
  ASSERT_NE(first, nullptr);
  Engine::Ref<Engine::SceneObject> ref(first);
  first->GetComponent<NotedIndicator>()->Show();
  Step(0.6);
  ASSERT_TRUE(ref) << "kept by its pool";
  EXPECT_FALSE(first->ActiveSelf()) << "back in the pool";
  EXPECT_EQ(Managers::CacheManager::Spawn(pool.Prefab, Engine::Vector3(), Engine::Quaternion::identity), first) << "and used again";
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
