#include "core/EventSequence.h"

#include <cmath>

#include "base/ArrayUtil.h"
#include "core/Global.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework {

int TimeEventComparer::Compare(const TimeEvent& x, const TimeEvent& y) const {
  const bool xNan = std::isnan(x.Time), yNan = std::isnan(y.Time);
  if (xNan || yNan) return xNan == yNan ? 0 : (xNan ? -1 : 1);
  return x.Time < y.Time ? -1 : (x.Time > y.Time ? 1 : 0);
}

void EventSequence::Start() {
  DynamicBehaviour::Start();
  const TimeEventComparer comparer;
  ArrayUtil::QuickSort<TimeEvent>(TimeEvents, [comparer](const TimeEvent& a, const TimeEvent& b) { return comparer.Compare(a, b); });
  Reset();
}

void EventSequence::Reset() {
  _Finished = false;
  _ElapsedTime = 0.0f;
  _Index = 0;
}

void EventSequence::WrapAtEnd() {
  if (_Index < static_cast<int>(TimeEvents.size())) return;
  if (Loop) {
    _Index = 0;
    _ElapsedTime -= TimeEvents.back().Time;
  } else {
    _Finished = true;
  }
}

void EventSequence::Update() {
  DynamicBehaviour::Update();
  if (Global::IsGamePaused || TimeEvents.empty()) return;
  if (Loop) _Finished = false;
  if (_Finished) return;
  _ElapsedTime += Engine::Time::deltaTime();
  const int count = static_cast<int>(TimeEvents.size());
  while (_Index < count && _ElapsedTime >= TimeEvents[static_cast<std::size_t>(_Index)].Time) {
    OnEvent(_Index);
    ++_Index;
  }
  WrapAtEnd();
}

void EventSequence::OnEvent(int index) {
  Event.Raise(this, SequenceEventArgs(TimeEvents[static_cast<std::size_t>(index)], index));
}

void EventSequence::Seek(float time) {
  _ElapsedTime = time;
  const int count = static_cast<int>(TimeEvents.size());
  while (_Index < count && TimeEvents[static_cast<std::size_t>(_Index)].Time <= time) ++_Index;
  WrapAtEnd();
}

}  // namespace Tarvo::Framework
