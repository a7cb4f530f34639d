// The category of a sound: it chooses which of the user's volumes applies
// (Settings::GetVolume). Stored and passed as its integer value; a value outside
// the list is accepted and gets the master volume alone.
#pragma once

namespace Tarvo::Framework::Audio {

enum class SoundCategory : int {
  None = 0,
  FX = 1,
  Music = 2,
  Voice = 3,
  Cinematic = 4,
};

}  // namespace Tarvo::Framework::Audio
