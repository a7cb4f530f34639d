// The course of a race: the scene's StepContainer (a singleton: a second one warns
// and stays inert) collects the StepTrigger volumes on its object and active
// children at creation and builds the active course from a start step to an end
// step (a closed loop when they are equal), towards higher steps or, with Inverse,
// lower ones, wrapping round the ends of the step order. Triggers on the course
// get their PathIndex 0, 1, 2...; others -1.
// The container holds weak references: a trigger destroyed after the course was
// built reads as none. A step outside the triggers' range, or one no trigger
// carries, logs "invalid step, must be between min and max step of triggers" and
// keeps the old course.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gamekit/game/racing/StepTrigger.h"

namespace Tarvo::Game::Racing {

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
