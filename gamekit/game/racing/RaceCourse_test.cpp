#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/game/racing/RaceCourse.h"
#include "gamekit/game/racing/RaceManager.h"

namespace Tarvo::Game::Racing {
namespace {

using Engine::Vector3;

class RacingTest : public Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Time::SetFixedDeltaTime(0.02f);
    manager = &Engine::SceneObject::Create("race")->AddComponent<RaceManager>();
  }
  // Gates 10, 20, 30, 40 (created out of order) along +x, 10 apart.
  StepContainer& Course(std::vector<int> steps = {30, 10, 40, 20}) {
    Engine::SceneObject& root = *Engine::SceneObject::Create("course");
    root.SetActive(false);
    for (int step : steps) {
      Engine::SceneObject& gate = *Engine::SceneObject::Create("gate" + std::to_string(step), &root);
      gate.transform().SetPosition({static_cast<float>(step), 0, 0});
      auto& box = gate.AddComponent<Engine::BoxCollider>();
      box.SetSize({1, 4, 4});
      box.SetIsTrigger(true);
      auto& t = gate.AddComponent<StepTrigger>();
      t.Step = step;
      t.Tags = {};
      t.Unlimite = true;
      gates.push_back(&t);
    }
    auto& c = root.AddComponent<StepContainer>();
    root.SetActive(true);
    return c;
  }
  Racer& NewRacer(const std::string& name, Vector3 at = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.transform().SetPosition(at);
    return o.AddComponent<Racer>();
  }
  static std::vector<int> Steps(const StepContainer& c) {
    std::vector<int> steps;
    for (const StepTrigger* t : c.Course()) steps.push_back(t != nullptr ? t->Step : -1);
    return steps;
  }
  RaceManager* manager = nullptr;
  std::vector<StepTrigger*> gates;
};

TEST_F(RacingTest, CoursesRunFromStartToEndWrappingRoundTheStepOrder) {
  StepContainer& c = Course();
  EXPECT_EQ(c.MinStep, 10);
  EXPECT_EQ(c.MaxStep, 40);
  struct Case {
    int start, end;
    bool inverse;
    std::vector<int> course;
    int loopPathIndex;
  } cases[] = {
      {20, 40, false, {20, 30, 40}, 2},
      {40, 20, false, {40, 10, 20}, 2},
      {30, 10, true, {30, 20, 10}, 2},
      {10, 10, false, {10, 20, 30, 40}, 0},
  };
  for (const Case& k : cases) {
    c.SetRacePath(k.start, k.end, k.inverse);
    EXPECT_EQ(Steps(c), k.course) << k.start << " to " << k.end;
    EXPECT_EQ(c.LoopPathIndex, k.loopPathIndex);
    EXPECT_EQ(c.Loop, k.start == k.end);
  }
  c.SetRacePathLoop(false);
  EXPECT_EQ(c.FindTriggerByStep(30)->PathIndex, 2.0f);
  EXPECT_EQ(c.GetTrigger(5)->Step, 20) << "a loop wraps";
  c.SetRacePath(20, 40, false);
  EXPECT_EQ(c.FindTriggerByStep(10)->PathIndex, -1.0f) << "off the new course";
  EXPECT_EQ(c.GetTrigger(9)->Step, 40) << "a one-way course clamps";
}

TEST_F(RacingTest, AnInvalidStepKeepsTheOldCourse) {
  StepContainer& c = Course();
  c.SetRacePath(20, 40, false);
  for (auto [start, end] : {std::pair{5, 20}, std::pair{20, 45}, std::pair{25, 40}, std::pair{20, 35}}) {
    c.SetRacePath(start, end, true);
    EXPECT_EQ(Steps(c), (std::vector<int>{20, 30, 40})) << start << " to " << end;
    EXPECT_FALSE(c.Inverse);
  }
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "invalid step, must be between min and max step of triggers"));
  EXPECT_EQ(c.FindTriggerByStep(25), nullptr);
}

TEST_F(RacingTest, WithoutACourseThereIsNoTrigger) {
  StepContainer& c = Course();
  EXPECT_EQ(c.GetTrigger(0), nullptr);
  EXPECT_FALSE(NewRacer("r").IsOnFinalStep());
}

TEST_F(RacingTest, OneWayLapsCountOnlyTriggersInOrder) {
  StepContainer& c = Course();
  c.SetRacePath(20, 40, false);
  Racer& r = NewRacer("r");
  std::vector<int> laps;
  r.Loop.Add([&](int n) { laps.push_back(n); });
  r.TryPass(*c.FindTriggerByStep(20));
  r.TryPass(*c.FindTriggerByStep(40));  // out of order
  EXPECT_EQ(r.CurrentPathIndex(), 0);
  r.TryPass(*c.FindTriggerByStep(30));
  EXPECT_TRUE(r.IsOnFinalStep());
  r.TryPass(*c.FindTriggerByStep(40));
  EXPECT_EQ(laps, (std::vector<int>{1}));
  EXPECT_TRUE(r.IsReachedGoal());
  r.TryPass(*c.FindTriggerByStep(40));
  EXPECT_EQ(r.LoopCount(), 1) << "finished: further passes are ignored";
}

