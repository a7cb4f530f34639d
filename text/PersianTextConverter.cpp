#include "text/PersianTextConverter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/core/Exceptions.h"
#include "text/JoiningForm.h"
#include "text/PersianCharacterMap.h"
#include "text/Utf.h"

namespace Tarvo::Framework::Text {
namespace {

constexpr const char* kNullMapMessage = "Invalid IPersianCharacterMap for PersianTextConverter";

// How the reordering treats one shaped position.
constexpr std::uint8_t kRightToLeft = PersianShapingTable::kRightToLeft;
constexpr std::uint8_t kLeftToRight = PersianShapingTable::kLeftToRight;
constexpr std::uint8_t kSpace = PersianShapingTable::kSpace;
constexpr std::uint8_t kInsideRun = PersianShapingTable::kInsideRun;

// One pass over the flat table: per unit, its slot and the next one's, the
// form from the three joining facts, the output unit and its class written at
// its place in the output, walking it by Step (-1 from its end: visual order).
template <int Step>
void ShapeFromTable(const PersianShapingTable::View table, const char16_t* text, int length,
                    char16_t* out, std::uint8_t* classes) {
  using Table = PersianShapingTable;
  static constexpr Table::Slot kEnd{};  // after the last unit: joins nothing
  const Table::Slot* next = &table[text[0]];
  bool previousJoins = false;
  for (int i = 0; i < length; ++i) {
    const char16_t c = text[i];
    const Table::Slot& slot = *next;
    next = i + 1 < length ? &table[text[i + 1]] : &kEnd;
    const bool joinsNext = (slot.joins & Table::kJoinsNext) != 0;
    const PersianCharacterForm form =
        ChooseForm(previousJoins, (next->joins & Table::kJoinsPrevious) != 0, joinsNext);
    *out = static_cast<char16_t>(slot.formXor[static_cast<std::size_t>(form)] ^ c);
    *classes = slot.itemClass;
    previousJoins = joinsNext;
    out += Step;
    classes += Step;
  }
}

// The same through the entries themselves, for a map that is no letter table
// and until the table is laid out: looks each unit up once, chooses its form from
// its neighbours, and writes the shaped unit and its class at its place in
// the output, walking it by Step (-1 from its end: visual order). A template so that the letter table's
// lookup is inlined instead of called through the interface for every unit.
// `find` maps a code unit to its entry or nullptr; taken by value, so that
// the byte stores cannot make it be read again from memory.
template <int Step, class Find>
void ShapeItems(const Find find, const char16_t* text, int length, char16_t* out,
                std::uint8_t* classes) {
  const PersianCharacter* next = find(text[0]);
  bool previousJoins = false;
  for (int i = 0; i < length; ++i) {
    const char16_t c = text[i];
    const PersianCharacter* current = next;
    next = i + 1 < length ? find(text[i + 1]) : nullptr;
    if (current == nullptr) {
      *out = c;
      *classes = c == u' ' ? kSpace : kLeftToRight;
      previousJoins = false;
    } else {
      const bool nextJoins = next != nullptr && next->CanStickToPrevious();
      *out = (*current)[ChooseForm(previousJoins, nextJoins, current->CanStickToNext())];
      std::uint8_t itemClass = current->LeftToRight() ? kLeftToRight : kRightToLeft;
      if (c < 0x80) {
        if (itemClass == kRightToLeft && (c == u'.' || c == u'/' || c == u'\\')) itemClass = kInsideRun;
        if (c == u' ') itemClass = kSpace;
      }
      *classes = itemClass;
      previousJoins = current->CanStickToNext();
    }
    out += Step;
    classes += Step;
  }
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kEveryUnit = 0x0001000100010001u;

// The first index in [from, length) whose class is `value`, else length.
// Eight classes a step: runs and the Persian stretches between them are long.
int FindClass(const std::uint8_t* classes, int from, int length, std::uint8_t value) {
  int i = from;
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t pattern = kEveryByte * value;
    for (; i + 8 <= length; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, classes + i, 8);
      const std::uint64_t x = word ^ pattern;
      // The lowest flagged byte is the first equal one (the flags above it may be false).
      const std::uint64_t equal = (x - kEveryByte) & ~x & (kEveryByte << 7);
      if (equal != 0) return i + std::countr_zero(equal) / 8;
    }
  }
  for (; i < length; ++i) {
    if (classes[i] == value) return i;
  }
  return length;
}

// Over the reversed text: each run of left-to-right items is put back in
// reading order when a Persian item ends it; spaces between the run and that
// item stay outside the run. A run still open at the end keeps its spaces.
void RestoreLeftToRightRuns(char16_t* out, const std::uint8_t* classes, int length) {
  int i = 0;
  while (i < length) {
    const int start = FindClass(classes, i, length, kLeftToRight);
    if (start == length) return;
    const int stop = FindClass(classes, start + 1, length, kRightToLeft);
    if (stop == length) {
      std::reverse(out + start, out + length);
      return;
    }
    int last = stop - 1;
    while (classes[last] == kSpace) --last;  // stops at the run's first item at the latest
    std::reverse(out + start, out + last + 1);
    i = stop + 1;
  }
}

// Whether any of the four units in `word` is `unit`.
bool HasUnit(std::uint64_t word, char16_t unit) {
  const std::uint64_t x = word ^ (kEveryUnit * unit);
  return ((x - kEveryUnit) & ~x & (kEveryUnit << 15)) != 0;
}

// Lam-alef (isolated and final) and the word for God in one left-to-right
// pass, compacting in place; returns the new length. The same as applying the
// default list in turn: no two of its sources can overlap, and no replacement
// is part of any source. Four units without a final alef or a final heh (the
// units every source starts with) are passed on at once.
int ApplyDefaultLigatures(char16_t* text, int length) {
  int write = 0;
  for (int read = 0; read < length;) {
    if (read + 4 <= length) {
      std::uint64_t word;
      std::memcpy(&word, text + read, 8);
      if (!HasUnit(word, 0xFE8E) && !HasUnit(word, 0xFEEA)) {
        if (write != read) std::memmove(text + write, text + read, 8);
        read += 4;
        write += 4;
        continue;
      }
    }
    const char16_t c = text[read];
    if (c == 0xFE8E && read + 1 < length) {
      const char16_t lam = text[read + 1];
      if (lam == 0xFEDF || lam == 0xFEE0) {
        text[write++] = lam == 0xFEDF ? char16_t{0xFEFB} : char16_t{0xFEFC};
        read += 2;
        continue;
      }
    } else if (c == 0xFEEA && read + 3 < length && text[read + 1] == 0xFEE0 &&
               text[read + 2] == 0xFEDF && text[read + 3] == 0xFE8D) {
      text[write++] = 0xFDF2;
      read += 4;
      continue;
    }
    text[write++] = c;
    ++read;
  }
  return write;
}

bool SameLigatures(const std::vector<PersianTextConverter::Ligature>& a,
                   const std::vector<PersianTextConverter::Ligature>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.Source == y.Source && x.Replace == y.Replace;
  });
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
  _Shaping.Clear();  // the old map's address may come back for another map
  _CallsSinceLayout = 0;
}

