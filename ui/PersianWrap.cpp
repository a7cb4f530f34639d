#include "ui/PersianWrap.h"

namespace Tarvo::Framework::UI {

std::optional<std::string> WrapIfPersian(std::string_view, const Engine::UI::Text&) { return std::nullopt; }

}  // namespace Tarvo::Framework::UI
