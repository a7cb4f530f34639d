#include "core/audio/RandomSound.h"

#include "base/components/EventManager.h"
#include "base/components/Health.h"
#include "base/helpers/MathHelper.h"
#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarvo::Framework::Audio {

namespace {

// The source on the component's object; a missing one is warned.
Engine::Ref<Engine::AudioSource> SourceOf(const char* component, const Engine::Component& c) {
  Engine::AudioSource* source = c.GetComponent<Engine::AudioSource>();
  if (source == nullptr) Engine::Log::Warning(std::string(component) + ": no AudioSource found on " + c.gameObject().Name());
  return source;
}

// A random clip of the list, or nullptr (with the warning) for a null entry.
const std::shared_ptr<Engine::AudioClip>* Pick(const ClipList& list, const Engine::Component& c) {
  const int i = Engine::Random::Range(0, static_cast<int>(list.size()));
  const auto& clip = list[static_cast<std::size_t>(i)];
  if (clip) return &clip;
  Engine::Log::Warning("invalid AudioClip at index " + std::to_string(i) + " on " + c.gameObject().Name());
  return nullptr;
}

// A random clip of the list once on the source at full scale (no category volume).
void PlayRandom(const ClipList& list, const Engine::Ref<Engine::AudioSource>& audio, const Engine::Component& c) {
  Engine::AudioSource* source = audio.Get();
  if (source == nullptr || list.empty()) return;
  if (const auto* clip = Pick(list, c)) source->PlayOneShot(*clip, 1.0f);
}

}  // namespace

// ---- RandomSound ----------------------------------------------------------------

void RandomSound::Awake() {
  StaticBehaviour::Awake();
  _Audio = SourceOf("RandomSound", *this);
}

void RandomSound::OnEnable() {
  StaticBehaviour::OnEnable();
  PlaySound();
}

void RandomSound::PlaySound() { PlayRandom(Sounds, _Audio, *this); }

// ---- DistanceSound --------------------------------------------------------------

void DistanceSound::Awake() {
  StaticBehaviour::Awake();
  _Audio = SourceOf("DistanceSound", *this);
}

void DistanceSound::OnEnable() {
  StaticBehaviour::OnEnable();
  Engine::Camera* camera = Engine::Camera::main();
  Engine::AudioSource* source = _Audio.Get();
  if (camera == nullptr || source == nullptr || !source->playOnAwake()) return;
  const Engine::Vector3 here = transform().position();
  const Engine::Vector3 eye = camera->transform().position();
  const float distance = Horizontal ? MathHelper::HorizontalDistance(here, eye) : Engine::Vector3::Distance(here, eye);
  for (const SoundRange& range : Ranges) {
    if (range.Distance > distance) {
      PlaySound(range);
      return;
    }
  }
}

void DistanceSound::PlaySound(const SoundRange& sd) { PlayRandom(sd.Sounds, _Audio, *this); }

// ---- PainSound ------------------------------------------------------------------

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
  if (const Tarvo::Framework::Health* health = _Health.Get(); health != nullptr && (health->IsDead() || health->Invincible)) return;
  const PainDegree pain = args.Pain();
  if (pain == PainDegree::None) return;
  const ClipList* list = &Small;
  if (!Medium.empty() && pain >= PainDegree::Medium) list = &Medium;
  if (!Large.empty() && pain >= PainDegree::Large) {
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
  if (Global* root = Global::Instance()) {
    root->PlayOneShot(source, *clip, SoundCategory::Voice);
    return;
  }
  source->PlayOneShot(*clip, 1.0f);
}

}  // namespace Tarvo::Framework::Audio
