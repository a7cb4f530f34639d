// The input tests' fixture: a fresh core and input on the manual clock, an
// InputManager in the scene, and frames that end the way a backend ends them.
#pragma once

#include <gtest/gtest.h>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "input/io/InputManager.h"

namespace Tarvo::Framework::IO::Testing {

class InputTest : public Framework::Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Input::Reset();
  }
  void TearDown() override {
    ClockTest::TearDown();
    Engine::Input::Reset();
  }
  InputManager& NewManager(int slots = 2) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("input");
    o.SetActive(false);
    auto& m = o.AddComponent<InputManager>();
    m.MaxTouchesToProcess = slots;
    o.SetActive(true);
    return m;
  }
  // One frame of dt seconds, then the input's end of frame.
  void Frame(double dt = 0.02) {
    Step(dt);
    Engine::Input::EndFrame();
  }
  static void Land(int finger, float x, float y) { Engine::Input::TouchDown(finger, {x, y}); }
  static void Slide(int finger, float x, float y) { Engine::Input::TouchMove(finger, {x, y}); }
  static void Lift(int finger, float x, float y) { Engine::Input::TouchUp(finger, {x, y}); }
};

}  // namespace Tarvo::Framework::IO::Testing
