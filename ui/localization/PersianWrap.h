// The Persian line breaking that dialogs and tutorial panels apply to their longer
// texts: with Persian selected, the text broken into lines for that text component
// (measured with its font); otherwise nothing (the caller keeps its text as it is).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine::UI {
class Text;
}

namespace Tarvo::Framework::UI {

std::optional<std::string> WrapIfPersian(std::string_view text, const Engine::UI::Text& target);

}  // namespace Tarvo::Framework::UI
