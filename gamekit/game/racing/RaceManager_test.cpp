#include "gamekit/game/racing/RaceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "gamekit/testing/RacingFixture.h"

namespace Tarvo::Game::Racing {
namespace {

class RaceManagerTest : public Testing::RacingFixture {};

TEST_F(RaceManagerTest, OneWayLapsCountOnlyTriggersInOrder) {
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

TEST_F(RaceManagerTest, OnALoopEachStartPassAfterTheLastTriggerIsALap) {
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

TEST_F(RaceManagerTest, StandingsRankLapsIndexDistanceAndFinishers) {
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

TEST_F(RaceManagerTest, PositionsChangeOncePerChangeAndTiesKeepTheirOrder) {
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

TEST_F(RaceManagerTest, TheClockAndTheRaceEvents) {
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

}  // namespace
}  // namespace Tarvo::Game::Racing
