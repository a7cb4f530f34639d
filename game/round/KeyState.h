// The judged state of a letter block or of a keyboard key, one byte. States are
// ordered Normal < NotExist < Exist < ExistAndCorrect; merging keeps the larger,
// so a key's state over a round only rises.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/round/PersianChar.h"

enum class KeyState : std::uint8_t {
  Normal = 0,
  NotExist = 1,
  Exist = 2,
  ExistAndCorrect = 3,
};

constexpr KeyState MergeKeyState(KeyState current, KeyState revealed) {
  return std::max(current, revealed);
}

// A round's key states, indexed by PersianChar value (index 0, None, is the erase key).
using KeyStates = std::array<KeyState, kPersianCharCount>;

// Raises the letter's entry to `revealed` if that is higher; a value outside the table is ignored.
inline void RaiseKeyState(KeyStates& states, PersianChar c, KeyState revealed) {
  const auto index = static_cast<std::int32_t>(c);
  if (index < 0 || index >= kPersianCharCount) return;
  states[static_cast<std::size_t>(index)] = MergeKeyState(states[static_cast<std::size_t>(index)], revealed);
}
