#include "engine/core/QualitySettings.h"

#include <algorithm>

namespace Engine {

QualitySettings& QualitySettings::Current() {
  static QualitySettings current;
  return current;
}

int QualitySettings::OutputRate() const { return std::clamp(outputSampleRate, 8000, 192000); }

int QualitySettings::OutputChannels() const {
  switch (speakerMode) {
    case 1: return 1;
    case 3: return 4;
    case 4: return 6;  // surround: five speakers, opened as 5.1
    case 5: return 6;
    case 6: return 8;
    default: return 2;
  }
}

int QualitySettings::OutputBufferFrames() const {
  int frames = 256;
  while (frames < dspBufferSize && frames < 8192) frames *= 2;
  return frames;
}

}  // namespace Engine
