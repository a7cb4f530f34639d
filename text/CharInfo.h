// The converters' work record for one UTF-16 position: the code unit, the
// table entry found for it (nullptr: no key, passed through) and the chosen
// form. Records live in a converter's reusable pool; the entry is not owned.
#pragma once

#include <string>

#include "text/PersianCharacter.h"

namespace Tarvo::Framework::Text {

struct CharInfo {
  char16_t SourceChar = 0;
  const PersianCharacter* Character = nullptr;  // not a Ref: an entry of a character map that is never freed
  PersianCharacterForm Form = PersianCharacterForm::Isolated;
  bool IsReversed = false;  // typed-input converter: already part of the last shaped text

  // "<source>--> <isolated form>", the second part empty without an entry.
  std::string ToString() const;
};

}  // namespace Tarvo::Framework::Text
