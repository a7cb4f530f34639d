// LocalizedString: a text key, the dictionary it is looked up in, and whether the
// text is word-wrapped where it is shown. A plain value; an empty Key means no text.
#pragma once

#include <string>

namespace Tarvo::Framework {

struct LocalizedString {
  std::string Key;
  int DictionaryIndex = 0;
  bool WordWrap = false;
};

}  // namespace Tarvo::Framework
