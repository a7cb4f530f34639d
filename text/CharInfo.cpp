/*
 * Turns one record into UTF-8 text by converting its single code unit and appending the entry's
 * text.
 */
#include "text/CharInfo.h"

#include "text/Utf.h"

namespace Tarvo::Framework::Text {

std::string CharInfo::ToString() const {
  std::string text = Utf::ToUtf8(std::u16string_view(&SourceChar, 1));
  text += "--> ";
  if (Character != nullptr) text += Character->ToString();
  return text;
}

}  // namespace Tarvo::Framework::Text
