/*
 * Checks the colouring rules as a pure function first, then the row and its blocks on real scene
 * objects. The fixture registers a block template in code and builds a row over a grid, so
 * SetCount can instantiate blocks by name. Step advances the frame, which matters for destroyed
 * children and for the timed reveal. Words and states are written as short Latin strings to keep
 * the expected results readable.
 */
#include "game/round/CharRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "core/audio/SoundManager.h"
#include "core/testing/SoundTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/round/Colors.h"
#include "game/round/Keyboard.h"
#include "ui/layout/FitLayoutGroups.h"

namespace {

using PC = PersianChar;

// Letters named by Latin capitals, as in the colouring rules: A B C D X Y.
std::vector<PersianChar> Word(const std::string& latin) {
  // Characters outside the listed capitals become None, so the result has as many letters as the
  // input string.
  std::vector<PersianChar> letters;
  for (char c : latin) {
    switch (c) {
      case 'A': letters.push_back(PC::Alef); break;
      case 'B': letters.push_back(PC::Beh); break;
      case 'C': letters.push_back(PC::Peh); break;
      case 'D': letters.push_back(PC::Teh); break;
      case 'X': letters.push_back(PC::Seen); break;
      case 'Y': letters.push_back(PC::Sheen); break;
      default: letters.push_back(PC::None); break;
    }
  }
  return letters;
}

// States as letters: c correct, e elsewhere, n not in the word.
std::string States(const std::vector<KeyState>& states) {
  std::string s;
  // An unjudged state prints as a dot, so a position that was never coloured shows up in the
  // comparison instead of passing for one of the three results.
  for (KeyState k : states) s += k == KeyState::ExistAndCorrect ? 'c' : k == KeyState::Exist ? 'e' : k == KeyState::NotExist ? 'n' : '.';
  return s;
}

TEST(Colouring, RepeatedLettersUseUpTheTargetsCopies) {
  struct Case {
    const char* target;
    const char* guess;
    const char* states;
  };
  const Case cases[] = {
      {"ABCD", "ABCD", "cccc"},
      {"ABCA", "AAAA", "cnnc"},  // both copies taken by the exact matches
      {"ABCA", "CAAB", "eeee"},  // two misplaced A for two copies
      {"AABC", "AXAA", "cnen"},  // one copy left after the exact match: the first misplaced A
      {"ABCD", "AAXY", "cnnn"},
      {"ABCD", "DCBA", "eeee"},
      {"AAAB", "BAAA", "ecce"},
      {"ABCD", "XXXX", "nnnn"},
  };
  for (const Case& c : cases) {
    // The table lists the target first, while Colour takes the guess first.
    EXPECT_EQ(States(CharRow::Colour(Word(c.guess), Word(c.target))), c.states) << c.target << "/" << c.guess;
  }
}

TEST(Colouring, AShorterTargetMatchesNothingWhereItEnds) {
  EXPECT_EQ(States(CharRow::Colour(Word("ABC"), Word("AB"))), "ccn");
  // The A lies past the end of the target, so it cannot be exact, but the target's single A is
  // still unclaimed and the letter counts as elsewhere.
  EXPECT_EQ(States(CharRow::Colour(Word("BA"), Word("A"))), "ne");
}

class CharRowTest : public Tarvo::Framework::Testing::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // The template has to fill the references that are normally set in the editor, because
    // RefreshUI skips a look whose reference is empty and the expectations would then have nothing
    // to read.
    Engine::Templates::Register("Block", [](Engine::SceneObject& root) {
      auto& block = root.AddComponent<CharBlock>();
      block.Empty = Engine::SceneObject::Create("Empty", &root).Get();
      block.Filled = Engine::SceneObject::Create("Filled", &root).Get();
      block.Submitted = Engine::SceneObject::Create("Submitted", &root).Get();
      block.Text = &Engine::SceneObject::Create("Text", &root)->AddComponent<Engine::UI::Text>();
      block.Background = &root.AddComponent<Engine::UI::Image>();
    });
    Engine::SceneObject* object = Engine::SceneObject::Create("Row").Get();
    Engine::SceneObject* content = Engine::SceneObject::Create("Content", object).Get();
    grid = &content->AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
    row = &object->AddComponent<CharRow>();
    row->BlockPrefab = "Block";
    row->Content = &content->transform();
  }

  // Goes through the children of Content, so the index agrees with the row's own only when no
  // blocks from an earlier SetCount are still waiting to be destroyed.
  CharBlock* Block(int i) { return row->Content->gameObject().GetChild(i)->GetComponent<CharBlock>(); }

  CharRow* row = nullptr;
  Tarvo::Framework::UI::GridFitLayoutGroup* grid = nullptr;
};

TEST_F(CharRowTest, BuildsEmptyBlocksAndOneGridColumnPerBlock) {
  row->SetCount(4);
  Step();
  // The second call checks that blocks are replaced and not added to: if the old ones stayed,
  // there would be 4 + 5 = 9 children.
  row->SetCount(5);
  Step();  // the first four blocks are destroyed at the end of the frame
  ASSERT_EQ(row->Content->gameObject().ChildCount(), 5);
  EXPECT_EQ(grid->Columns, 5);
  CharBlock* block = Block(0);
  EXPECT_TRUE(block->Empty->ActiveSelf());
  EXPECT_FALSE(block->Filled->ActiveSelf());
  EXPECT_FALSE(block->Submitted->ActiveSelf());
  EXPECT_EQ(block->Text->text(), "");
}

