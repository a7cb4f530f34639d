// The game's alphabet: None and the 32 letters of the letter table, in its
// order. A letter is shown, and a guess is spelled for the dictionary, with the
// table's isolated presentation form of it (Keyboard::Convert, Keyboard::IsolatedForm).
#pragma once

#include <cstdint>

enum class PersianChar : std::int32_t {
  None = 0,
  Alef = 1,
  Beh = 2,
  Peh = 3,
  Teh = 4,
  Theh = 5,
  Jeem = 6,
  Cheh = 7,
  Hah = 8,
  Khah = 9,
  Dal = 10,
  Thal = 11,
  Reh = 12,
  Zain = 13,
  Jeh = 14,
  Seen = 15,
  Sheen = 16,
  Sad = 17,
  Dad = 18,
  Tah = 19,
  Zah = 20,
  Ain = 21,
  Ghain = 22,
  Feh = 23,
  Qaf = 24,
  Kaf = 25,
  Gaf = 26,
  Lam = 27,
  Meem = 28,
  Noon = 29,
  Waw = 30,
  Heh = 31,
  Yeh = 32,
};

// Number of PersianChar values, None included: the size of a round's key-state table.
inline constexpr int kPersianCharCount = 33;

constexpr bool IsLetter(PersianChar c) {
  return static_cast<std::int32_t>(c) >= 1 && static_cast<std::int32_t>(c) <= 32;
}
