#include "effects/sequence/EventTrack.h"

#include <algorithm>
#include <functional>

#include "base/helpers/ArrayUtil.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Sequence {

void EventOrientedTrack::LoadKeys(const std::vector<std::string>& names) {
  Keys.clear();
  for (const std::string& name : names) Keys.push_back(Engine::Assets::Load<EventOrientedKey>(name));
}

EventOrientedKey* EventOrientedTrack::KeyAt(int index) {
  EventOrientedKey* key = Keys[static_cast<std::size_t>(index)].get();
  if (key == nullptr && !_WarnedMissing) {
    _WarnedMissing = true;
    Engine::Log::Warning("Track '" + name() + "' has a missing key; it is skipped");
  }
  return key;
}

const EventOrientedKey* EventOrientedTrack::LastKey() const { return Keys.empty() ? nullptr : Keys.back().get(); }

void EventOrientedTrack::Evaluate(float time) {
  _PreviousTime = _CurrecntTime;
  _CurrecntTime = time;
  _DeltaTime = time - _PreviousTime;
  const int count = static_cast<int>(Keys.size());
  if (_DeltaTime > 0.0f) {
    if (_Index < 0) _Index = 0;
    const bool fire = Engine::Application::isPlaying() || ExecuteInEditMode();
    while (_Index < count) {
      EventOrientedKey* key = KeyAt(_Index);
      if (key != nullptr) {
        if (key->FireTime() > _CurrecntTime) break;
        if (key->FireTime() >= _PreviousTime && fire) {
          // Held while it runs: a key may drop the track's last reference to it.
          const KeyRef hold = Keys[static_cast<std::size_t>(_Index)];
          InitializeEvent(*key);
          if (key->IsSingleExecution()) {
            key->FireEvent();
          } else {
            key->StartEvent();
            AddUpdatingKey(hold);
          }
        }
      }
      ++_Index;
    }
    UpdateKeys();
    return;
  }
  if (count == 0) return;
  if (_Index >= count) _Index = count - 1;
  while (_Index >= 0 && KeyTime(Keys[static_cast<std::size_t>(_Index)]) >= _CurrecntTime) --_Index;
}

void EventOrientedTrack::UpdateKeys() {
  for (std::size_t i = 0; i < _UpdatingKeys.size();) {
    const KeyRef key = _UpdatingKeys[i];
    if (_CurrecntTime >= key->FireTime() + key->Length()) {
      key->FinishEvent();
      _UpdatingKeys.erase(_UpdatingKeys.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (_CurrecntTime > key->FireTime()) key->UpdateEvent(_CurrecntTime);
    ++i;
  }
}

void EventOrientedTrack::AddUpdatingKey(const KeyRef& key) { _UpdatingKeys.push_back(key); }

void EventOrientedTrack::ClearKeys() { _UpdatingKeys.clear(); }

void EventOrientedTrack::Seek(float time) {
  _PreviousTime = _CurrecntTime;
  _CurrecntTime = time;
  _DeltaTime = time - _PreviousTime;
  _Index = FindMaxIndexBeforeTime(Keys, time);
  ClearKeys();
}

void EventOrientedTrack::SortKeys() {
  if (Keys.size() < 2) return;
  const TrackKeyComparer<KeyRef> comparer;
  ArrayUtil::QuickSort<KeyRef>(Keys, [comparer](const KeyRef& a, const KeyRef& b) { return comparer(a, b); });
}

void EventOrientedTrack::Stop() { _PreviousTime = _CurrecntTime; }

float EventOrientedTrack::MaxTime() const {
  const EventOrientedKey* last = LastKey();
  return last ? last->FireTime() : 0.0f;
}

void EventOrientedTrack::GetTimeBounds(float& minTime, float& maxTime) {
  minTime = maxTime = 0.0f;
  if (!Keys.empty()) {
    if (!Engine::Application::isPlaying()) SortKeys();
    if (const EventOrientedKey* first = Keys.front().get()) minTime = std::min(first->FireTime(), 0.0f);
    if (const EventOrientedKey* last = Keys.back().get()) maxTime = last->FireTime() + std::max(last->Length(), 0.1f);
  }
  if (maxTime - minTime < 0.1f) maxTime = minTime + 0.1f;
}

}  // namespace Tarvo::Framework::Sequence
