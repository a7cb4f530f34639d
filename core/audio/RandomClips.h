// What the random sound components share: a list of clips to draw from, the
// audio source on a component's object (a missing one is warned), and a random
// clip of a list (a null entry is warned when drawn).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Component;
}  // namespace Engine

namespace Tarvo::Framework::Audio {

using ClipList = std::vector<std::shared_ptr<Engine::AudioClip>>;

// The source on the component's object; a missing one is warned.
Engine::Ref<Engine::AudioSource> SourceOf(const char* component, const Engine::Component& c);

// A random clip of the list, or nullptr (with the warning) for a null entry.
const std::shared_ptr<Engine::AudioClip>* Pick(const ClipList& list, const Engine::Component& c);

// A random clip of the list once on the source at full scale (no category volume).
void PlayRandom(const ClipList& list, const Engine::Ref<Engine::AudioSource>& audio, const Engine::Component& c);

}  // namespace Tarvo::Framework::Audio
