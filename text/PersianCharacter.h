// One entry of the Persian letter table: the four presentation forms of a
// letter, digit, mark or sign, and whether it joins its neighbours. Forms are
// UTF-16 code units indexed by PersianCharacterForm. A non-joining entry has
// the same code unit in all four slots. Entries are shared objects owned by
// their PersianCharacterMap; callers compare them by identity.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Tarvo::Framework::Text {

enum class PersianCharacterForm : std::int32_t {
  Initial = 0,
  Medial = 1,
  Final = 2,
  Isolated = 3,
};

class PersianCharacter {
 public:
  PersianCharacter(char16_t initial, char16_t medial, char16_t final, char16_t isolated,
                   bool canStickToPrevious, bool canStickToNext);
  // A right-joining letter: initial and medial are the isolated form.
  PersianCharacter(char16_t final, char16_t isolated, bool canStickToPrevious, bool canStickToNext);
  // A sign that joins nothing: one code unit in all four forms.
  explicit PersianCharacter(char16_t isolated);

  // Assignment counts as a change (see Changes).
  PersianCharacter(const PersianCharacter&) = default;
  PersianCharacter& operator=(const PersianCharacter& other);

  // Same argument lists as the constructors; LeftToRight is never changed.
  void SetData(char16_t initial, char16_t medial, char16_t final, char16_t isolated,
               bool canStickToPrevious, bool canStickToNext);
  void SetData(char16_t final, char16_t isolated, bool canStickToPrevious, bool canStickToNext);
  void SetData(char16_t isolated);

  char16_t InitialForm() const { return _Characters[0]; }
  char16_t MedialForm() const { return _Characters[1]; }
  char16_t FinalForm() const { return _Characters[2]; }
  char16_t IsolatedForm() const { return _Characters[3]; }
  void SetInitialForm(char16_t c) { SetForm(0, c); }
  void SetMedialForm(char16_t c) { SetForm(1, c); }
  void SetFinalForm(char16_t c) { SetForm(2, c); }
  void SetIsolatedForm(char16_t c) { SetForm(3, c); }

  char16_t operator[](PersianCharacterForm form) const {
    return _Characters[static_cast<std::size_t>(form) & 3];
  }
  // Counts as a change when called: write through the reference before the
  // next conversion, not after it.
  char16_t& operator[](PersianCharacterForm form) {
    NoteChange();
    return _Characters[static_cast<std::size_t>(form) & 3];
  }

  bool CanStickToPrevious() const { return _CanStickToPrevious; }
  bool CanStickToNext() const { return _CanStickToNext; }
  bool LeftToRight() const { return _LeftToRight; }
  void SetCanStickToPrevious(bool value) {
    _CanStickToPrevious = value;
    NoteChange();
  }
  void SetCanStickToNext(bool value) {
    _CanStickToNext = value;
    NoteChange();
  }
  void SetLeftToRight(bool value) {
    _LeftToRight = value;
    NoteChange();
  }

  // True when c is one of the four forms (a base letter is no form).
  bool Contains(char16_t c) const;

  // The isolated form as a one-character UTF-8 string.
  std::string ToString() const;

  // How many times any entry anywhere has been changed (a setter, the
  // writable indexer, assignment) or any map has gained a key: a copy of
  // letter-table data taken at one count still holds while the count stays.
  // Construction is no change. Safe to read from any thread.
  static std::uint64_t Changes();

 private:
  friend class PersianCharacterMap;  // counts the keys it adds
  static void NoteChange();
  void SetForm(std::size_t slot, char16_t c) {
    _Characters[slot] = c;
    NoteChange();
  }
  void Assign(char16_t initial, char16_t medial, char16_t final, char16_t isolated,
              bool canStickToPrevious, bool canStickToNext);

  std::array<char16_t, 4> _Characters{};
  bool _CanStickToPrevious = false;
  bool _CanStickToNext = false;
  bool _LeftToRight = false;
};

}  // namespace Tarvo::Framework::Text
