#include "core/audio/RandomClips.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Audio {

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

}  // namespace Tarvo::Framework::Audio
