// A text dictionary of one language: TextKey entries by key, audio-clip
// subtitles by clip, and presentation data the UI components read. Lookups
// never fail: a missing key gives the empty string, a missing clip none.
// Keys are unique; a repeated key is logged and the first entry is kept.
//
// Asset files (found by resource name through Assets, e.g. "Texts/Fa" is the
// file "Texts/Fa.txt" under an asset folder) are UTF-8 text, one line each:
//
//   # comment                              skipped, as are blank lines
//   @Language<TAB>Persian                  header: a language name or number
//   @FontSize<TAB>10                       header: FontSize, FontStyle (0-3),
//   @FontColor<TAB>1,1,1,1                   Alignment (0-2), LayoutType: ints;
//                                            FontColor: r,g,b,a floats
//   key<TAB>value[<TAB>comment]            one entry
//
// In values and comments "\n" is a line break, "\t" a tab and "\\" a backslash.
// A UTF-8 byte-order mark and CR line ends are accepted. A line that is not an
// entry or a known header is skipped; the loader logs one warning per file
// with the count and the first such line number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/audio/Subtitle.h"
#include "core/localization/Language.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework {

struct TextKey {
  std::string Key;
  std::string Value;
  std::string Comment;
  // Culture-aware order of the keys: <0, 0 or >0.
  int CompareTo(const TextKey& other) const;
};

class Dictionary {
 public:
  Dictionary();

  // Parsed from the text form above; sourceName names it in log lines.
  static std::shared_ptr<Dictionary> Parse(std::string_view text, std::string_view sourceName);
  // The dictionary asset under the resource name: a registered instance, else a
  // fresh parse of the text file; nullptr when neither exists.
  static std::shared_ptr<Dictionary> Load(std::string_view resourcePath);

  LocalizationLanguage Language = LocalizationLanguage::English;
  int FontSize = 10;
  Engine::Color FontColor = Engine::Color(1, 1, 1, 1);
  int FontStyle = 0;  // 0 normal, 1 bold, 2 italic, 3 bold and italic
  int Alignment = 1;  // 0 left, 1 center, 2 right
  int LayoutType = 0;

  const std::vector<TextKey>& Keys() const { return _Keys; }
  const std::vector<AudioClipSubtitle>& Subtitles() const { return _Subtitles; }
  void SetKeys(std::vector<TextKey> keys);
  void ReloadKeys();
  void SetSubtitles(std::vector<AudioClipSubtitle> subtitles);
  void ReloadSubtitles();

  // The entry's value; the empty string when the key is missing.
  const std::string& operator[](std::string_view key) const { return GetValue(key); }
  const std::string& GetValue(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  const std::string& GetComment(std::string_view key) const;
  // Change an existing entry; a missing key is ignored.
  void SetValue(std::string_view key, std::string value);
  void SetComment(std::string_view key, std::string comment);

  // The clip's subtitles; nullptr when it has none.
  const AudioClipSubtitle* GetSubtitle(const Engine::AudioClip* clip) const;
  // By the clip's id; logs "_AudioMap is null" before the subtitles were indexed.
  const AudioClipSubtitle* GetSubtitle(std::int64_t instanceId) const;

 private:
  TextKey* Find(std::string_view key);
  const TextKey* Find(std::string_view key) const;

  std::vector<TextKey> _Keys;
  std::vector<AudioClipSubtitle> _Subtitles;
  // Positions in _Keys / _Subtitles.
  std::map<std::string, std::size_t, std::less<>> _TextsMap;
  std::unordered_map<std::int64_t, std::size_t> _AudioMap;
  bool _KeysBuilt = false;
  bool _AudioBuilt = false;
};

}  // namespace Tarvo::Framework