TEST_F(RacingTest, OnALoopEachStartPassAfterTheLastTriggerIsALap) {
  StepContainer& c = Course();
  c.SetRacePathLoop(false);
  Racer& r = NewRacer("r");
  r.Goal = 3;
  for (int step : {10, 20, 30, 40}) r.TryPass(*c.FindTriggerByStep(step));
  EXPECT_EQ(r.LoopCount(), 0);
  r.TryPass(*c.FindTriggerByStep(10));
  EXPECT_EQ(r.LoopCount(), 1);
  EXPECT_EQ(r.CurrentPathIndex(), 3) << "the index stays at the last trigger";
  EXPECT_FALSE(r.IsOnFinalStep());
  r.TryPass(*c.FindTriggerByStep(10));
  EXPECT_EQ(r.LoopCount(), 2);
  EXPECT_TRUE(r.IsOnFinalStep());
}

TEST_F(RacingTest, AStepTriggerPassesTheRacerThatDrivesThroughIt) {
  StepContainer& c = Course();
  c.SetRacePath(10, 30, false);
  Racer& r = NewRacer("car", {5, 0, 0});
  r.gameObject().AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
  r.gameObject().AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  for (int i = 0; i < 30; ++i) {
    r.transform().SetPosition({5.0f + i, 0, 0});
    Step(0.02);
  }
  EXPECT_EQ(r.CurrentPathIndex(), 2);
  EXPECT_TRUE(r.IsReachedGoal());
}

TEST_F(RacingTest, StandingsRankLapsIndexDistanceAndFinishers) {
  StepContainer& c = Course();
  c.SetRacePath(10, 40, false);
  Racer& a = NewRacer("a", {12, 0, 0});
  Racer& b = NewRacer("b", {18, 0, 0});  // nearer to gate 20
  a.TryPass(*gates[1]);                   // gate 10
  b.TryPass(*gates[1]);
  EXPECT_GT(RaceManager::CompareStandings(a, b), 0) << "b is nearer to the next trigger";
  EXPECT_LT(RaceManager::CompareStandings(b, a), 0);
  a.TryPass(*c.FindTriggerByStep(20));
  EXPECT_LT(RaceManager::CompareStandings(a, b), 0) << "further along";
  Racer& done = NewRacer("done", {0, 0, 0});
  for (int step : {10, 20, 30, 40}) done.TryPass(*c.FindTriggerByStep(step));
  EXPECT_LT(RaceManager::CompareStandings(done, a), 0) << "a finisher ranks above the rest";
  EXPECT_GT(RaceManager::CompareStandings(a, done), 0);
  Racer& twin = NewRacer("twin", {12, 0, 0});
  twin.TryPass(*gates[1]);
  Racer& twin2 = NewRacer("twin2", {12, 0, 0});
  twin2.TryPass(*gates[1]);
  EXPECT_EQ(RaceManager::CompareStandings(twin, twin2), 0);
  EXPECT_EQ(RaceManager::CompareStandings(twin2, twin), 0) << "equal both ways";
}

TEST_F(RacingTest, PositionsChangeOncePerChangeAndTiesKeepTheirOrder) {
  StepContainer& c = Course();
  c.SetRacePath(10, 40, false);
  Racer& a = NewRacer("a", {0, 0, 0});
  Racer& b = NewRacer("b", {0, 0, 0});
  Step(0.02);
  std::vector<std::string> changes;
  a.PositionChanged.Add([&](int p) { changes.push_back("a" + std::to_string(p)); });
  b.PositionChanged.Add([&](int p) { changes.push_back("b" + std::to_string(p)); });
  manager->SetRaceEnable(true);
  Step(0.02);
  Step(0.02);
  EXPECT_EQ(changes, (std::vector<std::string>{"a1", "b2"})) << "a tie keeps the registration order";
  b.TryPass(*c.FindTriggerByStep(10));
  Step(0.02);
  Step(0.02);
  EXPECT_EQ(changes, (std::vector<std::string>{"a1", "b2", "b1", "a2"}));
}

TEST_F(RacingTest, TheClockAndTheRaceEvents) {
  std::vector<std::string> events;
  auto s = RaceManager::RaceStart.Add([&] { events.push_back("start"); });
  auto e = RaceManager::RaceEnd.Add([&] { events.push_back("end"); });
  EXPECT_EQ(manager->Timer(), 0.0f);
  Step(2.0);
  manager->SetRaceEnable(true);
  manager->SetRaceEnable(true);  // the same value: nothing
  Step(1.5);
  EXPECT_NEAR(manager->Timer(), 1.5f, 1e-4f);
  manager->SetRaceEnable(false);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
  RaceManager::RaceStart.Remove(s);
  RaceManager::RaceEnd.Remove(e);

  Engine::SceneObject::Create("second")->AddComponent<RaceManager>();
  Engine::SceneObject::Create("course2")->AddComponent<StepContainer>();
  Course();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "found more than one RaceManager in scene"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "there are more than one StepContainer in scene"));
  EXPECT_EQ(RaceManager::Instance(), manager);
}

TEST_F(RacingTest, ATriggerDestroyedAfterTheCourseWasBuiltReadsAsNone) {
  StepContainer& c = Course();
  c.SetRacePath(10, 40, false);
  Racer& r = NewRacer("r");
  r.TryPass(*c.FindTriggerByStep(10));
  Engine::Destroy(c.FindTriggerByStep(20)->gameObject());
  Step(0.02);
  EXPECT_EQ(c.GetTrigger(1), nullptr);
  EXPECT_FALSE(r.IsOnFinalStep());
  manager->SetRaceEnable(true);
  NewRacer("s");
  Step(0.02);  // ranking with a missing next trigger
  EXPECT_EQ(manager->RacerCount(), 2);
}

}  // namespace
}  // namespace Tarvo::Game::Racing
