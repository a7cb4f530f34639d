// The hints a player can buy during a round.
#pragma once

#include <cstdint>
#include <string_view>

enum class HintType : std::int32_t { ShowLetter = 0, RemoveLetters = 1, NewTry = 2 };

// The type's name; "" for a value outside the list.
constexpr std::string_view HintTypeName(HintType type) {
  switch (type) {
    case HintType::ShowLetter: return "ShowLetter";
    case HintType::RemoveLetters: return "RemoveLetters";
    case HintType::NewTry: return "NewTry";
  }
  return "";
}
