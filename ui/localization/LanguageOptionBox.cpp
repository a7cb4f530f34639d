#include "ui/localization/LanguageOptionBox.h"

#include "core/localization/Language.h"
#include "core/localization/Localization.h"

namespace Tarvo::Framework::UI {

void LanguageOptionBox::OnEnable() {
  if (Options.empty()) {
    for (const Localization::Language language : Localization::GetSupportedLanguages())
      Options.push_back(ToString(language));
  }
  OptionBox::OnEnable();
}

}  // namespace Tarvo::Framework::UI
