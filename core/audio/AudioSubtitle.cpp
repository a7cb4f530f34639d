/*
 * Queues a clip's titles under absolute due times and hands them to the renderer as game time
 * passes them. Show looks up the record, sorts it and replaces the queue. Update takes due titles
 * from the front and looks up each text only then, so translations changed in between still take
 * effect.
 */
#include "core/audio/AudioSubtitle.h"

#include <algorithm>

#include "base/components/GamePause.h"
#include "core/audio/SubtitleRenderer.h"
#include "core/localization/Dictionary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Tarvo::Framework::Audio {

Engine::Ref<AudioSubtitle> AudioSubtitle::_Instance;

void AudioSubtitle::Awake() {
  if (_Instance) {
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  DynamicBehaviour::Awake();
  _Queue.clear();
}

void AudioSubtitle::GetReferences() {
  DynamicBehaviour::GetReferences();
  if (!SubRenderer) SubRenderer = GetComponent<SubtitleRenderer>();
}

void AudioSubtitle::OnDestroy() {
  DynamicBehaviour::OnDestroy();
  // A duplicate being destroyed must not clear the first instance's registration.
  if (_Instance.Get() == this) _Instance.Reset();
}

AudioClipSubtitle* AudioSubtitle::GetSubtitle(const Engine::AudioClip* clip, Dictionary** dictionary) const {
  if (dictionary != nullptr) *dictionary = nullptr;
  for (const auto& d : Dictionaries) {
    if (!d) continue;
    if (const AudioClipSubtitle* found = d->GetSubtitle(clip)) {
      if (dictionary != nullptr) *dictionary = d.get();
      // The record belongs to the (mutable) dictionary; Show sorts its titles in place.
      return const_cast<AudioClipSubtitle*>(found);
    }
  }
  return nullptr;
}

std::optional<std::string> AudioSubtitle::GetText(const std::vector<std::shared_ptr<Dictionary>>& dictionaries,
                                                  std::string_view key) {
  // HasKey decides, so an empty value ends the search.
  for (const auto& d : dictionaries)
    if (d && d->HasKey(key)) return d->GetValue(key);
  return std::nullopt;
}

std::optional<std::string> AudioSubtitle::GetText(std::string_view key) const {
  // The choice is between whole lists: a key missing from non-empty Translations is not looked up
  // in Dictionaries.
  return GetText(!_Translations.empty() ? _Translations : Dictionaries, key);
}

void AudioSubtitle::Show(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!clip) return;
  // Cleared before the lookup, so a clip without titles ends the previous ones; a null clip leaves
  // them queued.
  _Queue.clear();
  AudioClipSubtitle* record = GetSubtitle(clip.get(), nullptr);
  if (record == nullptr || !record->Titles || record->Titles->empty()) return;
  std::vector<Subtitle>& titles = *record->Titles;
  // Update stops at the first title not yet due, so the queue must ascend; titles with equal times
  // keep their stored order.
  if (titles.size() > 1) std::stable_sort(titles.begin(), titles.end(), SubtitleComparer::Instance());
  const float now = Engine::Time::time();
  for (const Subtitle& title : titles) _Queue.push_back({now + title.Time, title});
}

void AudioSubtitle::Update() {
  if (GamePause::Paused) return;
  const float now = Engine::Time::time();
  while (!_Queue.empty() && _Queue.front().Time <= now) {
    const Subtitle title = std::move(_Queue.front().Title);
    _Queue.pop_front();
    const std::optional<std::string> text = GetText(title.TitleKey);
    SubtitleRenderer* renderer = SubRenderer.Get();
    // The title has already left the queue, so without a renderer or text it is dropped, not
    // retried.
    if (renderer == nullptr || !text || text->empty()) continue;
    if (title.OverrideStyle) {
      renderer->ShowTitle(*text, title.Duration, title.FontColor, title.FontStyle, title.Alignment);
    } else {
      renderer->ShowTitle(*text, title.Duration);
    }
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Audio
