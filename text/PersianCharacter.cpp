/*
 * Holds the code units of a letter's four forms with its joining flags, and keeps one running
 * count of changes to entries. The constructors here and the SetData overloads end in Assign, the
 * shorter ones repeating the isolated unit for the forms they are not given. SetData and copy
 * assignment also raise the count, these constructors do not, so comparing two Changes() values
 * shows whether either ran in between.
 */
#include "text/PersianCharacter.h"

#include <atomic>
#include <string_view>

#include "text/Utf.h"

namespace Tarvo::Framework::Text {

namespace {

// Relaxed order keeps the count exact but does not order the field writes for another thread.
std::atomic<std::uint64_t> gChanges{0};

}  // namespace

std::uint64_t PersianCharacter::Changes() { return gChanges.load(std::memory_order_relaxed); }

void PersianCharacter::NoteChange() { gChanges.fetch_add(1, std::memory_order_relaxed); }

PersianCharacter::PersianCharacter(char16_t initial, char16_t medial, char16_t final,
                                   char16_t isolated, bool canStickToPrevious,
                                   bool canStickToNext) {
  Assign(initial, medial, final, isolated, canStickToPrevious, canStickToNext);
}

PersianCharacter::PersianCharacter(char16_t final, char16_t isolated, bool canStickToPrevious,
                                   bool canStickToNext) {
  Assign(isolated, isolated, final, isolated, canStickToPrevious, canStickToNext);
}

PersianCharacter::PersianCharacter(char16_t isolated) {
  Assign(isolated, isolated, isolated, isolated, false, false);
}

PersianCharacter& PersianCharacter::operator=(const PersianCharacter& other) {
  _Characters = other._Characters;
  _CanStickToPrevious = other._CanStickToPrevious;
  _CanStickToNext = other._CanStickToNext;
  _LeftToRight = other._LeftToRight;
  // Counts even when the copied values equal the old ones.
  NoteChange();
  return *this;
}

// Leaves _LeftToRight alone, so SetData on an existing entry keeps that flag.
void PersianCharacter::Assign(char16_t initial, char16_t medial, char16_t final,
                              char16_t isolated, bool canStickToPrevious, bool canStickToNext) {
  // Same order as the values ChooseForm yields: 0 initial, 1 medial, 2 final, 3 isolated.
  _Characters = {initial, medial, final, isolated};
  _CanStickToPrevious = canStickToPrevious;
  _CanStickToNext = canStickToNext;
}

void PersianCharacter::SetData(char16_t initial, char16_t medial, char16_t final,
                               char16_t isolated, bool canStickToPrevious, bool canStickToNext) {
  Assign(initial, medial, final, isolated, canStickToPrevious, canStickToNext);
  NoteChange();
}

void PersianCharacter::SetData(char16_t final, char16_t isolated, bool canStickToPrevious,
                               bool canStickToNext) {
  // Delegates to the six-argument overload, so one call counts once.
  SetData(isolated, isolated, final, isolated, canStickToPrevious, canStickToNext);
}

void PersianCharacter::SetData(char16_t isolated) {
  SetData(isolated, isolated, isolated, isolated, false, false);
}

bool PersianCharacter::Contains(char16_t c) const {
  for (char16_t form : _Characters) {
    if (form == c) return true;
  }
  return false;
}

std::string PersianCharacter::ToString() const {
  // A local copy gives the one-unit view an address that outlives the conversion.
  const char16_t isolated = IsolatedForm();
  return Utf::ToUtf8(std::u16string_view(&isolated, 1));
}

}  // namespace Tarvo::Framework::Text
