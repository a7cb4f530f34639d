/*
 * Runs the component through two pauses with scripted random values, so that the length of each is
 * known.
 */
#include "game/pages/RandomActive.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/ScriptedRandom.h"
#include "game/testing/WidgetFixture.h"

namespace {

class RandomActiveTest : public GameTesting::WidgetFixture {};

TEST_F(RandomActiveTest, RandomActiveShowsItsTargetAfterEachRandomPause) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.0f, 1.0f, 0.5f});  // pauses of 2 s, 5 s and 3.5 s
  auto target = Engine::SceneObject::Create("Sparkle");
  target->SetActive(false);
  auto host = Engine::SceneObject::Create("Host");
  host->SetActive(false);
  RandomActive& active = host->AddComponent<RandomActive>();
  active.Interval = {2.0f, 5.0f};
  active.Target = target.Get();
  host->SetActive(true);

  // Counted from enabling: 1.9 s falls short of the 2 s pause, and 2.1 s is past it.
  Step(1.9);
  EXPECT_FALSE(target->ActiveSelf());
  Step(0.2);
  EXPECT_TRUE(target->ActiveSelf()) << "after the first 2 s";
  target->SetActive(false);  // the target hides itself
  // The second pause began in the frame at 2.1 s, so 4.8 s falls short of its 5 s and 5.1 s is
  // past it.
  Step(4.8);
  EXPECT_FALSE(target->ActiveSelf());
  Step(0.3);
  EXPECT_TRUE(target->ActiveSelf()) << "after the next 5 s";
}

}  // namespace
