// The timed titles of a spoken clip, kept in the text dictionaries and shown by
// the audio subtitles. Plain records; the dictionaries find one by its clip's id.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework {

struct Subtitle {
  enum class Style : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
  enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

  float Time = 0.0f;      // seconds after the clip's start
  float Duration = 0.0f;  // seconds on screen
  std::string TitleKey;   // the title's key in the dictionaries
  bool OverrideStyle = false;
  Engine::Color FontColor = Engine::Color(1, 1, 1, 1);
  Style FontStyle = Style::Normal;
  TextAlignment Alignment = TextAlignment::Center;
};

struct AudioClipSubtitle {
  std::shared_ptr<Engine::AudioClip> Clip;
  // No titles (nullopt) differs from an empty list: a record without titles is
  // not indexed by the dictionaries.
  std::optional<std::vector<Subtitle>> Titles;
};

// Orders titles by rising Time; equal times compare equal.
class SubtitleComparer {
 public:
  static const SubtitleComparer& Instance();
  // -1, 0 or 1, as the standard three-way comparison of floats.
  int Compare(const Subtitle& x, const Subtitle& y) const;
  // For std::sort and the like.
  bool operator()(const Subtitle& x, const Subtitle& y) const { return Compare(x, y) < 0; }
};

}  // namespace Tarvo::Framework
