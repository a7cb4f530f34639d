/*
 * Passes a stored sound name to the current SoundManager, on enable or on request.
 */
#include "core/audio/SoundManagerClip.h"

#include "core/audio/SoundManager.h"

namespace Tarvo::Framework::Audio {

void SoundManagerClip::Play() { SoundManager::PlaySound(SoundName); }

void SoundManagerClip::OnEnable() {
  if (PlayOnAwake) Play();
}

}  // namespace Tarvo::Framework::Audio
