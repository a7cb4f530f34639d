/*
 * Checks the language before anything is measured, so a caller pays for line breaking, and gets a
 * string back, only under Persian.
 */
#include "ui/localization/PersianWrap.h"

#include "core/localization/Localization.h"
#include "ui/localization/UiTextMetrics.h"

namespace Tarvo::Framework::UI {

std::optional<std::string> WrapIfPersian(std::string_view text, const Engine::UI::Text& target) {
  if (Localization::SelectedLanguage() != Localization::Language::Persian) return std::nullopt;
  return WordWrapPersian(text, &target);
}

}  // namespace Tarvo::Framework::UI