void PersianTextConverter::EnsureCharSize(int textLength) {
  if (_MaxLength >= textLength) return;
  _MaxLength = textLength;
  _Classes.assign(static_cast<std::size_t>(textLength), kRightToLeft);
}

void PersianTextConverter::AddLigature(std::string_view source, std::string_view replace) {
  AddLigature(Utf::ToUtf16(source), Utf::ToUtf16(replace));
}

void PersianTextConverter::AddLigature(std::u16string source, std::u16string replace) {
  if (source.empty()) throw Engine::ArgumentException("String cannot be of zero length.");
  _Ligatures.push_back({std::move(source), std::move(replace)});
  _DefaultLigaturesOnly = SameLigatures(_Ligatures, DefaultLigatures());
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
  _DefaultLigaturesOnly = SameLigatures(_Ligatures, DefaultLigatures());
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

void PersianTextConverter::ConvertInto(std::u16string_view text, std::u16string& out) {
  const int length = static_cast<int>(text.size());
  if (length == 0) {
    out.clear();
    return;
  }
  // The shaping writes `out` while it reads `text`: a view into `out` is copied first.
  const std::less<const char16_t*> before;
  if (!before(text.data(), out.data()) && before(text.data(), out.data() + out.capacity())) {
    _Scratch.assign(text);
    text = _Scratch;
  }
  EnsureCharSize(length);
  out.resize(static_cast<std::size_t>(length));
  char16_t* shaped = out.data();
  std::uint8_t* classes = _Classes.data();
  const bool reverse = !_RightToLeft;
  const auto shape = [&](auto find) {
    if (reverse) {
      ShapeItems<-1>(find, text.data(), length, shaped + length - 1, classes + length - 1);
    } else {
      ShapeItems<1>(find, text.data(), length, shaped, classes);
    }
  };
  if (_Table != nullptr) {
    // Laid out once the map has served a call unchanged: a map set for a
    // single call (the facade's conversion with a given map) is not worth it.
    if (!_Shaping.Reflects(*_Table) && ++_CallsSinceLayout > 1) {
      _Shaping.Build(*_Table);
      _CallsSinceLayout = 0;
    }
  }
  if (_Table != nullptr && _Shaping.Reflects(*_Table)) {
    const PersianShapingTable::View table = _Shaping.Lookup();
    if (reverse) {
      ShapeFromTable<-1>(table, text.data(), length, shaped + length - 1, classes + length - 1);
    } else {
      ShapeFromTable<1>(table, text.data(), length, shaped, classes);
    }
  } else if (_Table != nullptr) {
    shape(_Table->Lookup());
  } else {
    const IPersianCharacterMap& map = *_CharacterMap;
    shape([&map](char16_t c) { return map.GetMappedCharacter(c); });
  }
  if (reverse) RestoreLeftToRightRuns(shaped, classes, length);

  if (!_ConvertLigature) return;
  if (_DefaultLigaturesOnly) {
    out.resize(static_cast<std::size_t>(ApplyDefaultLigatures(shaped, length)));
    return;
  }
  for (const Ligature& ligature : _Ligatures) ApplyLigature(out, ligature, _Scratch);
}

std::u16string PersianTextConverter::Convert(std::u16string_view text) {
  ConvertInto(text, _Output);
  return _Output;
}

std::string PersianTextConverter::Convert(std::string_view text) {
  if (text.empty()) return {};
  // The buffers stay at their largest size: no fill and no length pass a call.
  if (_Input.size() < text.size()) _Input.resize(text.size());
  const std::size_t units = Utf::DecodeTo(text, _Input.data());
  ConvertInto(std::u16string_view(_Input.data(), units), _Output);
  const std::size_t room = Utf::MaxUtf8Length(_Output.size());
  if (_Utf8.size() < room) _Utf8.resize(room);
  return std::string(_Utf8.data(), Utf::EncodeTo(_Output, _Utf8.data()));
}

}  // namespace Tarvo::Framework::Text
