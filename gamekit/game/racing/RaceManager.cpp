#include "gamekit/game/racing/RaceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gamekit/game/racing/StepContainer.h"
#include "gamekit/game/racing/StepTrigger.h"

namespace Tarvo::Game::Racing {

// --- Racer -----------------------------------------------------------------------------------

void Racer::SetCurrentPathIndex(int index) {
  if (index == _CurrentPathIndex) return;
  _CurrentPathIndex = index;
  if (const RaceManager* m = RaceManager::Instance()) _CurrentPathTime = m->Timer();
}

void Racer::SetRacePosition(int position) {
  if (position == _RacePosition) return;
  _RacePosition = position;
  OnPositionChanged();
}

bool Racer::IsOnFinalStep() const {
  const StepContainer* c = StepContainer::Instance();
  if (c == nullptr || Goal != _LoopCount + 1 || _CurrentPathIndex < 0) return false;
  const StepTrigger* next = c->GetTrigger(_CurrentPathIndex + 1);
  return next != nullptr && next->PathIndex == static_cast<float>(c->LoopPathIndex);
}

void Racer::TryPass(const StepTrigger& trigger) {
  if (!enabled() || IsReachedGoal()) return;
  if (trigger.PathIndex == static_cast<float>(_CurrentPathIndex + 1)) SetCurrentPathIndex(_CurrentPathIndex + 1);
  const StepContainer* c = StepContainer::Instance();
  if (c == nullptr) return;
  if (_CurrentPathIndex == c->ActiveRaceLength - 1 && trigger.PathIndex == static_cast<float>(c->LoopPathIndex)) {
    ++_LoopCount;
    OnLoop();
  }
}

void Racer::OnEnable() {
  SetCurrentPathIndex(-1);
  _LoopCount = 0;
  if (RaceManager* m = RaceManager::Instance()) m->Register(*this);
}

void Racer::OnDestroy() {
  if (RaceManager* m = RaceManager::Instance()) m->Unregister(*this);
}

// --- RaceManager -----------------------------------------------------------------------------

void RaceManager::Awake() {
  if (_Instance.Get() != nullptr && _Instance.Get() != this) {
    Engine::Log::Warning("found more than one RaceManager in scene");
    return;
  }
  _Instance = Engine::Ref<RaceManager>(this);
  if (_RaceEnable) {
    _RaceEnable = false;
    OnRaceEnd();
  }
}

void RaceManager::OnDestroy() {
  if (_Instance.Get() == this) _Instance.Reset();
}

void RaceManager::SetRaceEnable(bool enable) {
  if (enable == _RaceEnable) return;
  _RaceEnable = enable;
  if (enable) {
    _RaceStartTime = Engine::Time::time();
    OnRaceStart();
  } else {
    OnRaceEnd();
  }
}

float RaceManager::Timer() const { return _RaceStartTime > 0.0f ? Engine::Time::time() - _RaceStartTime : 0.0f; }

void RaceManager::Register(Racer& racer) {
  const bool known = std::any_of(_Racers.begin(), _Racers.end(), [&](const auto& r) { return r.Get() == &racer; });
  if (!known) _Racers.emplace_back(racer);
}

void RaceManager::Unregister(Racer& racer) {
  std::erase_if(_Racers, [&](const auto& r) { return r.Get() == &racer; });
}

std::vector<Racer*> RaceManager::Racers() const {
  std::vector<Racer*> out;
  for (const auto& r : _Racers) {
    if (Racer* racer = r.Get()) out.push_back(racer);
  }
  return out;
}

int RaceManager::CompareStandings(const Racer& x, const Racer& y) {
  const auto order = [](float a, float b) {  // NaN last, equal 0
    const bool an = std::isnan(a), bn = std::isnan(b);
    if (an || bn) return an == bn ? 0 : (an ? 1 : -1);
    return a < b ? -1 : (a > b ? 1 : 0);
  };
  const bool xDone = x.IsReachedGoal(), yDone = y.IsReachedGoal();
  if (xDone != yDone) return xDone ? -1 : 1;
  if (xDone) return order(x.CurrentPathTime(), y.CurrentPathTime());
  if (x.LoopCount() != y.LoopCount()) return x.LoopCount() > y.LoopCount() ? -1 : 1;
  if (x.CurrentPathIndex() != y.CurrentPathIndex()) return x.CurrentPathIndex() > y.CurrentPathIndex() ? -1 : 1;
  const StepContainer* c = StepContainer::Instance();
  const StepTrigger* next = c != nullptr ? c->GetTrigger(x.CurrentPathIndex() + 1) : nullptr;
  // Nothing to measure against: the two rank equal (and keep their order).
  if (next == nullptr) return 0;
  return order(next->DistanceFrom(x.transform().position()), next->DistanceFrom(y.transform().position()));
}

void RaceManager::Update() {
  if (!_RaceEnable) return;
  std::erase_if(_Racers, [](const auto& r) { return r.Get() == nullptr; });
  if (_Racers.size() > 1) {
    std::stable_sort(_Racers.begin(), _Racers.end(),
                     [](const Engine::Ref<Racer>& a, const Engine::Ref<Racer>& b) { return CompareStandings(*a, *b) < 0; });
  }
  for (std::size_t i = 0; i < _Racers.size(); ++i) _Racers[i]->SetRacePosition(static_cast<int>(i) + 1);
}

}  // namespace Tarvo::Game::Racing
