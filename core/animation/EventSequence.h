// EventSequence: raises named events at given times after it starts, once or in a
// loop, while the game is not paused. Entries are sorted by time at start; several
// due in one frame are raised in order. With Loop the period is the last entry's
// time and the overshoot carries over. Seek jumps forward without raising anything.
#pragma once

#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"

namespace Tarvo::Framework {

struct TimeEvent {
  TimeEvent() = default;
  TimeEvent(std::string name, float time) : Name(std::move(name)), Time(time) {}
  std::string Name;
  float Time = 0.0f;
};

struct TimeEventComparer {
  // Ascending time; a time that is not a number sorts first.
  int Compare(const TimeEvent& x, const TimeEvent& y) const;
};

class SequenceEventArgs : public Engine::EventArgs {
 public:
  SequenceEventArgs(TimeEvent e, int index) : Event(std::move(e)), Index(index) {}
  TimeEvent Event;
  int Index;
};

class EventSequence : public DynamicBehaviour {
 public:
  std::vector<TimeEvent> TimeEvents;
  bool Loop = false;

  void Reset();
  void Seek(float time);
  bool Finished() const { return _Finished; }
  float ElapsedTime() const { return _ElapsedTime; }

  Engine::Event<Engine::Object*, const SequenceEventArgs&> Event;

 protected:
  void Start() override;
  void Update() override;
  virtual void OnEvent(int index);

 private:
  void WrapAtEnd();
  float _ElapsedTime = 0.0f;
  int _Index = 0;
  bool _Finished = false;
};

}  // namespace Tarvo::Framework
