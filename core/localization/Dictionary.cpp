/*
 * Holds the texts and audio subtitles of one language and finds them by key or by clip id. Parse
 * reads tab-separated lines into header settings and text entries; Load takes a ready dictionary
 * asset or parses a text asset. Entries live in vectors, and the maps beside them store positions
 * in those vectors. SetKeys and SetSubtitles therefore replace a vector and rebuild its map
 * together, and the lookups rely on the two agreeing.
 */
#include "core/localization/Dictionary.h"

#include <unicode/ucol.h>

#include <charconv>
#include <utility>

#include "core/localization/TextAsset.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "io/NumberText.h"

namespace Tarvo::Framework {

namespace {

// Lookups return references, so the answer for a missing key needs an object that outlives the
// call.
const std::string kEmpty;

std::optional<int> ParseInt(std::string_view text) {
  const std::optional<std::int32_t> v = IO::NumberText::TryParse<std::int32_t>(text);
  return v ? std::optional<int>(*v) : std::nullopt;
}

// Reads three or four comma-separated numbers, with alpha 1 when it is left out: "1,0.5,0" gives
// (1, 0.5, 0, 1), while "1,0.5" gives nothing.
std::optional<Engine::Color> ParseColor(std::string_view text) {
  float channels[4] = {1, 1, 1, 1};
  int n = 0;
  while (n < 4) {
    const std::size_t comma = text.find(',');
    const std::optional<float> v = IO::NumberText::TryParse<float>(text.substr(0, comma));
    if (!v) return std::nullopt;
    channels[n++] = *v;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (n < 3) return std::nullopt;
  return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// A header line "@Name<TAB>value"; false when the name or value is not known.
bool ApplyHeader(Dictionary& d, std::string_view name, std::string_view value) {
  if (name == "Language") {
    const std::optional<LocalizationLanguage> language = ParseLanguage(value);
    if (language) d.Language = *language;
    return language.has_value();
  }
  if (name == "FontColor") {
    const std::optional<Engine::Color> color = ParseColor(value);
    if (color) d.FontColor = *color;
    return color.has_value();
  }
  // An unknown name leaves the target null, so no number is parsed and the line is reported as not
  // understood. A bad number leaves the setting as it was.
  int* target = name == "FontSize"     ? &d.FontSize
                : name == "FontStyle"  ? &d.FontStyle
                : name == "Alignment"  ? &d.Alignment
                : name == "LayoutType" ? &d.LayoutType
                                       : nullptr;
  const std::optional<int> v = target ? ParseInt(value) : std::nullopt;
  if (v) *target = *v;
  return v.has_value();
}

}  // namespace

// Only the sign of the result has meaning, since the byte-order fallback may return values other
// than -1 and 1. The collator is opened once and shared by later calls.
int TextKey::CompareTo(const TextKey& other) const {
  // The root locale's collation: the order a reader expects, not byte order
  // ("apple" before "Banana"); byte order stands in if ICU cannot open it.
  static UCollator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("", &status);
    return U_SUCCESS(status) ? c : nullptr;
  }();
  if (collator == nullptr) return Key.compare(other.Key);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(collator, Key.data(), static_cast<int32_t>(Key.size()), other.Key.data(),
                                              static_cast<int32_t>(other.Key.size()), &status);
  if (U_FAILURE(status)) return Key.compare(other.Key);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

Dictionary::Dictionary() = default;

std::shared_ptr<Dictionary> Dictionary::Parse(std::string_view text, std::string_view sourceName) {
  auto d = std::make_shared<Dictionary>();
  std::vector<TextKey> keys;
  int firstSkipped = 0;
  const int skipped = detail::ForEachLine(
      text,
      [&](int, std::string_view line) {
        const std::vector<std::string_view> f = detail::SplitTabs(line);
        // The test for an empty first field must come before line.front(), which needs at least
        // one character. A false result counts the line as skipped.
        if (f.size() < 2 || f[0].empty() || f.size() > 3) return false;
        // A line starting with "@" is always taken as a header, so a text key cannot begin with
        // that character.
        if (line.front() == '@') return f.size() == 2 && ApplyHeader(*d, f[0].substr(1), f[1]);
        keys.push_back(TextKey{std::string(f[0]), detail::Unescape(f[1]), f.size() == 3 ? detail::Unescape(f[2]) : ""});
        return true;
      },
      firstSkipped);
  if (skipped > 0) {
    Engine::Log::Warning("Text dictionary '" + std::string(sourceName) + "': " + std::to_string(skipped) +
                         " line(s) skipped, the first at line " + std::to_string(firstSkipped));
  }
  d->SetKeys(std::move(keys));
  // Setting an empty list still marks the subtitle map as built, so GetSubtitle on a parsed
  // dictionary returns null without logging an error.
  d->SetSubtitles({});
  return d;
}

// A dictionary asset is preferred over text at the same path. The result is null for an empty path
// or when neither is found.
std::shared_ptr<Dictionary> Dictionary::Load(std::string_view resourcePath) {
  if (resourcePath.empty()) return nullptr;
  if (auto found = Engine::Assets::Load<Dictionary>(resourcePath)) return found;
  const std::optional<std::string> text = Engine::Assets::LoadText(resourcePath);
  if (!text) return nullptr;
  return Parse(*text, resourcePath);
}

void Dictionary::SetKeys(std::vector<TextKey> keys) {
  _Keys = std::move(keys);
  ReloadKeys();
}

// Must run after any change to the keys or order of _Keys, because the map stores indices. Keys a,
// b, a give a=0 and b=1; the third entry stays in the vector but cannot be found by key.
void Dictionary::ReloadKeys() {
  _TextsMap.clear();
  _KeysBuilt = true;
  for (std::size_t i = 0; i < _Keys.size(); ++i) {
    // A repeated key keeps the first entry: later texts of the same key would
    // otherwise end the whole dictionary (every text of the language lost).
    if (!_TextsMap.emplace(_Keys[i].Key, i).second) {
      Engine::Log::Error("Duplicate text key '" + _Keys[i].Key + "' in dictionary; the first entry is kept");
    }
  }
}

void Dictionary::SetSubtitles(std::vector<AudioClipSubtitle> subtitles) {
  _Subtitles = std::move(subtitles);
  ReloadSubtitles();
}

void Dictionary::ReloadSubtitles() {
  _AudioMap.clear();
  _AudioBuilt = true;
  for (std::size_t i = 0; i < _Subtitles.size(); ++i) {
    const AudioClipSubtitle& s = _Subtitles[i];
    // Entries without a clip or titles stay in the vector but get no map entry, so looking them up
    // gives null.
    if (s.Clip == nullptr || !s.Titles) continue;
    if (!_AudioMap.emplace(s.Clip->id(), i).second) {
      Engine::Log::Error("Duplicate subtitle clip in dictionary; the first entry is kept");
    }
  }
}

// The pointer leads into _Keys and is valid only until that vector is replaced.
TextKey* Dictionary::Find(std::string_view key) {
  const auto it = _TextsMap.find(key);
  return it == _TextsMap.end() ? nullptr : &_Keys[it->second];
}

const TextKey* Dictionary::Find(std::string_view key) const {
  const auto it = _TextsMap.find(key);
  return it == _TextsMap.end() ? nullptr : &_Keys[it->second];
}

// A missing key and a key with an empty text both give an empty string; HasKey tells them apart.
const std::string& Dictionary::GetValue(std::string_view key) const {
  const TextKey* k = Find(key);
  return k ? k->Value : kEmpty;
}

bool Dictionary::HasKey(std::string_view key) const { return Find(key) != nullptr; }

const std::string& Dictionary::GetComment(std::string_view key) const {
  const TextKey* k = Find(key);
  return k ? k->Comment : kEmpty;
}

// Changes existing entries only: an unknown key is ignored, not added, so the map needs no
// rebuild.
void Dictionary::SetValue(std::string_view key, std::string value) {
  if (TextKey* k = Find(key)) k->Value = std::move(value);
}

void Dictionary::SetComment(std::string_view key, std::string comment) {
  if (TextKey* k = Find(key)) k->Comment = std::move(comment);
}

const AudioClipSubtitle* Dictionary::GetSubtitle(const Engine::AudioClip* clip) const {
  return clip ? GetSubtitle(clip->id()) : nullptr;
}

const AudioClipSubtitle* Dictionary::GetSubtitle(std::int64_t instanceId) const {
  // Separates a map that was never built, which is logged, from a clip that simply has no
  // subtitles.
  if (!_AudioBuilt) {
    Engine::Log::Error("_AudioMap is null");
    return nullptr;
  }
  const auto it = _AudioMap.find(instanceId);
  return it == _AudioMap.end() ? nullptr : &_Subtitles[it->second];
}

}  // namespace Tarvo::Framework