TEST_F(CharRowTest, TextFormHasASpacePerEmptyBlockAndAWrongLengthChangesNothing) {
  row->SetCount(5);
  row->SetChar(0, PC::Meem, KeyState::Normal);
  row->SetChar(2, PC::Heh, KeyState::Normal);
  row->SetChar(4, PC::Seen, KeyState::Normal);
  const std::string text = row->GetString();
  // Blocks 1 and 3 were never set, which gives the two spaces between the three isolated forms.
  EXPECT_EQ(text, "\uFEE1 \uFEE9 \uFEB1");
  row->UpdateFromString("\u0645\u0627\u0647");  // three letters for five blocks
  EXPECT_EQ(row->GetString(), text);
  row->UpdateFromString("\u0645\u0647\u0646\u062F\u0633");
  // Plain letters go in and isolated forms come out, so the text read back differs in code points
  // from the text that was set.
  EXPECT_EQ(row->GetString(), "\uFEE1\uFEE9\uFEE5\uFEA9\uFEB1");
  // The two reads cover both ends of the range: one below the first index and one just past the
  // last of five blocks.
  EXPECT_EQ(row->GetChar(-1), PC::None);
  EXPECT_EQ(row->GetState(5), KeyState::Normal);
  row->SetChar(7, PC::Alef, KeyState::Exist);  // ignored
}

TEST_F(CharRowTest, BlockLooksFollowLetterAndState) {
  row->SetCount(1);
  CharBlock* block = Block(0);
  block->SetChar(PC::Alef);
  EXPECT_FALSE(block->Empty->ActiveSelf());
  EXPECT_TRUE(block->Filled->ActiveSelf());
  EXPECT_EQ(block->Text->text(), "\uFE8D");
  // Changing only the state keeps the letter, yet Filled goes dark because a judged block shows
  // Submitted instead.
  block->SetState(KeyState::Exist);
  EXPECT_TRUE(block->Submitted->ActiveSelf());
  EXPECT_FALSE(block->Filled->ActiveSelf());
  EXPECT_EQ(block->Background->color(), Colors::GetKeyColor(KeyState::Exist));
  // The reset drops the letter together with the state, which is why Empty appears here and not
  // Filled.
  block->ResetState();
  EXPECT_TRUE(block->Empty->ActiveSelf());
  EXPECT_EQ(block->Background->color(), Colors::GetKeyColor(KeyState::Normal));
}

TEST_F(CharRowTest, KeyboardSlotsCopyIntoTheBlocks) {
  row->SetCount(3);
  Engine::SceneObject* object = Engine::SceneObject::Create("Keyboard").Get();
  Keyboard& keyboard = object->AddComponent<Keyboard>();
  // The keyboard holds two letters while the row has three blocks, so index 2 checks a read beyond
  // the keyboard's input length and index 1 a slot not yet typed.
  keyboard.SetInputLength(2);
  keyboard.Click(PC::Beh);
  row->UpdateFromKeyboard(keyboard);
  EXPECT_EQ(row->GetChar(0), PC::Beh);
  EXPECT_EQ(row->GetChar(1), PC::None);
  EXPECT_EQ(row->GetChar(2), PC::None);
}

TEST_F(CharRowTest, ReplayShowsEveryStateAtOnce) {
  row->SetCount(4);
  row->UpdateFromString("\u0627\u0628\u067E\u062A");  // ABCD
  row->SubmitFast(Word("ABCD"));
  EXPECT_TRUE(row->IsWon());
  // New letters leave the judged states of the first replay in place until SubmitFast overwrites
  // them. The target has one A, which the exact match at index 0 takes, so the second A is not in
  // the word.
  row->UpdateFromString("\u0627\u0627\u0633\u0634");  // AAXY
  row->SubmitFast(Word("ABCD"));
  EXPECT_FALSE(row->IsWon());
  EXPECT_EQ(States({row->GetState(0), row->GetState(1), row->GetState(2), row->GetState(3)}), "cnnn");
}

TEST_F(CharRowTest, RevealTurnsOneBlockEveryTenthOfASecondWithASound) {
  Engine::SceneObject& sounds = NewObject("Sounds");
  sounds.AddComponent<Tarvo::Framework::Audio::SoundManager>().Clips = {{"Popup3", Clip("Popup3")}};
  sounds.SetActive(true);
  row->SetCount(5);
  row->UpdateFromString("\u0627\u0628\u067E\u062A\u0633");  // ABCDX
  const float length = row->Submit(Word("ABCDY"));
  // Five blocks at a tenth of a second each.
  EXPECT_EQ(length, 0.5f);
  // Per frame: blocks turned, "Popup3" sounds played.
  auto seen = [&] {
    int turned = 0;
    // UpdateFromString leaves the state Normal, so a block counts as turned only after the reveal
    // has reached it.
    for (int i = 0; i < 5; ++i) turned += row->GetState(i) != KeyState::Normal;
    int popups = 0;
    for (const Engine::AudioEvent& e : audio.events()) popups += e.clip == "Popup3";
    return std::to_string(turned) + "/" + std::to_string(popups);
  };
  // Sampled before any Step: the coroutine runs up to its first wait inside Submit, so one block
  // has turned and one sound has played already.
  std::vector<std::string> frames{seen()};
  for (int i = 0; i < 6; ++i) {
    Step(0.1001);  // a tenth of a second on the clock, past the float 0.1f of the wait
    frames.push_back(seen());
  }
  // Four steps turn the remaining blocks; the last two show that neither a block nor a sound
  // follows once the row is done.
  EXPECT_EQ(frames, (std::vector<std::string>{"1/1", "2/2", "3/3", "4/4", "5/5", "5/5", "5/5"}));
  EXPECT_EQ(row->GetState(4), KeyState::NotExist);
  EXPECT_EQ(States({row->GetState(0), row->GetState(1), row->GetState(2), row->GetState(3)}), "cccc");
}

}  // namespace
