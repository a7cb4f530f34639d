// The on-screen keyboard of a round and the game's letter conversions.
//
// Keyboard keeps the input slots of the row being typed (slot 0 is the word's
// first letter, None an empty slot) and raises Change after a key press changed
// them; a press that changes nothing raises nothing. A locked keyboard takes no
// presses at all (the round locks it while a row is being revealed). Its keys are the
// KeyboardKey components among its children (inactive ones included),
// collected when it is created. Keys and labels are held as Refs: a destroyed
// one reads as absent.
//
// The static conversions go through the shared letter table: a text character
// (a UTF-16 code unit) to its letter, and a letter to its table entry (nullptr
// for None or any value outside the alphabet), whose isolated form is what a
// block or key shows and how a guess is spelled for the dictionary.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/round/KeyState.h"
#include "game/round/PersianChar.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::Text {
class PersianCharacter;
}

class KeyboardKey;

class Keyboard : public Tarvo::Framework::StaticBehaviour {
 public:
  static const Tarvo::Framework::Text::PersianCharacter* Convert(PersianChar c);
  // The letter a character stands for: one of the 32 letters, the hamza and
  // madda forms folded into their base letter, None for anything else.
  static PersianChar Convert(char16_t c);
  // The isolated form of the letter as UTF-8; empty for None.
  static std::string IsolatedForm(PersianChar c);
  // Every character of a UTF-8 text converted in turn (None where Convert gives None).
  static std::vector<PersianChar> ConvertText(std::string_view utf8);

  void SetInputLength(int maxChar);
  int MaxChar() const { return static_cast<int>(_Input.size()); }
  // Empties every slot; raises nothing.
  void Clear();
  bool IsFull() const;
  PersianChar GetChar(int index) const;
  // A letter fills the lowest empty slot; None (the erase key) empties the
  // highest filled one. Change is raised only when a slot changed.
  // Nothing while locked.
  void Click(PersianChar c);
  void SetLocked(bool locked) { _Locked = locked; }
  bool IsLocked() const { return _Locked; }
  // The first key with that letter takes the state; it is tinted unless c is None.
  void SetKeyState(PersianChar c, KeyState state);
  // The first key with that letter; nullptr when there is none.
  KeyboardKey* FindKey(PersianChar c) const;

  Engine::Event<>& Change() { return _Change; }

 protected:
  void Awake() override;
  virtual void OnChange() { _Change.Raise(); }

 private:
  Engine::Event<> _Change;
  std::vector<Engine::Ref<KeyboardKey>> _Keys;
  std::vector<PersianChar> _Input;
  bool _Locked = false;
};

class KeyboardKey : public Tarvo::Framework::StaticBehaviour {
 public:
  // Set in the editor (the key's template): the letter, None for the erase key.
  PersianChar Char = PersianChar::None;
  Engine::Ref<Engine::UI::Text> Text;
  Engine::Ref<Engine::UI::Image> Background;

  // The keyboard among the key's parents, found on first use; nullptr without one.
  ::Keyboard* Keyboard();
  KeyState State() const { return _State; }
  // Stores the state; a letter key is tinted with its colour.
  void SetState(KeyState state);
  void RefreshUI();
  // The key's button press: hands Char to the keyboard.
  void Click();

 protected:
  // Shows the letter's isolated form on the label, whose object is active only
  // for a letter key; binds the key's own button, if it has one.
  void Awake() override;
  // Unbinds the button, which may outlive the key.
  void OnDestroy() override;

 private:
  Engine::Ref<::Keyboard> _Keyboard;
  Engine::Ref<Engine::UI::Button> _Button;
  KeyState _State = KeyState::Normal;
};
