// The platform's audio output and renderer quality controls: what
// Settings::ApplyAudioSettings / ApplyQualitySettings push and the Reload
// operations read back. They are the engine's own quality settings, which the
// window backend and the audio device read.
#pragma once

#include "engine/core/QualitySettings.h"

namespace Tarvo::Framework {

using PlatformQuality = Engine::QualitySettings;

}  // namespace Tarvo::Framework
