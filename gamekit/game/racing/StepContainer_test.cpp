/*
 * Sets courses on a container of four triggers and reads them back, covering direction, wrapping,
 * refused steps and triggers destroyed later. Course() supplies the triggers but no course, so
 * what each check sees depends on the last path that was accepted.
 */
#include "gamekit/game/racing/StepContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "gamekit/testing/RacingFixture.h"

namespace Tarvo::Game::Racing {
namespace {

class StepContainerTest : public Testing::RacingFixture {};

TEST_F(StepContainerTest, CoursesRunFromStartToEndWrappingRoundTheStepOrder) {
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
  // Every row replaces the course of the row before. 40 to 20 forwards goes on from the highest
  // step to 10 and stops at 20, so its last index is 2; equal ends take in all four triggers and
  // loop to index 0.
  for (const Case& k : cases) {
    c.SetRacePath(k.start, k.end, k.inverse);
    EXPECT_EQ(Steps(c), k.course) << k.start << " to " << k.end;
    EXPECT_EQ(c.LoopPathIndex, k.loopPathIndex);
    EXPECT_EQ(c.Loop, k.start == k.end);
  }
  c.SetRacePathLoop(false);
  EXPECT_EQ(c.FindTriggerByStep(30)->PathIndex, 2.0f);
  // Index 5 on a loop of four is 5 - 4 = 1, the trigger of step 20.
  EXPECT_EQ(c.GetTrigger(5)->Step, 20) << "a loop wraps";
  c.SetRacePath(20, 40, false);
  EXPECT_EQ(c.FindTriggerByStep(10)->PathIndex, -1.0f) << "off the new course";
  EXPECT_EQ(c.GetTrigger(9)->Step, 40) << "a one-way course clamps";
}

TEST_F(StepContainerTest, AnInvalidStepKeepsTheOldCourse) {
  StepContainer& c = Course();
  c.SetRacePath(20, 40, false);
  // 5 and 45 lie outside 10 to 40; 25 and 35 lie inside but have no trigger. Passing true for
  // inverse shows that a refused call leaves the direction alone too.
  for (auto [start, end] : {std::pair{5, 20}, std::pair{20, 45}, std::pair{25, 40}, std::pair{20, 35}}) {
    c.SetRacePath(start, end, true);
    EXPECT_EQ(Steps(c), (std::vector<int>{20, 30, 40})) << start << " to " << end;
    EXPECT_FALSE(c.Inverse);
  }
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "invalid step, must be between min and max step of triggers"));
  EXPECT_EQ(c.FindTriggerByStep(25), nullptr);
}

TEST_F(StepContainerTest, WithoutACourseThereIsNoTrigger) {
  StepContainer& c = Course();
  EXPECT_EQ(c.GetTrigger(0), nullptr);
  EXPECT_FALSE(NewRacer("r").IsOnFinalStep());
}

TEST_F(StepContainerTest, ATriggerDestroyedAfterTheCourseWasBuiltReadsAsNone) {
  StepContainer& c = Course();
  c.SetRacePath(10, 40, false);
  Racer& r = NewRacer("r");
  r.TryPass(*c.FindTriggerByStep(10));
  Engine::Destroy(c.FindTriggerByStep(20)->gameObject());
  Step(0.02);
  // The course keeps its places: step 30 does not move up into index 1.
  EXPECT_EQ(c.GetTrigger(1), nullptr);
  EXPECT_FALSE(r.IsOnFinalStep());
  manager->SetRaceEnable(true);
  NewRacer("s");
  Step(0.02);  // ranking with a missing next trigger
  EXPECT_EQ(manager->RacerCount(), 2);
}

}  // namespace
}  // namespace Tarvo::Game::Racing
