// Racer and RaceManager. A Racer counts the course triggers its participant
// passes in order and the laps (or whole courses) done; it is finished at Goal
// laps. The scene's RaceManager (a singleton: a second one warns and stays inert)
// runs the race clock and, while the race is on, ranks its racers every frame:
// more laps, then further along the course, then nearer to the next trigger;
// finished racers above the rest, the earlier finisher first. Racers that rank
// equal keep their order, so positions do not flicker. A racer registers with the
// manager existing when it is enabled and leaves when destroyed; the manager
// holds weak references.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo::Game::Racing {

class StepContainer;
class StepTrigger;

class Racer : public Engine::Component {
 public:
  int Goal = 1;
  Engine::Ref<StepContainer> Container;
  Engine::Event<int> PositionChanged;
  Engine::Event<int> Loop;

  int CurrentPathIndex() const { return _CurrentPathIndex; }
  // A new value notes the race clock as CurrentPathTime.
  void SetCurrentPathIndex(int index);
  float CurrentPathTime() const { return _CurrentPathTime; }
  int LoopCount() const { return _LoopCount; }
  bool IsReachedGoal() const { return _LoopCount >= Goal; }
  int RacePosition() const { return _RacePosition; }
  void SetRacePosition(int position);
  // The next course trigger would finish the race.
  bool IsOnFinalStep() const;

  // Counts `trigger` when it is the next on the course; a lap when it closes one.
  void TryPass(const StepTrigger& trigger);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  virtual void OnPositionChanged() { PositionChanged.Raise(_RacePosition); }
  virtual void OnLoop() { Loop.Raise(_LoopCount); }

 private:
  int _CurrentPathIndex = -1;
  float _CurrentPathTime = 0.0f;
  int _LoopCount = 0;
  int _RacePosition = 0;
};

class RaceManager : public Engine::Component {
 public:
  // Weak: none once that one is gone.
  static RaceManager* Instance() { return _Instance.Get(); }
  static inline Engine::Event<int> StartUpTimer;
  static inline Engine::Event<> RaceStart;
  static inline Engine::Event<> RaceEnd;

  bool RaceEnable() const { return _RaceEnable; }
  // On: the clock starts and RaceStart is raised; off: RaceEnd.
  void SetRaceEnable(bool enable);
  // Seconds since the race started; 0 before a start (and for a start at time 0).
  float Timer() const;

  int RacerCount() const { return static_cast<int>(_Racers.size()); }
  void Register(Racer& racer);
  void Unregister(Racer& racer);
  void ClearRacers() { _Racers.clear(); }
  // The racers in standing order after the last ranking.
  std::vector<Racer*> Racers() const;

  // A strict weak order of two racers' standings: negative when x ranks first.
  static int CompareStandings(const Racer& x, const Racer& y);

  virtual void OnStartUpTimer(int time) { StartUpTimer.Raise(time); }
  virtual void OnRaceStart() { RaceStart.Raise(); }
  virtual void OnRaceEnd() { RaceEnd.Raise(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool _RaceEnable = false;
  float _RaceStartTime = -1.0f;
  std::vector<Engine::Ref<Racer>> _Racers;
  static inline Engine::Ref<RaceManager> _Instance;
};

}  // namespace Tarvo::Game::Racing
