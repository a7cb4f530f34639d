#include "text/PersianCharacter.h"

#include <string_view>

#include "text/Utf.h"

namespace Tarvo::Framework::Text {

PersianCharacter::PersianCharacter(char16_t initial, char16_t medial, char16_t final,
                                   char16_t isolated, bool canStickToPrevious,
                                   bool canStickToNext) {
  SetData(initial, medial, final, isolated, canStickToPrevious, canStickToNext);
}

PersianCharacter::PersianCharacter(char16_t final, char16_t isolated, bool canStickToPrevious,
                                   bool canStickToNext) {
  SetData(final, isolated, canStickToPrevious, canStickToNext);
}

PersianCharacter::PersianCharacter(char16_t isolated) { SetData(isolated); }

void PersianCharacter::SetData(char16_t initial, char16_t medial, char16_t final,
                               char16_t isolated, bool canStickToPrevious, bool canStickToNext) {
  _Characters = {initial, medial, final, isolated};
  _CanStickToPrevious = canStickToPrevious;
  _CanStickToNext = canStickToNext;
}

void PersianCharacter::SetData(char16_t final, char16_t isolated, bool canStickToPrevious,
                               bool canStickToNext) {
  SetData(isolated, isolated, final, isolated, canStickToPrevious, canStickToNext);
}

void PersianCharacter::SetData(char16_t isolated) {
  SetData(isolated, isolated, isolated, isolated, false, false);
}

bool PersianCharacter::Contains(char16_t c) const {
  for (char16_t form : _Characters) {
    if (form == c) return true;
  }
  return false;
}

std::string PersianCharacter::ToString() const {
  const char16_t isolated = IsolatedForm();
  return Utf::ToUtf8(std::u16string_view(&isolated, 1));
}

}  // namespace Tarvo::Framework::Text
