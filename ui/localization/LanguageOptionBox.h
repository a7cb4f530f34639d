// LanguageOptionBox: an option box that offers the languages the localization
// supports. When enabled with no options, it fills them with the names of
// Localization::GetSupportedLanguages() in that order ("English", "Persian"); options
// set in the scene are kept. It never changes the selected language itself.
#pragma once

#include "ui/widgets/OptionBox.h"

namespace Tarvo::Framework::UI {

class LanguageOptionBox : public OptionBox {
 protected:
  void OnEnable() override;
};

}  // namespace Tarvo::Framework::UI
