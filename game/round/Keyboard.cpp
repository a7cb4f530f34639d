/*
 * Turns text characters into letters and letters into table entries, and runs the row being typed.
 * A press travels from a key's button through KeyboardKey::Click to Keyboard::Click, which changes
 * one slot and then calls OnChange. Tints go the other way, from SetKeyState through FindKey to
 * the key. The row has no slots until SetInputLength is called, so a press before that changes
 * nothing.
 */
#include "game/round/Keyboard.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/round/Colors.h"
#include "text/Persian.h"
#include "text/PersianCharacterMap.h"
#include "text/Utf.h"

namespace {

using Map = Tarvo::Framework::Text::PersianCharacterMap;
using Entry = Map::Entry;

// Table entries that are no letter of the alphabet but stand for one.
struct Fold {
  Entry entry;
  PersianChar letter;
};
constexpr Fold kFolds[] = {
    {Entry::Hamza, PersianChar::Yeh},
    {Entry::YehWithHamzaAbove, PersianChar::Yeh},
    {Entry::AlefMadda, PersianChar::Alef},
    {Entry::AlefWithHamzaAbove, PersianChar::Alef},
    {Entry::AlefWithHamzaBelow, PersianChar::Alef},
    {Entry::WawWithHamzaAbove, PersianChar::Waw},
};

// The letters are the table's first 32 entries, in the alphabet's order.
Entry LetterEntry(PersianChar c) { return static_cast<Entry>(static_cast<int>(c) - 1); }

}  // namespace

const Tarvo::Framework::Text::PersianCharacter* Keyboard::Convert(PersianChar c) {
  if (!IsLetter(c)) return nullptr;
  // The guard above keeps the entry index in 0 to 31: Alef (1) reads entry 0, Yeh (32) entry 31.
  return Tarvo::Framework::Text::Persian::GeCharacterMapInstance().Get(LetterEntry(c));
}

// Matches by address, not by value: it relies on the map handing out the same entry object from
// GetMappedCharacter and Get. 0xFE82, the final form of Alef with Madda, matches no letter, then
// meets the AlefMadda fold and comes back as Alef.
PersianChar Keyboard::Convert(char16_t c) {
  const Map& map = Tarvo::Framework::Text::Persian::GeCharacterMapInstance();
  const Tarvo::Framework::Text::PersianCharacter* found = map.GetMappedCharacter(c);
  if (found == nullptr) return PersianChar::None;
  for (int i = 1; i <= 32; ++i) {
    const auto letter = static_cast<PersianChar>(i);
    if (map.Get(LetterEntry(letter)) == found) return letter;
  }
  for (const Fold& fold : kFolds) {
    if (map.Get(fold.entry) == found) return fold.letter;
  }
  return PersianChar::None;
}

std::string Keyboard::IsolatedForm(PersianChar c) {
  const auto* entry = Convert(c);
  return entry ? entry->ToString() : std::string();
}

// Gives one result per UTF-16 unit, so a character written as a surrogate pair takes two places,
// and unmatched characters keep theirs as None.
std::vector<PersianChar> Keyboard::ConvertText(std::string_view utf8) {
  const std::u16string units = Tarvo::Framework::Text::Utf::ToUtf16(utf8);
  std::vector<PersianChar> letters;
  letters.reserve(units.size());
  for (char16_t unit : units) letters.push_back(Convert(unit));
  return letters;
}

void Keyboard::Awake() {
  StaticBehaviour::Awake();
  _Keys.clear();
  // A key added later is missing from this list, so FindKey does not return it, though its own
  // presses still arrive through its parent lookup.
  for (KeyboardKey* key : gameObject().GetComponentsInChildren<KeyboardKey>(true)) _Keys.emplace_back(key);
}

// Also drops what was typed, without raising Change; a negative length counts as 0.
void Keyboard::SetInputLength(int maxChar) { _Input.assign(static_cast<std::size_t>(std::max(maxChar, 0)), PersianChar::None); }

void Keyboard::Clear() { std::fill(_Input.begin(), _Input.end(), PersianChar::None); }

bool Keyboard::IsFull() const {
  for (PersianChar c : _Input) {
    if (c == PersianChar::None) return false;
  }
  return true;
}

PersianChar Keyboard::GetChar(int index) const {
  if (index < 0 || index >= MaxChar()) return PersianChar::None;
  return _Input[static_cast<std::size_t>(index)];
}

void Keyboard::Click(PersianChar c) {
  if (_Locked) return;
  if (c != PersianChar::None) {
    auto empty = std::find(_Input.begin(), _Input.end(), PersianChar::None);
    if (empty == _Input.end()) return;
    *empty = c;
  } else {
    // Searched from the back: with Alef, Beh, None in the row, an erase empties slot 1, while a
    // letter would have gone into slot 2.
    auto filled = std::find_if(_Input.rbegin(), _Input.rend(), [](PersianChar s) { return s != PersianChar::None; });
    if (filled == _Input.rend()) return;
    *filled = PersianChar::None;
  }
  OnChange();
}

KeyboardKey* Keyboard::FindKey(PersianChar c) const {
  for (const auto& ref : _Keys) {
    KeyboardKey* key = ref.Get();
    if (key != nullptr && key->Char == c) return key;
  }
  return nullptr;
}

void Keyboard::SetKeyState(PersianChar c, KeyState state) {
  if (KeyboardKey* key = FindKey(c)) key->SetState(state);
}

::Keyboard* KeyboardKey::Keyboard() {
  // Only a found keyboard is kept; a failed search is repeated on the next call.
  if (!_Keyboard) _Keyboard = gameObject().GetComponentInParent<::Keyboard>(true);
  return _Keyboard.Get();
}

void KeyboardKey::SetState(KeyState state) {
  _State = state;
  RefreshUI();
}

void KeyboardKey::RefreshUI() {
  if (Char == PersianChar::None) return;
  if (Engine::UI::Image* background = Background.Get()) background->SetColor(Colors::GetKeyColor(_State));
}

void KeyboardKey::Click() {
  if (::Keyboard* keyboard = Keyboard()) keyboard->Click(Char);
}

void KeyboardKey::Awake() {
  StaticBehaviour::Awake();
  if (Engine::UI::Text* label = Text.Get()) {
    // Written once here, so Char has to be set before Awake runs.
    label->SetText(::Keyboard::IsolatedForm(Char));
    label->gameObject().SetActive(Char != PersianChar::None);
  }
  _Button = GetComponent<Engine::UI::Button>();
  if (Engine::UI::Button* button = _Button.Get()) button->onClick().Add(this, &KeyboardKey::Click);
}

void KeyboardKey::OnDestroy() {
  if (Engine::UI::Button* button = _Button.Get()) button->onClick().Remove(this, &KeyboardKey::Click);
  StaticBehaviour::OnDestroy();
}
