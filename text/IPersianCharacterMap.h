// The lookup the converters use: which table entry a UTF-16 code unit stands
// for (a base letter, one of its presentation forms, a digit of any family).
// Returns nullptr when the code unit is no key; such code units pass through
// the converters unchanged. The entry is owned by the map and lives as long as it.
#pragma once

#include "text/PersianCharacter.h"

namespace Tarvo::Framework::Text {

class IPersianCharacterMap {
 public:
  virtual ~IPersianCharacterMap() = default;
  virtual const PersianCharacter* GetMappedCharacter(char16_t c) const = 0;
};

}  // namespace Tarvo::Framework::Text
