// The contextual form of a letter from whether its neighbours join it, shared
// by both converters. "Previous" and "next" are in logical order; a missing
// neighbour, or one without a table entry, joins nothing.
#pragma once

#include "text/PersianCharacter.h"

namespace Tarvo::Framework::Text {

inline PersianCharacterForm ChooseForm(const PersianCharacter* previous,
                                       const PersianCharacter& current,
                                       const PersianCharacter* next) {
  using F = PersianCharacterForm;
  // Index: previous joins next (4) | next joins previous (2) | current joins next (1).
  // The current letter's own joining to the previous one is not consulted: a
  // letter that joins nothing has one code unit in all four forms.
  static constexpr F kForms[8] = {
      F::Isolated,  // 000
      F::Isolated,  // 001
      F::Isolated,  // 010  next would join, but current does not reach it
      F::Initial,   // 011
      F::Final,     // 100
      F::Final,     // 101  nothing after to join
      F::Final,     // 110  current does not reach the next one
      F::Medial,    // 111
  };
  const int index = (previous != nullptr && previous->CanStickToNext() ? 4 : 0) |
                    (next != nullptr && next->CanStickToPrevious() ? 2 : 0) |
                    (current.CanStickToNext() ? 1 : 0);
  return kForms[index];
}

}  // namespace Tarvo::Framework::Text
