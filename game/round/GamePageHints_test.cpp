/*
 * Plays rounds on a page built by the test support and checks when a hint is offered, what it
 * changes on the board and how it is paid for. Some tests call IsHintAvailable and DoHint
 * directly, which takes no gems; the others go through the panel, where payment and effect come
 * together after a delay. A test that needs a saved round stores it before opening the page,
 * because the start-up reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/Format.h"
#include "core/modules/Scheduler.h"
#include "game/pages/GameMainMenu.h"
#include "game/pages/Texts.h"
#include "game/round/Hints.h"
#include "game/testing/GamePageTestSupport.h"

namespace {

using namespace GameTesting::Round;

// The panel and item pointers are null until OpenWithHints has run, so a test calls it before
// touching them. A further call builds a new scene and points them at the new objects.
class HintsTest : public GamePageTest {
 protected:
  // The round of a saved state (or a new one), with the hint panel, its three
  // items, the game's settings with hint prices and a main menu for the low-gem prompt.
  void OpenWithHints() {
    auto settings = Engine::SceneObject::Create("GlobalSettings");
    settings->AddComponent<GlobalSettings>().HintCosts = {
        {HintType::ShowLetter, 7}, {HintType::RemoveLetters, 10}, {HintType::NewTry, 5}};
    settingsObject = settings;
    auto services = Engine::SceneObject::Create("Services");
    services->AddComponent<Tarvo::Framework::Modules::Scheduler>();
    servicesObject = services;
    Build();
    auto mainObject = Engine::SceneObject::Create("Main");
    mainObject->SetActive(false);
    GameMainMenu& main = mainObject->AddComponent<GameMainMenu>();
    main.Ask = ask;
    mainObject->SetActive(true);
    mainMenuObject = mainObject;

    Engine::SceneObject& hints = *page->HintPanel;
    panel = &hints.AddComponent<HintPanel>();
    removeItem = &Item<HintItem>("Remove", HintType::RemoveLetters);
    newTryItem = &Item<HintItem>("NewTry", HintType::NewTry);
    letterItem = &Item<ShowLetterHintItem>("ShowLetter", HintType::ShowLetter);
    Engine::SceneObject& grid = Child("Cells", letterItem->gameObject());
    letterItem->Layout = &grid.AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
    for (int i = 0; i < 6; ++i) {
      Engine::SceneObject& cell = Child("Cell" + std::to_string(i), grid);
      auto& block = cell.AddComponent<CharBlock>();
      block.Background = &cell.AddComponent<Engine::UI::Image>();
      auto& hintCell = cell.AddComponent<HintCharBlock>();
      hintCell.Index = i;
      hintCell.SelectedSign = &Child("Selected", cell);
      hintCell.Button = &cell.AddComponent<Engine::UI::Button>();
      letterItem->Blocks.emplace_back(&hintCell);
    }
    // The panel is hidden before the page is shown, and 3.6 s then outlast the 3.3 s start-up.
    // Until the board holds the round, IsPlaying() is false and no hint is available.
    hints.SetActive(false);
    menu->Show(page);
    Run(3.6);
    ASSERT_EQ(menu->TopPage(), page);
  }
  template <class I>
  I& Item(const std::string& name, HintType type) {
    Engine::SceneObject& o = Child(name, *page->HintPanel);
    o.AddComponent<Engine::UI::Image>();
    o.AddComponent<Engine::UI::Button>();
    I& item = o.AddComponent<I>();
    item.Type = type;
    item.Cost = &Child("Cost", o).AddComponent<Engine::UI::Text>();
    return item;
  }
  void OpenPanel() {
    page->ShowHint();
    Step();
  }
  // Entry 0 stays Normal, as RemoveLetters also counts letters from 1. With 33 entries count may
  // be 32 at most, or the index would run past the end of the vector.
  static std::vector<KeyState> GreyKeys(int count) {
    std::vector<KeyState> keys(kPersianCharCount, KeyState::Normal);
    for (int c = 1; c <= count; ++c) keys[static_cast<std::size_t>(c)] = KeyState::NotExist;
    return keys;
  }
  int Grey() {
    int n = 0;
    for (int c = 1; c < kPersianCharCount; ++c) n += page->GetState(static_cast<PC>(c)) == KeyState::NotExist;
    return n;
  }
  // Per cell: "-" inactive, else s (selected) or . and i (interactable) or x.
  std::string Cells() {
    std::string s;
    for (const auto& ref : letterItem->Blocks) {
      HintCharBlock& c = *ref;
      if (!c.gameObject().ActiveSelf()) {
        s += "- ";
        continue;
      }
      s += c.IsSelected() ? 's' : '.';
      s += c.Interactable() ? 'i' : 'x';
      s += ' ';
    }
    return s;
  }
  void SetGems(std::uint32_t gems) { GameDatabase::Instance()->SetCurrencyCount(CurrencyType::Gem, gems); }

  Engine::Ref<Engine::SceneObject> settingsObject;
  Engine::Ref<Engine::SceneObject> servicesObject;
  Engine::Ref<Engine::SceneObject> mainMenuObject;
  HintPanel* panel = nullptr;
  HintItem* removeItem = nullptr;
  HintItem* newTryItem = nullptr;
  ShowLetterHintItem* letterItem = nullptr;
};

// The limit is 33 x 0.6 = 19.8, so 19 grey keys pass and 20 do not. The page's answer and the
// panel's button have to agree on each count.
TEST_F(HintsTest, RemoveLettersIsOfferedBelow19_8GreyKeys) {
  for (const auto& [grey, offered] : std::vector<std::pair<int, bool>>{{0, true}, {19, true}, {20, false}}) {
    SCOPED_TRACE(grey);
    SaveRound(Plain(kTarget), {}, "", GreyKeys(grey), 0.0f);
    OpenWithHints();
    EXPECT_EQ(Grey(), grey);
    EXPECT_EQ(page->IsHintAvailable(HintType::RemoveLetters), offered);
    OpenPanel();
    EXPECT_EQ(removeItem->Button()->interactable(), offered);
    EXPECT_EQ(removeItem->Cost->text(), Tarvo::Framework::Format::Convert(10)) << "Persian digits: the root selected Persian";
    // The four root objects go before the next pass builds its own set; otherwise two pages and
    // two settings objects would exist at once.
    for (auto* o : {&menuObject, &settingsObject, &servicesObject, &mainMenuObject}) Engine::Destroy(o->Get());
    Step();
  }
}

// DoHint greys only keys that are Normal and not in the target, 32 - 5 = 27. That is above the
// 19.8 limit, so one use on a fresh round withdraws the offer. The -1 is a placeholder: only
// ShowLetter reads data.
TEST_F(HintsTest, RemoveLettersGreysEveryLetterNotInTheWordAndThenIsNoLongerOffered) {
  OpenWithHints();
  page->DoHint(HintType::RemoveLetters, -1);
  EXPECT_EQ(Grey(), 27) << "32 letters, 5 in the word";
  EXPECT_EQ(Key(PC::Beh).State(), KeyState::NotExist) << "the keyboard follows";
  EXPECT_EQ(page->GetState(PC::Meem), KeyState::Normal);
  EXPECT_FALSE(page->IsHintAvailable(HintType::RemoveLetters));
}

// The hint needs ActiveRow + 1 == RowCount, so with six rows it appears at row 5 and not at rows 0
// to 4. Using it steps back to row 4, where 4 + 1 = 5 rules out a second use until that row is
// played again.
TEST_F(HintsTest, NewTryOnlyOnTheLastRowTakesThatRowBack) {
  OpenWithHints();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(page->IsHintAvailable(HintType::NewTry)) << "row " << page->ActiveRow();
    Play(kNone);
  }
  ASSERT_EQ(page->ActiveRow(), 5);
  // Typed but not submitted: the letters sit in the keyboard's slots, and DoHint copies them into
  // row 4 after it has reset rows 5 and 4.
  Type(kSome);
  EXPECT_TRUE(page->IsHintAvailable(HintType::NewTry));
  page->DoHint(HintType::NewTry, -1);
  EXPECT_EQ(page->ActiveRow(), 4);
  EXPECT_EQ(page->Row(4)->GetString(), Spell(kSome)) << "the kept input slots show in the row taken back";
  EXPECT_EQ(page->Row(5)->GetString(), "     ");
  EXPECT_EQ(States(*page->Row(4)), ".....");
  EXPECT_EQ(Key(PC::Beh).State(), KeyState::NotExist) << "the key states are kept";
  EXPECT_FALSE(page->IsHintAvailable(HintType::NewTry));
  page->Submit();
  Run(1.7);
  EXPECT_EQ(page->ActiveRow(), 5);
  EXPECT_EQ(States(*page->Row(4)), "cnenc");
  EXPECT_EQ(Saved()->Row(4), Spell(kSome));
}

// Availability goes by letter, not by position: one key state answers for every place a letter has
// in the word. The hint is expected before each position, so the last letter of either word must
// not occur earlier in it, or the final assert would fail.
TEST_F(HintsTest, ShowLetterForEveryPositionUntilAllAreKnown) {
  for (const Word& word : {kTarget, kSix}) {
    SCOPED_TRACE(word.size());
    SaveRound(Plain(word), {}, "", {}, 0.0f);
    OpenWithHints();
    for (int p = 0; p < static_cast<int>(word.size()); ++p) {
      ASSERT_TRUE(page->IsHintAvailable(HintType::ShowLetter)) << p;
      page->DoHint(HintType::ShowLetter, p);
      EXPECT_EQ(page->HintIndex(), p);
      EXPECT_EQ(page->GetState(p), KeyState::ExistAndCorrect);
      EXPECT_EQ(page->ResultRow()->GetChar(p), word[static_cast<std::size_t>(p)]);
    }
    EXPECT_FALSE(page->IsHintAvailable(HintType::ShowLetter)) << "the sixth position is not sold once known";
    for (auto* o : {&menuObject, &settingsObject, &servicesObject, &mainMenuObject}) Engine::Destroy(o->Get());
    Step();
  }
}

// A balance equal to the price must be enough: 10 - 10 = 0. The checks at 0.5 s and 0.7 s bracket
// the delay, and before it neither keys nor gems change.
TEST_F(HintsTest, ABoughtHintIsAppliedPaidAndSaved0_6sLaterAndAnExactPriceLeavesNothing) {
  OpenWithHints();
  OpenPanel();
  SetGems(10);
  panel->Select(HintType::RemoveLetters, -1);
  panel->Select(HintType::RemoveLetters, -1);  // a second press while it closes
  Run(0.5);
  EXPECT_EQ(Grey(), 0);
  EXPECT_EQ(GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem), 10u);
  EXPECT_TRUE(page->HintPanel->ActiveSelf());
  const std::string before = Stored();
  Run(0.2);
  EXPECT_EQ(Grey(), 27);
  EXPECT_EQ(GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem), 0u) << "paid once";
  EXPECT_FALSE(page->HintPanel->ActiveSelf());
  EXPECT_NE(Stored(), before) << "the payment is saved at once";
}

// 9 gems against a price of 10. The 1.0 s wait is longer than the 0.6 s a real purchase takes, so
// unchanged keys and gems mean none was started.
TEST_F(HintsTest, TooFewGemsOpenTheLowGemPromptAndChangeNothing) {
  OpenWithHints();
  OpenPanel();
  SetGems(9);
  panel->Select(HintType::RemoveLetters, -1);
  Run(1.0);
  EXPECT_EQ(menu->TopDialog(), ask);
  EXPECT_EQ(title->text(), Texts::TITLE_LowGem());
  EXPECT_FALSE(ask->Price->ActiveSelf());
  EXPECT_FALSE(ask->SaveAndQuit->ActiveSelf());
  EXPECT_EQ(Grey(), 0);
  EXPECT_EQ(GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem), 9u);
  EXPECT_TRUE(page->HintPanel->ActiveSelf()) << "the panel stays";
}

// kSome leaves Dal at Exist, the right letter in the wrong place, so position 3 is still for sale;
// a cell closes only at ExistAndCorrect. The first open position, 1, is preselected.
TEST_F(HintsTest, TheShowLetterCellsFollowTheResultRowAndAPickBuysAtOnce) {
  OpenWithHints();
  Play(kSome);  // positions 0 and 4 known
  OpenPanel();
  EXPECT_EQ(Cells(), ".x si .i .i .x - ");
  EXPECT_EQ(letterItem->Data(), 1);
  EXPECT_EQ(letterItem->Layout->Columns, 5);
  EXPECT_EQ(letterItem->Cost->text(), Tarvo::Framework::Format::Convert(7));
  EXPECT_TRUE(letterItem->Button()->interactable());

  letterItem->Blocks[0]->Select();  // known: nothing
  EXPECT_EQ(letterItem->Data(), 1);
  EXPECT_FALSE(panel->IsClosing());

  letterItem->Blocks[3]->Select();
  EXPECT_EQ(Cells(), ".x .i .i si .x - ");
  EXPECT_EQ(letterItem->Data(), 3);
  EXPECT_TRUE(panel->IsClosing()) << "bought at once";
  Run(0.7);
  EXPECT_EQ(page->GetState(3), KeyState::ExistAndCorrect);
  EXPECT_EQ(page->ResultRow()->GetChar(3), PC::Dal);
  EXPECT_EQ(GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem), 93u);
}

// The wait matches the one that completes a purchase, so a closing that also bought something
// would show in the gems.
TEST_F(HintsTest, CloseSlidesThePanelAwayWithoutBuying) {
  OpenWithHints();
  OpenPanel();
  panel->Close();
  Run(0.7);
  EXPECT_FALSE(page->HintPanel->ActiveSelf());
  EXPECT_EQ(GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem), 100u);
}

}  // namespace
