// PainSound: plays a clip drawn at random on the hits and death of the Health on
// its object, by pain degree, at most one sound per 0.1 s and one pain sound per
// drawn Interval. Missing sources and health are warned once at creation; a null
// clip in a list is warned when drawn.
#pragma once

#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/MinMax.h"
#include "base/values/TimeWatch.h"
#include "core/audio/RandomClips.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {
class EventManager;
class Health;
}  // namespace Tarvo::Framework

namespace Tarvo::Framework::Audio {

class PainSound : public StaticBehaviour {
 public:
  ClipList Small, Medium, Large, Huge, Die;
  MinMax Interval{0.5f, 1.5f};

  // Ends a running pain interval once more than Interval.Min has passed on it.
  void FastInterval();

 protected:
  void GetReferences() override;
  void HookEvents() override;
  void UnhookEvents() override;

 private:
  void Events_Hit(Engine::Object* sender, const HitEventArgs& args);
  void Events_Die(Engine::Object* sender, const Engine::EventArgs& e);
  void PlayFrom(const ClipList& list);

  Engine::Ref<Engine::AudioSource> _Audio;
  Engine::Ref<Tarvo::Framework::Health> _Health;
  Engine::Ref<EventManager> _HookedEvents;
  TimeWatch _IntervalTW;
  TimeWatch _TW;
};

}  // namespace Tarvo::Framework::Audio
