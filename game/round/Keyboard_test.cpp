/*
 * Checks the letter conversions without a scene, then typing, tinting and key presses on a small
 * keyboard built under an engine fixture, and last the rule that a letter's key state only rises.
 * The fixture logs the row after each Change, so the tests compare whole histories and thereby
 * also notice presses that raised nothing.
 */
#include "game/round/Keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/round/Colors.h"
#include "text/PersianCharacter.h"

namespace {

using PC = PersianChar;

// One text character and the letter it must give; what names the character in a failure message.
struct ConvertCase {
  char16_t c;
  PersianChar letter;
  const char* what;
};

// The base hamza 0x0621 gives None while its presentation form 0xFE80 folds into Yeh, so the two
// rows are not interchangeable. The Latin rows show that Convert goes by the character itself, not
// by its place on a keyboard layout.
TEST(KeyboardConvert, FoldsEveryVariantAndRefusesTheRest) {
  const ConvertCase cases[] = {
      {0x0627, PC::Alef, "Alef"},
      {0xFE8E, PC::Alef, "Alef final form"},
      {0x0622, PC::Alef, "Alef with Madda"},
      {0xFE82, PC::Alef, "Alef with Madda, final form"},
      {0x0623, PC::Alef, "Alef with Hamza above"},
      {0x0625, PC::Alef, "Alef with Hamza below"},
      {0xFE80, PC::Yeh, "Hamza (presentation form)"},
      {0x0626, PC::Yeh, "Yeh with Hamza above"},
      {0xFE8B, PC::Yeh, "Yeh with Hamza above, initial form"},
      {0x0624, PC::Waw, "Waw with Hamza above"},
      {0x06CC, PC::Yeh, "Persian Yeh"},
      {0x064A, PC::Yeh, "Arabic Yeh"},
      {0x0649, PC::Yeh, "Alef Maksura"},
      {0xFBFC, PC::Yeh, "Yeh isolated form"},
      {0x06A9, PC::Kaf, "Persian Kaf"},
      {0x0643, PC::Kaf, "Arabic Kaf"},
      {0x067E, PC::Peh, "Peh"},
      {0x0698, PC::Jeh, "Jeh"},
      {0x06AF, PC::Gaf, "Gaf"},
      {0x0647, PC::Heh, "Heh"},
      {0x0621, PC::None, "base Hamza is no key of the letter table"},
      {0x0629, PC::None, "Teh Marbuta"},
      {0x0640, PC::None, "Tatweel"},
      {0x064E, PC::None, "Fatha"},
      {0x200C, PC::None, "ZWNJ"},
      {0xFEFB, PC::None, "Lam-Alef ligature"},
      {u'0', PC::None, "ASCII digit"},
      {0x06F5, PC::None, "Persian digit"},
      {u'h', PC::None, "Latin letter (the Alef key of a Latin layout)"},
      {u'A', PC::None, "Latin capital"},
      {u' ', PC::None, "space"},
  };
  for (const ConvertCase& c : cases) EXPECT_EQ(Keyboard::Convert(c.c), c.letter) << c.what;
}

TEST(KeyboardConvert, LettersRoundTripThroughTheirIsolatedForm) {
  // Listed in PersianChar order, so letter i is checked against element i - 1; Peh (3) has 0xFB56
  // at index 2.
  const char16_t isolated[] = {0xFE8D, 0xFE8F, 0xFB56, 0xFE95, 0xFE99, 0xFE9D, 0xFB7A, 0xFEA1,
                               0xFEA5, 0xFEA9, 0xFEAB, 0xFEAD, 0xFEAF, 0xFB8A, 0xFEB1, 0xFEB5,
                               0xFEB9, 0xFEBD, 0xFEC1, 0xFEC5, 0xFEC9, 0xFECD, 0xFED1, 0xFED5,
                               0xFED9, 0xFB92, 0xFEDD, 0xFEE1, 0xFEE5, 0xFEED, 0xFEE9, 0xFBFC};
  for (int i = 1; i <= 32; ++i) {
    const auto letter = static_cast<PersianChar>(i);
    const auto* entry = Keyboard::Convert(letter);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->IsolatedForm(), isolated[i - 1]) << i;
    EXPECT_EQ(Keyboard::Convert(entry->IsolatedForm()), letter) << i;
  }
  EXPECT_EQ(Keyboard::Convert(PC::None), nullptr);
  // 33 is one past Yeh, the first value above the alphabet.
  EXPECT_EQ(Keyboard::Convert(static_cast<PersianChar>(33)), nullptr);
  EXPECT_EQ(Keyboard::IsolatedForm(PC::None), "");
}

// A root with four keys, in the order erase, Alef, Beh and a second Alef; the tests address them
// by that index in keys.
class KeyboardTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = Engine::SceneObject::Create("Keyboard").Get();
    for (PersianChar c : {PC::None, PC::Alef, PC::Beh, PC::Alef}) {
      Engine::SceneObject* key = Engine::SceneObject::Create("Key", root).Get();
      auto& k = key->AddComponent<KeyboardKey>();
      k.Char = c;
      k.Background = &key->AddComponent<Engine::UI::Image>();
      keys.push_back(&k);
    }
    // Added after the keys, because Keyboard::Awake collects its children once.
    keyboard = &root->AddComponent<Keyboard>();
    keyboard->Change().Add([this] { changes.push_back(Slots()); });
  }

  // Draws the row as one mark per slot, x for filled and a dot for empty, whichever letter it
  // holds.
  std::string Slots() const {
    std::string s;
    for (int i = 0; i < keyboard->MaxChar(); ++i) s += keyboard->GetChar(i) == PC::None ? '.' : 'x';
    return s;
  }

  Engine::SceneObject* root = nullptr;
  Keyboard* keyboard = nullptr;
  std::vector<KeyboardKey*> keys;
  std::vector<std::string> changes;
};

