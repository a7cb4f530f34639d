// The races' fixture: a manual clock with a fixed step of 0.02 s and a race
// manager; Course makes gates with the given steps along +x, 10 apart, under a
// StepContainer; NewRacer places a racer; Steps reads a course's steps in order.
#pragma once

#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gamekit/game/racing/RaceManager.h"
#include "gamekit/game/racing/StepContainer.h"
#include "gamekit/game/racing/StepTrigger.h"

namespace Tarvo::Game::Racing::Testing {

class RacingFixture : public Framework::Testing::ClockTest {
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
  Racer& NewRacer(const std::string& name, Engine::Vector3 at = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.transform().SetPosition(at);
    return o.AddComponent<Racer>();
  }
  static std::vector<int> Steps(const StepContainer& c) {
    std::vector<int> steps;
    for (const StepTrigger* t : c.Course()) steps.push_back(t != nullptr ? t->Step : -1);
    return steps;
  }
  Engine::Ref<RaceManager> manager;
  std::vector<StepTrigger*> gates;
};

}  // namespace Tarvo::Game::Racing::Testing
