#include "gamekit/game/racing/StepContainer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Game::Racing {

namespace {
constexpr const char* kInvalidStep = "invalid step, must be between min and max step of triggers";
}

void StepContainer::Awake() {
  if (_Instance.Get() != nullptr && _Instance.Get() != this) {
    Engine::Log::Warning("there are more than one StepContainer in scene");
    return;
  }
  _Instance = Engine::Ref<StepContainer>(this);
  MinStep = std::numeric_limits<int>::max();
  MaxStep = std::numeric_limits<int>::min();
  _Triggers.clear();
  for (StepTrigger* t : gameObject().GetComponentsInChildren<StepTrigger>(false)) {
    MinStep = std::min(MinStep, t->Step);
    MaxStep = std::max(MaxStep, t->Step);
    t->PathIndex = -1;
    _Triggers.push_back({t->Step, Engine::Ref<StepTrigger>(t)});
  }
  std::stable_sort(_Triggers.begin(), _Triggers.end(), [](const Entry& a, const Entry& b) { return a.step < b.step; });
}

void StepContainer::OnDestroy() {
  if (_Instance.Get() == this) _Instance.Reset();
}

int StepContainer::IndexOfStep(int step) const {
  const auto it = std::lower_bound(_Triggers.begin(), _Triggers.end(), step,
                                   [](const Entry& e, int s) { return e.step < s; });
  return it != _Triggers.end() && it->step == step ? static_cast<int>(it - _Triggers.begin()) : -1;
}

StepTrigger* StepContainer::FindTriggerByStep(int step) const {
  const int i = IndexOfStep(step);
  return i < 0 ? nullptr : _Triggers[static_cast<std::size_t>(i)].trigger.Get();
}

StepTrigger* StepContainer::GetTrigger(int raceIndex) const {
  if (_RaceTriggers.empty() || ActiveRaceLength <= 0) return nullptr;
  const int length = std::min(ActiveRaceLength, static_cast<int>(_RaceTriggers.size()));
  int i = raceIndex;
  if (Loop && raceIndex >= length) {
    i = raceIndex % length;
  } else {
    i = std::clamp(raceIndex, 0, length - 1);
  }
  return _RaceTriggers[static_cast<std::size_t>(i)].Get();
}

void StepContainer::SetRacePath(int startStep, int endStep, bool inverse) {
  const bool inRange = startStep >= MinStep && startStep <= MaxStep && endStep >= MinStep && endStep <= MaxStep;
  const int start = inRange ? IndexOfStep(startStep) : -1;
  // A step in range that no trigger carries would leave the walk without a start or an end.
  if (start < 0 || IndexOfStep(endStep) < 0) {
    Engine::Log::Error(kInvalidStep);
    return;
  }
  Inverse = inverse;
  Loop = startStep == endStep;
  const int n = static_cast<int>(_Triggers.size());
  std::vector<StepTrigger*> course;
  int i = start;
  // Every trigger at most once: the walk is bounded by the trigger count.
  for (int walked = 0; walked < n; ++walked) {
    course.push_back(_Triggers[static_cast<std::size_t>(i)].trigger.Get());
    i = Inverse ? (i == 0 ? n - 1 : i - 1) : (i == n - 1 ? 0 : i + 1);
    if (_Triggers[static_cast<std::size_t>(i)].step == endStep) break;
  }
  StepTrigger* last = _Triggers[static_cast<std::size_t>(i)].trigger.Get();
  if (std::find(course.begin(), course.end(), last) == course.end()) course.push_back(last);
  SetRacePath(course);
}

void StepContainer::SetRacePath(const std::vector<StepTrigger*>& course) {
  for (const auto& ref : _RaceTriggers) {
    if (StepTrigger* t = ref.Get()) t->PathIndex = -1;
  }
  _RaceTriggers.clear();
  for (std::size_t i = 0; i < course.size(); ++i) {
    _RaceTriggers.emplace_back(course[i]);
    if (course[i] != nullptr) course[i]->PathIndex = static_cast<float>(i);
  }
  ActiveRaceLength = static_cast<int>(course.size());
  LoopPathIndex = Loop ? 0 : ActiveRaceLength - 1;
}

std::vector<StepTrigger*> StepContainer::Course() const {
  std::vector<StepTrigger*> out;
  for (const auto& ref : _RaceTriggers) out.push_back(ref.Get());
  return out;
}

}  // namespace Tarvo::Game::Racing
