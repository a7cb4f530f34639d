/*
 * Checks the help page's sample rows against blocks and texts built in code. SetUp gives each of
 * the three rows five blocks on an inactive object; the first test fills in the sample words and
 * activates it, so OnEnable lays out all three, while the other two call SetWord directly with
 * words of their own. Look turns a row into a short string, so that one comparison covers the
 * letter, the colour and the visible layer of each block.
 */
#include "game/pages/HelpPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pages/Texts.h"
#include "game/round/CharBlock.h"
#include "game/round/Keyboard.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using PC = PersianChar;

class HelpPageTest : public GameTesting::GamePagesFixture {
 protected:
  void SetUp() override {
    GamePagesFixture::SetUp();
    pageObject = Engine::SceneObject::Create("Help");
    // Inactive while it is being built, so that OnEnable runs only once a test has set its sample
    // words and activates the object.
    pageObject->SetActive(false);
    pageObject->AddComponent<Engine::UI::RectTransform>();
    pageObject->AddComponent<Engine::UI::CanvasGroup>();
    page = &pageObject->AddComponent<HelpPage>();
    for (auto* blocks : {&page->WordBlocks1, &page->WordBlocks2, &page->WordBlocks3}) {
      for (int i = 0; i < 5; ++i) blocks->emplace_back(&NewBlock(*pageObject));
    }
    for (auto& text : page->Texts) text = &NewText("Text", *pageObject);
  }
  static CharBlock& NewBlock(Engine::SceneObject& parent) {
    Engine::SceneObject& o = Child("Block", parent);
    CharBlock& block = o.AddComponent<CharBlock>();
    block.Empty = &Child("Empty", o);
    block.Filled = &Child("Filled", o);
    block.Submitted = &Child("Submitted", o);
    block.Background = &o.AddComponent<Engine::UI::Image>();
    return block;
  }
  // Per block: the letter's isolated form or ".", then c/e/n/- for the state; "S" when only Submitted shows.
  static std::string Look(const std::vector<Engine::Ref<CharBlock>>& blocks) {
    std::string s;
    for (const auto& ref : blocks) {
      const CharBlock& b = *ref;
      // A block without a letter reads as a dot, so an unused block gives ".- " and an uncoloured
      // submitted one gives its letter followed by "-S ". Each block ends in a space, which is why
      // the expected strings do too.
      s += b.Char() == PC::None ? "." : Keyboard::IsolatedForm(b.Char());
      const KeyState k = b.State();
      s += k == KeyState::ExistAndCorrect ? 'c' : k == KeyState::Exist ? 'e' : k == KeyState::NotExist ? 'n' : '-';
      if (b.Submitted->ActiveSelf() && !b.Empty->ActiveSelf() && !b.Filled->ActiveSelf()) s += 'S';
      s += ' ';
    }
    return s;
  }
  static std::string L(PC c) { return Keyboard::IsolatedForm(c); }

  Engine::Ref<Engine::SceneObject> pageObject;
  HelpPage* page = nullptr;
};

TEST_F(HelpPageTest, EachSampleLooksSubmittedAndIsColouredOnlyAtItsLetter) {
  page->Word1 = "\u0633\u0644\u0627\u0645";  // سلام
  // Indexes count from 0, so 1 picks the second letter, Lam, as the one to colour and to name in
  // the text.
  page->CharIndex1 = 1;
  page->Word2 = "\u0628\u0627\u062F";  // باد
  page->CharIndex2 = 0;
  page->Word3 = "\u06A9\u062A\u0627\u0628\u0647";  // کتابه
  page->CharIndex3 = 4;
  pageObject->SetActive(true);

  EXPECT_EQ(Look(page->WordBlocks1), L(PC::Seen) + "-S " + L(PC::Lam) + "cS " + L(PC::Alef) + "-S " + L(PC::Meem) + "-S .- ");
  // Three letters on five blocks: the last two keep no letter, no colour and no submitted layer.
  EXPECT_EQ(Look(page->WordBlocks2), L(PC::Beh) + "eS " + L(PC::Alef) + "-S " + L(PC::Dal) + "-S .- .- ");
  EXPECT_EQ(Look(page->WordBlocks3),
            L(PC::Kaf) + "-S " + L(PC::Teh) + "-S " + L(PC::Alef) + "-S " + L(PC::Beh) + "-S " + L(PC::Heh) + "nS ");
  EXPECT_EQ(page->Texts[0]->text(), "The letter " + L(PC::Lam) + " is in the word and in the right place.");
  EXPECT_EQ(page->Texts[1]->text(), "The letter " + L(PC::Beh) + " is in the word but in another place.");
  EXPECT_EQ(page->Texts[2]->text(), "The letter " + L(PC::Heh) + " is not in the word.");
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
}

TEST_F(HelpPageTest, ACharacterOutsideTheTableIsKeptAndLogged) {
  pageObject->SetActive(true);
  // Index 1 points at the character that has no letter in the table: its block is coloured all the
  // same but holds None, and the text takes the character from the word itself.
  HelpPage::SetWord("\u0633\u20AC", 1, page->WordBlocks1, page->Texts[0].Get(), "[{0}]", KeyState::Exist);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "invalid word"));
  EXPECT_EQ(page->Texts[0]->text(), "[\u20AC]");
  EXPECT_EQ(page->WordBlocks1[1]->Char(), PC::None);
  EXPECT_EQ(page->WordBlocks1[1]->State(), KeyState::Exist);
}

TEST_F(HelpPageTest, ASampleLongerThanItsBlocksIsAConfigurationError) {
  pageObject->SetActive(true);
  std::vector<Engine::Ref<CharBlock>> two(page->WordBlocks1.begin(), page->WordBlocks1.begin() + 2);
  // Three letters on two blocks, with the index on the third: the highlighted letter has no block,
  // so neither block is coloured, yet the text still names Alef.
  HelpPage::SetWord("\u0633\u0644\u0627", 2, two, page->Texts[0].Get(), "{0}", KeyState::Exist);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
  EXPECT_EQ(Look(two), L(PC::Seen) + "-S " + L(PC::Lam) + "-S ");
  EXPECT_EQ(page->Texts[0]->text(), L(PC::Alef));
}

}  // namespace
