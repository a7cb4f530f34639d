// The course of a race: StepTrigger volumes carry step numbers, and the scene's
// StepContainer (a singleton: a second one warns and stays inert) collects the
// triggers on its object and active children at creation and builds the active
// course from a start step to an end step (a closed loop when they are equal),
// towards higher steps or, with Inverse, lower ones, wrapping round the ends of
// the step order. Triggers on the course get their PathIndex 0, 1, 2...; others
// -1. A step trigger hands every Racer that enters it to Racer::TryPass.
// The container holds weak references: a trigger destroyed after the course was
// built reads as none. A step outside the triggers' range, or one no trigger
// carries, logs "invalid step, must be between min and max step of triggers" and
// keeps the old course.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "input/triggers/Trigger.h"

namespace Engine {
class Collider;
}

namespace Tarvo::Game::Racing {

class StepTrigger : public Framework::Triggers::Trigger {
 public:
  int Step = 0;
  // The place on the active course; -1 off the course.
  float PathIndex = -1.0f;

  // By Step, ascending.
  int Compare(const StepTrigger& x, const StepTrigger& y) const;
  // Step against an int; any other value is a std::bad_any_cast.
  int CompareTo(const std::any& obj) const;
  // The distance from `point` to the nearest of its colliders; the largest float without one.
  float DistanceFrom(const Engine::Vector3& point) const;

 protected:
  void GetReferences() override;
  bool OnEnter(Engine::Collider& other) override;

 private:
  std::vector<Engine::Ref<Engine::Collider>> _Colliders;
};

class StepContainer : public Engine::Component {
 public:
  // Weak: none once that one is gone.
  static StepContainer* Instance() { return _Instance.Get(); }

  bool Inverse = false;
  bool Loop = false;
  int LoopPathIndex = 0;
  int ActiveRaceLength = 0;
  int MinStep = 0;
  int MaxStep = 0;

  StepTrigger* FindTriggerByStep(int step) const;
  // Loop: an index past the end wraps; else it is clamped to the course. None without a course.
  StepTrigger* GetTrigger(int raceIndex) const;
  void SetRacePathLoop(bool inverse) { SetRacePath(MinStep, MinStep, inverse); }
  void SetRacePathLoop(int startStep, bool inverse) { SetRacePath(startStep, startStep, inverse); }
  void SetRacePath(int startStep, int endStep, bool inverse);
  // Installs `course` as it stands.
  void SetRacePath(const std::vector<StepTrigger*>& course);
  // The course in running order (entries of destroyed triggers read none).
  std::vector<StepTrigger*> Course() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    int step;
    Engine::Ref<StepTrigger> trigger;
  };
  // Index into _Triggers of the trigger carrying `step`; -1 when none does.
  int IndexOfStep(int step) const;

  std::vector<Entry> _Triggers;  // sorted by step
  std::vector<Engine::Ref<StepTrigger>> _RaceTriggers;
  static inline Engine::Ref<StepContainer> _Instance;
};

}  // namespace Tarvo::Game::Racing
