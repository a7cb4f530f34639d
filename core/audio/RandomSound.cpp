/*
 * Looks up the object's audio source in Awake, so that OnEnable can play a random clip on it.
 */
#include "core/audio/RandomSound.h"

#include "engine/audio/AudioSource.h"

namespace Tarvo::Framework::Audio {

void RandomSound::Awake() {
  StaticBehaviour::Awake();
  _Audio = SourceOf("RandomSound", *this);
}

void RandomSound::OnEnable() {
  StaticBehaviour::OnEnable();
  PlaySound();
}

void RandomSound::PlaySound() { PlayRandom(Sounds, _Audio, *this); }

}  // namespace Tarvo::Framework::Audio
