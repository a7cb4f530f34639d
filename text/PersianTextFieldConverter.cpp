#include "text/PersianTextFieldConverter.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "text/JoiningForm.h"
#include "text/PersianTextConverter.h"
#include "text/Utf.h"

namespace Tarvo::Framework::Text {
namespace {

constexpr const char* kNullMapMessage = "Invalid IPersianCharacterMap for PersianTextConverter";

bool IsLeftToRightOrUnmapped(const CharInfo& info) {
  return info.Character == nullptr || info.Character->LeftToRight();
}

}  // namespace

PersianTextFieldConverter::PersianTextFieldConverter(
    std::shared_ptr<const IPersianCharacterMap> characterMap, int maxLength) {
  SetCharacterMap(std::move(characterMap));
  EnsureCharSize(std::max(10, maxLength));
}

void PersianTextFieldConverter::SetCharacterMap(
    std::shared_ptr<const IPersianCharacterMap> characterMap) {
  if (!characterMap) throw Engine::ArgumentNullException(kNullMapMessage);
  _CharacterMap = std::move(characterMap);
}

void PersianTextFieldConverter::EnsureCharSize(int textLength) {
  if (_MaxLength >= textLength) return;
  _MaxLength = textLength;
  _SourceChars.assign(static_cast<std::size_t>(textLength), CharInfo{});
  _RepositionedChars.assign(static_cast<std::size_t>(textLength), -1);
}

std::string PersianTextFieldConverter::LastConvertedText() const {
  return Utf::ToUtf8(_LastConvertedText);
}

void PersianTextFieldConverter::SetLastConvertedText(std::string_view text) {
  _LastConvertedText = Utf::ToUtf16(text);
}

std::string PersianTextFieldConverter::TextToSave() const {
  // Reversed by code unit, except that a surrogate pair keeps its order so
  // that characters outside the BMP survive.
  std::u16string logical(_LastConvertedText.rbegin(), _LastConvertedText.rend());
  for (std::size_t i = 0; i + 1 < logical.size(); ++i) {
    if (Utf::IsLowSurrogate(logical[i]) && Utf::IsHighSurrogate(logical[i + 1])) {
      std::swap(logical[i], logical[i + 1]);
      ++i;
    }
  }
  return Utf::ToUtf8(logical);
}

// The text kept for the next call is the one handed back: UTF-8 cannot carry a
// lone surrogate, so the next input would match nothing of a text that kept one.
std::string PersianTextFieldConverter::Convert(std::string_view text) {
  std::string result = Utf::ToUtf8(Convert(Utf::ToUtf16(text)));
  Utf::DecodeInto(result, _LastConvertedText);
  return result;
}

std::u16string PersianTextFieldConverter::Convert(std::u16string_view input) {
  if (input.empty()) {
    _LastConvertedText.clear();
    return {};
  }
  const std::u16string& last = _LastConvertedText;
  if (input == last) return last;

  std::u16string text(input);
  const int lastLength = static_cast<int>(last.size());
  int s = 0;               // next unmatched position from the start of the last text
  int e = lastLength - 1;  // last unmatched position of the last text

  // One code unit deleted. A Persian letter removed at the end of the input is
  // taken from the visual start instead: that is the letter typed last. A
  // character outside the BMP goes whole, so that no half of its pair is kept.
  if (last.size() == text.size() + 1) {
    const std::size_t r = last.find(text);
    if (r != std::u16string::npos) {
      const PersianCharacter* removed = _CharacterMap->GetMappedCharacter(last.back());
      if (r == 0 && removed != nullptr && !removed->LeftToRight()) {
        const std::size_t first = last.size() > 1 && Utf::IsHighSurrogate(last[0]) && Utf::IsLowSurrogate(last[1]) ? 2 : 1;
        text = last.substr(first);
        s = static_cast<int>(first);
      } else {
        const std::size_t n = last.size();
        const std::size_t end = n > 1 && Utf::IsLowSurrogate(last[n - 1]) && Utf::IsHighSurrogate(last[n - 2]) ? 2 : 1;
        text = last.substr(0, n - end);
        e = static_cast<int>(text.size()) - 1;
      }
    }
  }

  const int n = static_cast<int>(text.size());
  EnsureCharSize(n);
  const IPersianCharacterMap& map = *_CharacterMap;
  CharInfo* chars = _SourceChars.data();
  int* slots = _RepositionedChars.data();

  // Records, and the part that still matches the last text from its start.
  bool mismatch = false;
  for (int i = 0; i < n; ++i) {
    CharInfo& info = chars[i];
    info.SourceChar = text[static_cast<std::size_t>(i)];
    info.Character = map.GetMappedCharacter(info.SourceChar);
    info.Form = PersianCharacterForm::Isolated;
    info.IsReversed = false;
    slots[i] = -1;
    if (mismatch || s >= lastLength) continue;
    if (info.SourceChar == last[static_cast<std::size_t>(s)]) {
      info.IsReversed = true;
      ++s;
    } else {
      mismatch = true;
    }
  }

  // ... and the part that matches its end.
  if (mismatch) {
    for (int i = n - 1; i >= 0 && e >= s; --i) {
      if (chars[i].SourceChar != last[static_cast<std::size_t>(e)]) break;
      chars[i].IsReversed = true;
      --e;
    }
  }

  Reposition(n);

  // Forms in slot order: the right neighbour is the logically previous letter.
  for (int l = 0; l < n; ++l) {
    CharInfo& info = chars[slots[l]];
    if (info.Character == nullptr) continue;
    const PersianCharacter* left = l > 0 ? chars[slots[l - 1]].Character : nullptr;
    const PersianCharacter* right = l + 1 < n ? chars[slots[l + 1]].Character : nullptr;
    info.Form = ChooseForm(right, *info.Character, left);
  }

  std::u16string output(static_cast<std::size_t>(n), u'\0');
  for (int l = 0; l < n; ++l) {
    const CharInfo& info = chars[slots[l]];
    output[static_cast<std::size_t>(l)] =
        info.Character != nullptr ? (*info.Character)[info.Form] : info.SourceChar;
  }
  if (_ConvertLigature) {
    for (const auto& ligature : PersianTextConverter::DefaultLigatures()) {
      PersianTextConverter::ApplyLigature(output, ligature, _Scratch);
    }
  }
  _LastConvertedText = output;
  return output;
}

void PersianTextFieldConverter::Reposition(int n) {
  CharInfo* chars = _SourceChars.data();
  int* slots = _RepositionedChars.data();

  // New characters are mirrored, as right-to-left typing places them ...
  for (int i = 0; i < n; ++i) {
    if (!chars[i].IsReversed) slots[n - 1 - i] = i;
  }
  // ... and the old ones fill the free slots in their order.
  int next = 0;
  for (int l = 0; l < n; ++l) {
    if (slots[l] >= 0) continue;
    while (!chars[next].IsReversed) ++next;
    slots[l] = next++;
  }

  // A new left-to-right character moves inside its run so that it has as many
  // run characters on its left as it had on its right: the run reads left to right.
  auto oldLeftToRight = [&](int slot) {
    const CharInfo& info = chars[slots[slot]];
    return info.IsReversed && IsLeftToRightOrUnmapped(info);
  };
  for (int l = 0; l < n; ++l) {
    CharInfo& info = chars[slots[l]];
    if (info.IsReversed || !IsLeftToRightOrUnmapped(info)) continue;
    int m = l;
    while (m > 0 && oldLeftToRight(m - 1)) --m;
    int c = 0;
    while (l + 1 + c < n && oldLeftToRight(l + 1 + c)) ++c;
    const int t = m + c;
    const int moving = slots[l];
    if (t > l) {
      std::copy(slots + l + 1, slots + t + 1, slots + l);
    } else if (t < l) {
      std::copy_backward(slots + t, slots + l, slots + l + 1);
    }
    slots[t] = moving;
    info.IsReversed = true;
  }
}

}  // namespace Tarvo::Framework::Text
