#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/managers/CacheLifeTime.h"
#include "base/managers/CacheManager.h"
#include "base/modules/FramePerSecond.h"
#include "base/ui/LocalizationRefreshers.h"
#include "base/testing/TestClock.h"
#include "engine/core/Display.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/core/Templates.h"

namespace Tarvo::Framework {
namespace {

using Managers::CacheBehavior;
using Managers::CacheGroup;
using Managers::CacheLifeTime;
using Managers::CacheManager;
using Managers::CacheObject;

class LifeTimeTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    CacheObject::ResetIdGenerator();
    Engine::Templates::Register("Shell", [](Engine::SceneObject& root) {
      root.AddComponent<CacheBehavior>();
      root.AddComponent<CacheLifeTime>().LifeTime = 1;
      // What cameras see: a renderer on a child.
      auto& look = Engine::SceneObject::Create("look", &root)->AddComponent<Engine::Renderer>();
      look.SetLocalBounds(Engine::Bounds(Engine::Vector3(), Engine::Vector3(1, 1, 1)));
    });
    Engine::SceneObject& obj = *Engine::SceneObject::Create("Group");
    obj.SetActive(false);
    group = &obj.AddComponent<CacheGroup>();
    CacheObject pool;
    pool.Prefab = Engine::Templates::Prototype("Shell");
    pool.CacheSize = 1;
    group->Caches.push_back(pool);
    obj.SetActive(true);
  }
  void TearDown() override {
    ClockTest::TearDown();
  }
  Engine::SceneObject* Spawn() {
    return CacheManager::Spawn(Engine::Templates::Prototype("Shell"), Engine::Vector3(), Engine::Quaternion::identity,
                               true);
  }
  CacheGroup* group = nullptr;
};

TEST_F(LifeTimeTest, APoolSizeFromTheEditorIsBounded) {
  struct Case {
    int cacheSize, made;
  };
  for (const Case c : {Case{std::numeric_limits<int>::max(), CacheObject::MaxCacheSize}, Case{-1, 1}, Case{3, 3}}) {
    Engine::SceneObject& obj = *Engine::SceneObject::Create("Bounded");
    obj.SetActive(false);
    auto& bounded = obj.AddComponent<CacheGroup>();
    CacheObject pool;
    pool.Prefab = Engine::Templates::Prototype("Shell");
    pool.CacheSize = c.cacheSize;
    bounded.Caches.push_back(pool);
    obj.SetActive(true);
    ASSERT_EQ(bounded.Caches.size(), 1u);
    EXPECT_EQ(bounded.Caches[0].IdleCount(), c.made) << c.cacheSize;
    Engine::DestroyImmediate(obj);
  }
}

TEST_F(LifeTimeTest, ReturnsAfterItsLifeTimeAndRestartsOnEachSpawn) {
  Step(0.1);
  Engine::SceneObject* s = Spawn();
  Step(0.5);
  EXPECT_TRUE(s->ActiveSelf());
  Step(0.6);
  EXPECT_FALSE(s->ActiveSelf());
  EXPECT_TRUE(s->GetComponent<CacheBehavior>()->IsCached);
  EXPECT_EQ(Spawn(), s);
  Step(0.9);
  EXPECT_TRUE(s->ActiveSelf());  // the full lifetime again
}

TEST_F(LifeTimeTest, DisabledComponentHoldsOffTheReturn) {
  Step(0.1);
  Engine::SceneObject* s = Spawn();
  CacheLifeTime* life = s->GetComponent<CacheLifeTime>();
  life->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(s->ActiveSelf());
  life->SetEnabled(true);
  Step(0.5);
  EXPECT_TRUE(s->ActiveSelf());
  Step(0.6);
  EXPECT_FALSE(s->ActiveSelf());
}

TEST_F(LifeTimeTest, InvisibleModeWaitsUntilNoCameraSeesIt) {
  Engine::Display::SetSize(540, 960);
  Engine::SceneObject& eye = *Engine::SceneObject::Create("eye");
  eye.transform().SetPosition(Engine::Vector3(0, 0, -10));
  eye.AddComponent<Engine::Camera>();
  Step(0.1);
  Engine::SceneObject* s = Spawn();
  s->GetComponent<CacheLifeTime>()->CacheInvisible = true;
  Step(0.05);  // the render pass of this frame sees it
  Step(1.0);   // over, but seen: checked again in 0.5 s
  EXPECT_TRUE(s->ActiveSelf());
  eye.transform().SetEulerAngles(Engine::Vector3(0, 180, 0));  // looks away from now on
  Step(0.3);
  EXPECT_TRUE(s->ActiveSelf());
  Step(0.3);
  EXPECT_FALSE(s->ActiveSelf());
}

using FramePerSecondTest = Testing::ClockTest;

TEST_F(FramePerSecondTest, MeasuresFramesOverRealTimeByRoutineOrStep) {
  for (bool routine : {true, false}) {
    TearDown();
    SetUp();
    Engine::SceneObject& o = *Engine::SceneObject::Create("fps");
    o.SetActive(false);
    auto& fps = o.AddComponent<Modules::FramePerSecond>();
    fps.Coroutine = routine;
    o.SetActive(true);
    EXPECT_EQ(fps.FPS(), 0);
    for (int i = 0; i < 40; ++i) Step(0.02);  // 50 frames a second
    EXPECT_NEAR(fps.FPS(), 50, 2) << (routine ? "routine" : "step");
    for (int i = 0; i < 20; ++i) Step(0.05);
    EXPECT_NEAR(fps.FPS(), 20, 2) << (routine ? "routine" : "step");
  }
}

TEST(LocalizationRefreshers, RunInTheFixedOrderSkippingEmptySlots) {
  using UI::LocalizationRefreshers;
  using UI::Refresher;
  LocalizationRefreshers::Reset();
  std::vector<std::string> ran;
  for (Refresher r : {Refresher::LocalizedFont2, Refresher::LocalizedImage, Refresher::RtlTransform,
                      Refresher::LocalizedChildAlignmentLayoutGroup}) {
    LocalizationRefreshers::Register(r, [&ran, r] { ran.emplace_back(LocalizationRefreshers::Name(r)); });
  }
  EXPECT_FALSE(LocalizationRefreshers::IsRegistered(Refresher::LocalizedText));
  LocalizationRefreshers::UpdateAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"LocalizedChildAlignmentLayoutGroup", "LocalizedImage", "RtlTransform",
                                           "LocalizedFont2"}));
  EXPECT_EQ(LocalizationRefreshers::Name(Refresher::RtlReverseArrangement), "RtlReverseArrangement");
  EXPECT_EQ(static_cast<int>(Refresher::LocalizedFont2), LocalizationRefreshers::kCount - 1);
  LocalizationRefreshers::Reset();
  ran.clear();
  LocalizationRefreshers::UpdateAll();
  EXPECT_TRUE(ran.empty());

  // A refresher that clears the registry while the refresh runs: this run goes on, the next runs nothing.
  const std::string big(64, 'x');  // a capture too large to sit inside the function object
  LocalizationRefreshers::Register(Refresher::LocalizedText, [&ran, big] {
    LocalizationRefreshers::Reset();
    ran.push_back(big.substr(0, 1));
  });
  LocalizationRefreshers::Register(Refresher::RtlSlider, [&ran] { ran.emplace_back("RtlSlider"); });
  LocalizationRefreshers::UpdateAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"x", "RtlSlider"}));
  EXPECT_FALSE(LocalizationRefreshers::IsRegistered(Refresher::RtlSlider));
}

}  // namespace
}  // namespace Tarvo::Framework
