#include "text/PersianTextConverter.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "text/JoiningForm.h"
#include "text/PersianCharacterMap.h"
#include "text/Utf.h"

namespace Tarvo::Framework::Text {
namespace {

constexpr const char* kNullMapMessage = "Invalid IPersianCharacterMap for PersianTextConverter";

bool IsRightToLeftItem(const CharInfo& info) {
  return info.Character != nullptr && !info.Character->LeftToRight();
}

// Records and forms in logical order. A template so that the letter table's
// lookup is inlined instead of called through the interface for every unit.
template <class Map>
void FillRecords(const Map& map, std::u16string_view text, CharInfo* chars) {
  const int length = static_cast<int>(text.size());
  for (int i = 0; i < length; ++i) {
    chars[i].SourceChar = text[static_cast<std::size_t>(i)];
    chars[i].Character = map.GetMappedCharacter(text[static_cast<std::size_t>(i)]);
    chars[i].Form = PersianCharacterForm::Isolated;
    chars[i].IsReversed = false;
  }
  // Unmapped neighbours join nothing.
  for (int i = 0; i < length; ++i) {
    const PersianCharacter* current = chars[i].Character;
    if (current == nullptr) continue;
    const PersianCharacter* previous = i > 0 ? chars[i - 1].Character : nullptr;
    const PersianCharacter* next = i + 1 < length ? chars[i + 1].Character : nullptr;
    chars[i].Form = ChooseForm(previous, *current, next);
  }
}

}  // namespace

PersianTextConverter::PersianTextConverter(std::shared_ptr<const IPersianCharacterMap> characterMap,
                                           int maxLength) {
  SetCharacterMap(std::move(characterMap));
  EnsureCharSize(std::max(10, maxLength));
  AddDefaultLigatures();
}

void PersianTextConverter::SetCharacterMap(std::shared_ptr<const IPersianCharacterMap> characterMap) {
  if (!characterMap) throw Engine::ArgumentNullException(kNullMapMessage);
  _CharacterMap = std::move(characterMap);
  _Table = dynamic_cast<const PersianCharacterMap*>(_CharacterMap.get());
}

void PersianTextConverter::EnsureCharSize(int textLength) {
  if (_MaxLength >= textLength) return;
  _MaxLength = textLength;
  _SourceChars.assign(static_cast<std::size_t>(textLength), CharInfo{});
}

void PersianTextConverter::AddLigature(std::string_view source, std::string_view replace) {
  AddLigature(Utf::ToUtf16(source), Utf::ToUtf16(replace));
}

void PersianTextConverter::AddLigature(std::u16string source, std::u16string replace) {
  if (source.empty()) throw Engine::ArgumentException("String cannot be of zero length.");
  _Ligatures.push_back({std::move(source), std::move(replace)});
}

const std::vector<PersianTextConverter::Ligature>& PersianTextConverter::DefaultLigatures() {
  // Sources in visual order, so they match lam followed by alef in logical order.
  static const std::vector<Ligature> kDefaults = {
      {u"\uFE8E\uFEDF", u"\uFEFB"},              // final alef, initial lam: isolated lam-alef
      {u"\uFE8E\uFEE0", u"\uFEFC"},              // final alef, medial lam: final lam-alef
      {u"\uFEEA\uFEE0\uFEDF\uFE8D", u"\uFDF2"},  // alef, lam, lam, heh: the word for God
  };
  return kDefaults;
}

void PersianTextConverter::AddDefaultLigatures() {
  for (const Ligature& ligature : DefaultLigatures()) _Ligatures.push_back(ligature);
}

void PersianTextConverter::Reverse(std::span<CharInfo> chars, int startIndex, int endIndex) {
  if (startIndex >= endIndex) return;
  std::reverse(chars.begin() + startIndex, chars.begin() + endIndex + 1);
}

void PersianTextConverter::ApplyLigature(std::u16string& text, const Ligature& ligature,
                                         std::u16string& scratch) {
  const std::u16string_view source = ligature.Source;
  const std::u16string_view replace = ligature.Replace;
  if (source.empty()) return;
  std::size_t found = text.find(source);
  if (found == std::u16string::npos) return;

  if (replace.size() <= source.size()) {
    using Traits = std::u16string::traits_type;
    // Compacts in place: the write position never passes the read position, and
    // may equal it, so the shifts use move (overlap allowed), not copy.
    std::size_t write = found;
    std::size_t read = found;
    while (found != std::u16string::npos) {
      Traits::move(text.data() + write, text.data() + read, found - read);
      write += found - read;
      std::copy(replace.begin(), replace.end(), text.begin() + write);
      write += replace.size();
      read = found + source.size();
      found = text.find(source, read);
    }
    Traits::move(text.data() + write, text.data() + read, text.size() - read);
    write += text.size() - read;
    text.resize(write);
    return;
  }

  scratch.clear();
  std::size_t read = 0;
  while (found != std::u16string::npos) {
    scratch.append(text, read, found - read);
    scratch.append(replace);
    read = found + source.size();
    found = text.find(source, read);
  }
  scratch.append(text, read);
  text.swap(scratch);
}

void PersianTextConverter::RestoreLeftToRightRuns(CharInfo* chars, int length) {
  // One scan over the reversed records. A run of left-to-right items (no
  // entry, or a digit) is reversed back into reading order when a Persian
  // item ends it; spaces between the run and that item stay outside the run.
  int runStart = -1;
  for (int i = 0; i < length; ++i) {
    const char16_t source = chars[i].SourceChar;
    if (!IsRightToLeftItem(chars[i]) || source == u' ') {
      if (runStart < 0 && source != u' ') runStart = i;
      continue;
    }
    // "1.5", "1/2": these signs neither open nor end a run. The backslash is
    // a key only on the Latin keyboard and is left alone the same way.
    if (source == u'.' || source == u'/' || source == u'\\') continue;
    if (runStart < 0) continue;
    int spaces = 0;
    while (i - 1 - spaces >= 0 && chars[i - 1 - spaces].SourceChar == u' ') ++spaces;
    Reverse(std::span<CharInfo>(chars, static_cast<std::size_t>(length)), runStart, i - 1 - spaces);
    runStart = -1;
  }
  if (runStart >= 0) {
    Reverse(std::span<CharInfo>(chars, static_cast<std::size_t>(length)), runStart, length - 1);
  }
}

void PersianTextConverter::ConvertInto(std::u16string_view text, std::u16string& out) {
  const int length = static_cast<int>(text.size());
  if (length == 0) {
    out.clear();
    return;
  }
  EnsureCharSize(length);
  CharInfo* chars = _SourceChars.data();
  if (_Table != nullptr) {
    FillRecords(*_Table, text, chars);
  } else {
    FillRecords(*_CharacterMap, text, chars);
  }

  if (!_RightToLeft) {
    std::reverse(chars, chars + length);
    RestoreLeftToRightRuns(chars, length);
  }

  // `text` is not read from here on, so it may be a view of `out`.
  out.resize(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const CharInfo& info = chars[i];
    out[static_cast<std::size_t>(i)] = info.Character != nullptr ? (*info.Character)[info.Form]
                                                                 : info.SourceChar;
  }

  if (!_ConvertLigature) return;
  for (const Ligature& ligature : _Ligatures) ApplyLigature(out, ligature, _Scratch);
}

std::u16string PersianTextConverter::Convert(std::u16string_view text) {
  ConvertInto(text, _Output);
  return _Output;
}

std::string PersianTextConverter::Convert(std::string_view text) {
  if (text.empty()) return {};
  Utf::DecodeInto(text, _Input);
  ConvertInto(_Input, _Output);
  return Utf::ToUtf8(_Output);
}

}  // namespace Tarvo::Framework::Text