TEST_F(KeyboardTest, TypingFillsTheLowestEmptySlotAndErasingTheHighestFilled) {
  keyboard->SetInputLength(5);
  for (int i = 0; i < 3; ++i) keyboard->Click(PC::Beh);
  keyboard->Click(PC::Alef);
  EXPECT_EQ(keyboard->GetChar(3), PC::Alef);
  // Four letters are in, so five erases give four changes; with the four from typing the log has
  // eight entries.
  for (int i = 0; i < 5; ++i) keyboard->Click(PC::None);
  // The fifth erase found nothing to erase and raised nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"x....", "xx...", "xxx..", "xxxx.", "xxx..", "xx...", "x....", "....."}));
  EXPECT_FALSE(keyboard->IsFull());
}

TEST_F(KeyboardTest, AFullRowTakesNoMoreLettersAndRaisesNothing) {
  keyboard->SetInputLength(2);
  keyboard->Click(PC::Alef);
  keyboard->Click(PC::Beh);
  changes.clear();
  keyboard->Click(PC::Alef);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(keyboard->IsFull());
  EXPECT_EQ(keyboard->GetChar(1), PC::Beh);
  EXPECT_EQ(keyboard->GetChar(2), PC::None);
  EXPECT_EQ(keyboard->GetChar(-1), PC::None);
  keyboard->Clear();
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(keyboard->GetChar(0), PC::None);
  // With no slots there is no empty one, so the row counts as full.
  keyboard->SetInputLength(0);
  EXPECT_TRUE(keyboard->IsFull());
}

TEST_F(KeyboardTest, KeyStateGoesToTheFirstKeyOfTheLetterAndTheEraseKeyIsNeverTinted) {
  keyboard->SetKeyState(PC::Alef, KeyState::Exist);
  EXPECT_EQ(keys[1]->State(), KeyState::Exist);
  EXPECT_EQ(keys[1]->Background->color(), Colors::GetKeyColor(KeyState::Exist));
  EXPECT_EQ(keys[3]->State(), KeyState::Normal);

  // A marker colour set by hand: if it survives SetKeyState, the erase key stored its state but
  // skipped the tint.
  keys[0]->Background->SetColor(Engine::Color(0, 0, 1, 1));
  keyboard->SetKeyState(PC::None, KeyState::ExistAndCorrect);
  EXPECT_EQ(keys[0]->State(), KeyState::ExistAndCorrect);
  EXPECT_EQ(keys[0]->Background->color(), Engine::Color(0, 0, 1, 1));
}

TEST_F(KeyboardTest, AKeyPressReachesTheKeyboardAmongItsParents) {
  keyboard->SetInputLength(3);
  // Beh, erase, Alef: slot 0 is filled, emptied and filled again.
  keys[2]->Click();
  keys[0]->Click();
  keys[1]->Click();
  EXPECT_EQ(keyboard->GetChar(0), PC::Alef);
  EXPECT_EQ(changes, (std::vector<std::string>{"x..", "...", "x.."}));
}

TEST_F(KeyboardTest, AKeyDestroyedAloneLeavesItsButtonHarmless) {
  keyboard->SetInputLength(3);
  Engine::SceneObject* fresh = Engine::SceneObject::Create("Key", root).Get();
  // Kept inactive while it is built, so that Awake runs at activation, when Char is set and the
  // button is there to be bound.
  fresh->SetActive(false);
  auto& key = fresh->AddComponent<KeyboardKey>();
  key.Char = PC::Beh;
  auto& freshButton = fresh->AddComponent<Engine::UI::Button>();
  fresh->SetActive(true);
  freshButton.onClick().Raise();
  EXPECT_EQ(keyboard->GetChar(0), PC::Beh);
  // Only the component goes; its object and button stay. Step lets the destruction and the
  // unbinding in OnDestroy take place before the next press.
  Engine::Destroy(key);
  Step();
  freshButton.onClick().Raise();
  EXPECT_EQ(keyboard->GetChar(1), PC::None);
  EXPECT_EQ(changes, (std::vector<std::string>{"x.."}));
}

TEST(KeyStates, AKeyOnlyRises) {
  KeyStates states{};
  // Exist is followed by NotExist, which leaves it; ExistAndCorrect lifts it, and neither Exist
  // nor Normal brings it down again.
  const KeyState rows[] = {KeyState::Exist, KeyState::NotExist, KeyState::ExistAndCorrect, KeyState::Exist,
                           KeyState::Normal};
  std::vector<KeyState> seen;
  for (KeyState revealed : rows) {
    RaiseKeyState(states, PC::Seen, revealed);
    seen.push_back(states[static_cast<int>(PC::Seen)]);
  }
  EXPECT_EQ(seen, (std::vector<KeyState>{KeyState::Exist, KeyState::Exist, KeyState::ExistAndCorrect,
                                         KeyState::ExistAndCorrect, KeyState::ExistAndCorrect}));
  // 40 lies outside the 33 values of the alphabet.
  RaiseKeyState(states, static_cast<PersianChar>(40), KeyState::Exist);  // ignored
}

}  // namespace
