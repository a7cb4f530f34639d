#include "core/modules/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace Tarvo::Framework::Modules {
namespace {

// Any component with an enabled flag.
class Switchable : public Engine::Component {};

class SchedulerTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000);  // long frames count whole
    host = Engine::SceneObject::Create("Scheduler");
    host->AddComponent<Scheduler>();
  }
  Engine::Ref<Engine::SceneObject> host;
  std::vector<std::string> ran;
};

TEST_F(SchedulerTest, NeverRunsInsideTheCallEvenWithoutDelay) {
  Scheduler::Action(0, [this] { ran.push_back("a"); });
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  Scheduler::Action(0, nullptr);
  Step();
  EXPECT_EQ(ran.size(), 1u) << "a null action is waited for and skipped";
}

TEST_F(SchedulerTest, StandsStillAtTimeScaleZero) {
  Engine::Time::SetTimeScale(0);
  Scheduler::Action(2, [this] { ran.push_back("a"); });
  StepFrames(10, 1.0);
  EXPECT_TRUE(ran.empty());
  Engine::Time::SetTimeScale(1);
  Step(1.0);
  EXPECT_TRUE(ran.empty());
  Step(1.01);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SchedulerTest, RequestsRunByTheirWakeUpTimes) {
  auto target = Engine::SceneObject::Create("Panel");
  Scheduler::Activate(target.Get(), 1, false);
  Scheduler::Activate(target.Get(), 0.5f, true);
  target->SetActive(false);
  Step(0.6);
  EXPECT_TRUE(target->ActiveSelf());
  Step(0.5);
  EXPECT_FALSE(target->ActiveSelf());

  auto& button = target->AddComponent<Switchable>();
  Scheduler::Enable(&button, 0.1f, false);
  Scheduler::Enable(&button, 0.2f, true);
  Scheduler::Enable(&button, 0.3f, false);
  Step(0.15);
  EXPECT_FALSE(button.enabled());
  Step(0.1);
  EXPECT_TRUE(button.enabled());
  Step(0.1);
  EXPECT_FALSE(button.enabled());
}

TEST_F(SchedulerTest, ASecondSchedulerIsWarnedOnceAndNeverServes) {
  auto second = Engine::SceneObject::Create("Second");
  second->AddComponent<Scheduler>();
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Warning), (std::vector<std::string>{"found more than one Scheduler in scene"}));
  Engine::Destroy(second.Get());
  Step();
  Scheduler::Action(0, [this] { ran.push_back("a"); });
  Step();
  EXPECT_EQ(ran.size(), 1u) << "destroying the second one left the first in place";
}

TEST_F(SchedulerTest, DeactivatingOrDestroyingTheSchedulerDropsWhatIsPending) {
  Scheduler::Action(1, [this] { ran.push_back("dropped"); });
  host->SetActive(false);
  host->SetActive(true);
  Step(2);
  EXPECT_TRUE(ran.empty()) << "pending work does not resume";

  Scheduler::Action(1, [this] { ran.push_back("dropped too"); });
  Engine::Destroy(host.Get());
  Step(2);
  Scheduler::Action(0, [this] { ran.push_back("no scheduler"); });
  Step(1);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(SchedulerTest, ATargetDestroyedMeanwhileIsSkipped) {
  auto target = Engine::SceneObject::Create("Target");
  auto& part = target->AddComponent<Switchable>();
  Scheduler::Deactivate(target.Get(), 0.5f);
  Scheduler::Disable(&part, 0.5f);
  Engine::Destroy(target.Get());
  Step(1);
  EXPECT_FALSE(target);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
