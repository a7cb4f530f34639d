/*
 * Turns the hits and deaths raised by the EventManager into voice sounds. A hit first passes the
 * health check, then has its list chosen by degree, and then must get past two timers: _IntervalTW
 * spaces the pain sounds and _TW, in PlayFrom, spaces pain and death sounds together. A death goes
 * directly to PlayFrom, so a running pain interval does not hold it back.
 */
#include "core/audio/PainSound.h"

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

void PainSound::GetReferences() {
  StaticBehaviour::GetReferences();
  _Audio = SourceOf("PainSound", *this);
  _Health = GetComponent<Tarvo::Framework::Health>();
  if (!_Health) Engine::Log::Warning("PainSound: no Health found on " + gameObject().Name());
}

void PainSound::HookEvents() {
  StaticBehaviour::HookEvents();
  EventManager* events = Events();
  if (events == nullptr) return;
  events->Hit.Add(this, &PainSound::Events_Hit);
  events->Die.Add(this, &PainSound::Events_Die);
  // Remembered so that UnhookEvents removes the handlers from this same manager, whatever Events()
  // returns by then.
  _HookedEvents = events;
}

void PainSound::UnhookEvents() {
  StaticBehaviour::UnhookEvents();
  if (EventManager* events = _HookedEvents.Get()) {
    events->Hit.Remove(this, &PainSound::Events_Hit);
    events->Die.Remove(this, &PainSound::Events_Die);
  }
  _HookedEvents.Reset();
}

void PainSound::FastInterval() {
  if (_IntervalTW.IsEnabled() && _IntervalTW.ElapsedTime() > Interval.Min) _IntervalTW.End();
}

void PainSound::Events_Die(Engine::Object* sender, const Engine::EventArgs& e) { PlayFrom(Die); }

void PainSound::Events_Hit(Engine::Object* sender, const HitEventArgs& args) {
  // Without a Health this check is passed over and hits still sound.
  if (const Tarvo::Framework::Health* health = _Health.Get(); health != nullptr && (health->IsDead() || health->Invincible)) return;
  const PainDegree pain = args.Pain();
  if (pain == PainDegree::None) return;
  // The strongest filled list up to the degree wins: a Huge hit with only Small and Large filled
  // takes Large.
  const ClipList* list = &Small;
  if (!Medium.empty() && pain >= PainDegree::Medium) list = &Medium;
  if (!Large.empty() && pain >= PainDegree::Large) {
    // Strong pain can cut a long interval short: with Min 0.5 and 1.5 drawn, a Large hit plays
    // after 0.6 s while a Small one has to wait.
    FastInterval();
    list = &Large;
  }
  if (!Huge.empty() && pain >= PainDegree::Huge) {
    FastInterval();
    list = &Huge;
  }
  if (!_IntervalTW.IsOver()) return;
  PlayFrom(*list);
  _IntervalTW.Begin(Interval.Random());
}

void PainSound::PlayFrom(const ClipList& list) {
  Engine::AudioSource* source = _Audio.Get();
  if (list.empty() || source == nullptr || _TW.IsEnabledButNotOver()) return;
  _TW.Begin(0.1f);
  const auto* clip = Pick(list, *this);
  if (clip == nullptr) return;
  // The root plays the clip under the Voice category; without a root it plays at full scale.
  if (Global* root = Global::Instance()) {
    root->PlayOneShot(source, *clip, SoundCategory::Voice);
    return;
  }
  source->PlayOneShot(*clip, 1.0f);
}

}  // namespace Tarvo::Framework::Audio
