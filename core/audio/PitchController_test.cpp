/*
 * Follows the pitch from the controller to the sources of its listeners, and checks which of
 * several controllers holds Instance. Time is stepped by hand, so the glide can be examined on the
 * way out, during a pause and after the return.
 */
#include "core/audio/PitchController.h"

#include <gtest/gtest.h>

#include "base/components/GamePause.h"
#include "core/testing/SoundTestSupport.h"

namespace Tarvo::Framework::Audio {
namespace {

using Testing::Lines;

class PitchControllerTest : public Testing::SoundFixture {};

TEST_F(PitchControllerTest, ChangeGlidesAwayAndBackAndListenersFollow) {
  auto controllerObject = Engine::SceneObject::Create("Pitch");
  auto& controller = controllerObject->AddComponent<PitchController>();
  // Short against the 2 s of the Change below, so the glide has settled well before the way back
  // starts.
  controller.PitchSmoothing.SmoothTime = 0.1f;
  EXPECT_EQ(PitchController::Instance(), &controller);

  Engine::SceneObject& car = NewObject("Car");
  // Horn gets no listener of its own: the one on Car collects its source as well.
  Engine::SceneObject& horn = NewObject("Horn", &car);
  car.AddComponent<PitchListener>();
  horn.SetActive(true);
  car.SetActive(true);
  Step();
  EXPECT_TRUE(audio.Lines().empty()) << "pitch 1 is every source's pitch already";

  controller.Change(0.5f, 2, false);
  Step(0.5);
  EXPECT_LT(controller.Pitch(), 0.6f);
  Step(1.0);
  EXPECT_NEAR(controller.Pitch(), 0.5f, 0.01f);
  // So far 1.5 s of the 2 s have passed. The paused step brings this to 2.5, but Update returns
  // early, so the way back starts only after the pause.
  GamePause::Paused = true;
  Step(1.0);
  EXPECT_NEAR(controller.Pitch(), 0.5f, 0.01f) << "paused: no glide back yet";
  GamePause::Paused = false;
  StepFrames(120);
  EXPECT_NEAR(controller.Pitch(), 1.0f, 0.01f);
  EXPECT_NEAR(car.GetComponent<Engine::AudioSource>()->pitch(), controller.Pitch(), 1e-6f);
  EXPECT_NEAR(horn.GetComponent<Engine::AudioSource>()->pitch(), controller.Pitch(), 1e-6f) << "children's sources too";
}

TEST_F(PitchControllerTest, FirstControllerWinsAndListenersWarnWithoutOne) {
  // This listener starts before there is a controller, so it warns and falls back to pitch 1.
  Engine::SceneObject& lonely = NewObject("Lonely");
  lonely.AddComponent<PitchListener>();
  lonely.SetActive(true);
  Step();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "There is no instance of PitchController"));

  auto first = Engine::SceneObject::Create("First");
  // Added first, so it takes Instance, and the two that follow find the place taken.
  first->AddComponent<PitchController>();
  auto second = Engine::SceneObject::Create("Second");
  second->AddComponent<PitchController>();
  auto parent = Engine::SceneObject::Create("Parent");
  auto child = Engine::SceneObject::Create("Child", parent.Get());
  child->AddComponent<PitchController>();
  Step();
  EXPECT_FALSE(second) << "a duplicate at the root destroys its object";
  EXPECT_TRUE(child) << "one below a parent stays, inert";
  EXPECT_EQ(PitchController::Instance(), first->GetComponent<PitchController>());
  Engine::Destroy(first.Get());
  // The child is still there but does not take over: Instance is set in Awake alone, and OnDestroy
  // of the first leaves it empty.
  Step();
  EXPECT_EQ(PitchController::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework::Audio
