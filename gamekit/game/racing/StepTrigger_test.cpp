/*
 * Moves a racer along the x axis through a three-step course and expects the triggers alone to
 * carry it to the goal.
 */
#include "gamekit/game/racing/StepTrigger.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/testing/RacingFixture.h"

namespace Tarvo::Game::Racing {
namespace {

class StepTriggerTest : public Testing::RacingFixture {};

TEST_F(StepTriggerTest, AStepTriggerPassesTheRacerThatDrivesThroughIt) {
  StepContainer& c = Course();
  c.SetRacePath(10, 30, false);
  Racer& r = NewRacer("car", {5, 0, 0});
  r.gameObject().AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
  r.gameObject().AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  // x goes from 5 to 34 in moves of one unit, each followed by its own step.
  for (int i = 0; i < 30; ++i) {
    r.transform().SetPosition({5.0f + i, 0, 0});
    Step(0.02);
  }
  // Steps 10, 20 and 30 hold places 0, 1 and 2, so 2 is the last.
  EXPECT_EQ(r.CurrentPathIndex(), 2);
  EXPECT_TRUE(r.IsReachedGoal());
}

}  // namespace
}  // namespace Tarvo::Game::Racing
