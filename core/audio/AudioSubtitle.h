// AudioSubtitle: shows the timed titles of a spoken clip. Show(clip) queues the
// clip's titles (from the subtitle records of Dictionaries) at their scaled game
// times; each step hands the due ones, in order, with their text (from
// Translations when that is non-empty, else from Dictionaries) to the renderer.
// A first-wins scene singleton: a later one destroys its own scene object. While
// the game is paused nothing is handed over; due times stay absolute.
// Lookups answer nullptr / nullopt when nothing has the clip or key.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "core/audio/Subtitle.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
}

namespace Tarvo::Framework {
class Dictionary;
}

namespace Tarvo::Framework::Audio {

class SubtitleRenderer;

class AudioSubtitle : public DynamicBehaviour {
 public:
  struct SubTime {
    float Time = 0.0f;
    Subtitle Title;
  };

  std::vector<std::shared_ptr<Dictionary>> Dictionaries;
  Engine::Ref<SubtitleRenderer> SubRenderer;

  const std::vector<std::shared_ptr<Dictionary>>& Translations() const { return _Translations; }
  void SetTranslations(std::vector<std::shared_ptr<Dictionary>> translations) { _Translations = std::move(translations); }
  static AudioSubtitle* Instance() { return _Instance.Get(); }

  void Show(const std::shared_ptr<Engine::AudioClip>& clip);
  // The clip's record and the dictionary it was found in (nullptr for both when none).
  AudioClipSubtitle* GetSubtitle(const Engine::AudioClip* clip, Dictionary** dictionary) const;
  std::optional<std::string> GetText(std::string_view key) const;
  // The value of the first dictionary, in order, that holds the key: a dictionary
  // without it does not hide a later one that has it. nullopt when none holds it.
  static std::optional<std::string> GetText(const std::vector<std::shared_ptr<Dictionary>>& dictionaries,
                                            std::string_view key);
  std::size_t QueuedCount() const { return _Queue.size(); }

  static void ResetForTests() { _Instance.Reset(); }

 protected:
  void Awake() override;
  void GetReferences() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::vector<std::shared_ptr<Dictionary>> _Translations;
  std::deque<SubTime> _Queue;
  static Engine::Ref<AudioSubtitle> _Instance;
};

}  // namespace Tarvo::Framework::Audio
