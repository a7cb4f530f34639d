// The contextual form of a letter from whether its neighbours join it, shared
// by both converters. "Previous" and "next" are in logical order; a missing
// neighbour, or one without a table entry, joins nothing.
#pragma once

#include "text/PersianCharacter.h"

namespace Tarvo::Framework::Text {

// The form from the three joining facts: whether the previous item reaches
// forward, the next one reaches back, and the current one reaches forward.
inline PersianCharacterForm ChooseForm(bool previousJoinsNext, bool nextJoinsPrevious,
                                       bool currentJoinsNext) {
  // The current letter's own joining to the previous one is not consulted: a
  // letter that joins nothing has one code unit in all four forms. Joined on
  // neither side: isolated (3); forward only: initial (0); back only: final
  // (2); both: medial (1). Worked out rather than looked up: it sits in the
  // shaping loop, where a table read lengthens every unit's chain.
  const unsigned back = previousJoinsNext ? 1u : 0u;
  const unsigned forward = nextJoinsPrevious && currentJoinsNext ? 3u : 0u;
  return static_cast<PersianCharacterForm>(3u ^ back ^ forward);
}

// The form between two neighbours; nullptr stands for no neighbour or no entry.
inline PersianCharacterForm ChooseForm(const PersianCharacter* previous,
                                       const PersianCharacter& current,
                                       const PersianCharacter* next) {
  return ChooseForm(previous != nullptr && previous->CanStickToNext(),
                    next != nullptr && next->CanStickToPrevious(), current.CanStickToNext());
}

}  // namespace Tarvo::Framework::Text
