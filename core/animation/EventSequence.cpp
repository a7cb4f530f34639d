#include "core/animation/EventSequence.h"

#include <algorithm>
#include <cmath>

#include "base/helpers/ArrayUtil.h"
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

namespace {

bool SameEntries(const std::vector<TimeEvent>& a, const std::vector<TimeEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool sameTime = a[i].Time == b[i].Time || (std::isnan(a[i].Time) && std::isnan(b[i].Time));
    if (!sameTime || a[i].Name != b[i].Name) return false;
  }
  return true;
}

}  // namespace

void EventSequence::WrapAtEnd() {
  if (TimeEvents.empty() || _Index < static_cast<int>(TimeEvents.size())) return;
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
  const auto due = [this](const std::vector<TimeEvent>& events) {
    return _Index < static_cast<int>(events.size()) && _ElapsedTime >= events[static_cast<std::size_t>(_Index)].Time;
  };
  if (due(TimeEvents)) {
    // A listener may replace or shorten the list while it is told: the walk goes over the
    // list as it was, and stops at the first raise after which the list differs, so no entry
    // of a list that is gone is raised and no index outlives the list.
    const std::vector<TimeEvent> raising = TimeEvents;
    while (due(raising)) {
      OnEvent(_Index);
      ++_Index;
      if (!SameEntries(raising, TimeEvents)) break;
    }
    _Index = std::min(_Index, static_cast<int>(TimeEvents.size()));
  }
  WrapAtEnd();
}

void EventSequence::OnEvent(int index) {
  if (index < 0 || index >= static_cast<int>(TimeEvents.size())) return;
  Event.Raise(this, SequenceEventArgs(TimeEvents[static_cast<std::size_t>(index)], index));
}

void EventSequence::Seek(float time) {
  _ElapsedTime = time;
  const int count = static_cast<int>(TimeEvents.size());
  while (_Index < count && TimeEvents[static_cast<std::size_t>(_Index)].Time <= time) ++_Index;
  WrapAtEnd();
}

}  // namespace Tarvo::Framework
