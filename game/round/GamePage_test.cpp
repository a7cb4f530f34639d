/*
 * Drives the page through whole rounds in simulated time: start-up, submits, win, loss, the extra
 * row, forfeit, quitting and resuming. Tests type on the keyboard, submit and advance the clock,
 * then compare the board, the stored round, the gem balance and the outcome handed to the result
 * page. The waits are chosen around the page's own delays, so a change to the reveal or start-up
 * timing has to be carried into them. Row indices count from 0, while row counts are plain totals.
 */
#include "game/round/GamePage.h"

#include <gtest/gtest.h>

#include "game/testing/GamePageTestSupport.h"

namespace {

using namespace GameTesting::Round;

// The wait is split around the end of the start-up: at 3.0 s nothing is stored, at 3.6 s the round
// is, although no guess was made. The submit button stays off until all five slots are filled.
TEST_F(GamePageTest, StartUpBuildsTheBoardAndSavesTheNewRoundBeforeTheFirstGuess) {
  Build();
  menu->Show(page);
  Run(3.0);
  EXPECT_EQ(Saved(), nullptr) << "not yet: the start-up runs 3.3 s";
  Run(0.6);
  ASSERT_NE(Saved(), nullptr);
  EXPECT_EQ(Saved()->Answer(), Plain(kTarget));
  EXPECT_EQ(Saved()->SourceAnswer(), Plain(kTarget));
  EXPECT_EQ(page->WordLength(), 5);
  EXPECT_EQ(page->ActiveRow(), 0);
  EXPECT_EQ(page->RowContent->gameObject().ChildCount(), 7) << "six rows and the result row";
  EXPECT_EQ(page->Row(0)->Count(), 5);
  EXPECT_EQ(page->LevelNumber->text(), "0");
  EXPECT_EQ(page->LevelName->text(), "Level 0");
  EXPECT_TRUE(page->Chronometer->gameObject().ActiveSelf());
  EXPECT_FALSE(page->Dust->ActiveSelf());
  EXPECT_TRUE(page->PageContent->ActiveSelf());
  EXPECT_FALSE(page->SubmitButton->interactable());
  Type(kNone);
  EXPECT_TRUE(page->SubmitButton->interactable());
  EXPECT_EQ(page->Row(0)->GetString(), Spell(kNone)) << "the active row follows the keyboard";
}

// For five letters the reveal and its pause take 5 x 0.1 + 0.1 = 0.6 s, and the next submit is
// taken 1 s later, at 1.6 s. The checks stand just before and after each point: 0.55 and 0.65 s,
// then 1.55 and 1.65 s.
TEST_F(GamePageTest, ASubmitRevealsSavesAndActivatesTheNextRowAt0_6sAndTakesTheNextOne1sLater) {
  Open();
  Type(kSome);
  page->Submit();
  Run(0.55);
  EXPECT_EQ(page->ActiveRow(), 0);
  EXPECT_EQ(Saved()->Row(0), "") << "not saved before the reveal ends";
  Run(0.1);
  EXPECT_EQ(page->ActiveRow(), 1);
  EXPECT_EQ(Saved()->Row(0), Spell(kSome));
  EXPECT_EQ(States(*page->Row(0)), "cnenc");
  EXPECT_EQ(page->GetState(PC::Meem), KeyState::ExistAndCorrect);
  EXPECT_EQ(page->GetState(PC::Dal), KeyState::Exist);
  EXPECT_EQ(Key(PC::Alef).State(), KeyState::NotExist);
  EXPECT_EQ(page->Keyboard()->GetChar(0), PC::None) << "the keyboard is emptied";
  page->Keyboard()->Click(PC::Beh);
  EXPECT_EQ(page->Row(1)->GetChar(0), PC::Beh) << "typing into the next row works at once";

  // The Beh clicked above is the first letter of kNone, so the loop starts at 1 and completes that
  // word. The row is then full, and the submit below can be turned down only because the first one
  // is still running.
  for (int i = 1; i < 5; ++i) page->Keyboard()->Click(kNone[static_cast<std::size_t>(i)]);
  page->Submit();  // inside the second that follows: ignored
  Run(0.9);
  EXPECT_TRUE(page->IsSubmitting());
  Run(0.1);
  EXPECT_FALSE(page->IsSubmitting());
  EXPECT_EQ(page->ActiveRow(), 1) << "the early submit was dropped";
  page->Submit();
  Run(0.7);
  EXPECT_EQ(page->ActiveRow(), 2);
  EXPECT_EQ(Saved()->Row(1), Spell(kNone));
}

TEST_F(GamePageTest, AnUnknownWordSpendsNothingAndKeepsItsLetters) {
  Open();
  Type(kUnknown);
  page->Submit();
  Run(0.1);
  EXPECT_TRUE(page->Row(0)->Error->ActiveSelf());
  EXPECT_TRUE(page->NotExistSign->ActiveSelf());
  // By now 1.1 s have passed, well beyond the 0.6 s at which an accepted word would have opened
  // row 1 and been saved.
  Run(1.0);
  EXPECT_EQ(page->ActiveRow(), 0);
  EXPECT_TRUE(page->Keyboard()->IsFull());
  EXPECT_EQ(page->Row(0)->GetString(), Spell(kUnknown));
  EXPECT_EQ(States(*page->Row(0)), ".....");
  EXPECT_EQ(page->GetState(PC::Beh), KeyState::Normal);
  EXPECT_EQ(Gems(), 100u);
  EXPECT_EQ(Saved()->Row(0), "");
}

// The win shows in two steps. The clock stops when the states are merged at 0.6 s, but the outcome
// arrives only after the further second, hence the check at 0.65 + 1.1 = 1.75 s.
TEST_F(GamePageTest, AWinOnTheThirdRowReportsRowTwo) {
  Open();
  Play(kNone);
  Play(kSome);
  Type(kTarget);
  page->Submit();
  Run(0.65);
  EXPECT_FALSE(page->Chronometer->enabled()) << "the clock stops with the win";
  Run(1.1);
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_TRUE(result->LastOutcome()->Won);
  EXPECT_EQ(result->LastOutcome()->RowIndex, 2);
  EXPECT_EQ(result->LastOutcome()->RowCount, 6);
  EXPECT_EQ(result->LastOutcome()->Answer, Tarvo::Framework::Text::Persian::Convert(Plain(kTarget), -1));
  Run(0.5);
  EXPECT_EQ(menu->TopPage(), result);
  EXPECT_EQ(menu->PageStackCount(), 2) << "the game page left the stack";
}

// The row's text keeps one space for each unknown position, so letters known at 0 and 4 have three
// spaces between them. Dal at Exist does not fill a place; it appears once kLate puts it at
// position 3. Index 9 lies outside the word and must give Normal.
TEST_F(GamePageTest, TheResultRowShowsOnlyLettersPlayedInTheirPlace) {
  Open();
  Play(kSome);  // Meem and Seen in place, Dal elsewhere
  EXPECT_EQ(page->ResultRow()->GetString(), Keyboard::IsolatedForm(PC::Meem) + "   " + Keyboard::IsolatedForm(PC::Seen));
  EXPECT_EQ(page->GetResultState(0), KeyState::ExistAndCorrect);
  EXPECT_EQ(page->GetResultState(2), KeyState::Normal);
  Play(kLate);  // Dal in place
  EXPECT_EQ(page->ResultRow()->GetChar(3), PC::Dal);
  EXPECT_EQ(page->GetResultState(3), KeyState::ExistAndCorrect);
  EXPECT_EQ(page->GetResultState(9), KeyState::Normal);
  Play(kNone);
  EXPECT_EQ(page->ResultRow()->GetChar(3), PC::Dal) << "never emptied during the round";
  EXPECT_EQ(Saved()->Result(), page->ResultRow()->GetString());
}

// Buying the row rotates the rows instead of adding one: old rows 0 1 2 3 4 5 become 1 2 3 4 5 0.
// RowCount and ActiveRow can thus stay at 6 and 5, and the last guess moves up to index 4.
TEST_F(GamePageTest, SixRowsUsedOfferOneMoreTryAndYesMovesTheTopRowToTheBottom) {
  Open();
  for (int i = 0; i < 5; ++i) Play(kNone);
  Play(kSome);
  ASSERT_EQ(menu->TopDialog(), ask);
  EXPECT_TRUE(ask->Price->ActiveSelf());
  EXPECT_FALSE(ask->SaveAndQuit->ActiveSelf());
  EXPECT_EQ(title->text(), "Not done yet!");
  EXPECT_EQ(subMessage->text(), "5");
  EXPECT_FALSE(page->IsSubmitting());

  // Both pointers are taken before the dialog closes, because afterwards the same indices name
  // other rows.
  CharRow* top = page->Row(0);
  CharRow* last = page->Row(5);
  ask->Close(DialogResult::Yes);
  Run(0.5);
  EXPECT_EQ(Gems(), 95u);
  EXPECT_TRUE(page->OneMoreTry());
  EXPECT_EQ(page->ActiveRow(), 5);
  EXPECT_EQ(page->Row(5), top) << "the top row went to the bottom";
  EXPECT_EQ(page->Row(4), last);
  EXPECT_EQ(States(*page->Row(4)), "cnenc") << "the other rows are kept";
  EXPECT_EQ(page->Row(5)->GetString(), "     ") << "emptied";
  const int children = page->RowContent->gameObject().ChildCount();
  EXPECT_EQ(page->RowContent->gameObject().GetChild(children - 1), &page->ResultRow()->gameObject());
  EXPECT_EQ(page->RowContent->gameObject().GetChild(children - 2), &top->gameObject());
  EXPECT_EQ(page->GetState(PC::Meem), KeyState::ExistAndCorrect) << "key states kept";

  Play(kTarget);
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_TRUE(result->LastOutcome()->Won);
  EXPECT_EQ(result->LastOutcome()->RowIndex, 5) << "a win on the bought row";
}

TEST_F(GamePageTest, NoOrBackToOneMoreTryIsALossOnRowFive) {
  // Each pass first clears the stored round, so that Open starts a new one, and ends by destroying
  // the menu, so that the second pass does not meet the first one's page.
  for (const bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "back" : "No");
    ::SaveGame::SetLastState(nullptr);
    Open();
    for (int i = 0; i < 6; ++i) Play(kNone);
    ASSERT_EQ(menu->TopDialog(), ask);
    if (byBack) {
      menu->Back();
    } else {
      ask->Close(DialogResult::No);
    }
    Run(0.5);
    ASSERT_TRUE(result->LastOutcome());
    EXPECT_FALSE(result->LastOutcome()->Won);
    EXPECT_EQ(result->LastOutcome()->RowIndex, 5);
    EXPECT_EQ(Gems(), 100u);
    Engine::Destroy(menuObject.Get());
    Step();
  }
}

TEST_F(GamePageTest, NoOfferWithTooFewGemsOrAfterTheRowWasBought) {
  Open();
  // 100 - 96 = 4 gems, one short of the price of 5, so the loss comes without a question.
  GameDatabase::Instance()->AddCurrency(CurrencyType::Gem, -96);
  for (int i = 0; i < 6; ++i) Play(kNone);
  EXPECT_EQ(menu->TopDialog(), nullptr);
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_FALSE(result->LastOutcome()->Won);
  EXPECT_EQ(result->LastOutcome()->RowIndex, 5);
  Engine::Destroy(menuObject.Get());
  Step();

  ::SaveGame::SetLastState(nullptr);
  GameDatabase::Instance()->AddCurrency(CurrencyType::Gem, 96);
  Open();
  for (int i = 0; i < 6; ++i) Play(kNone);
  ask->Close(DialogResult::Yes);
  Run(0.5);
  // After the purchase 95 gems are left, enough for another row. That no dialog opens is therefore
  // due to the OneMoreTry flag and not to the balance.
  Play(kNone);
  EXPECT_EQ(menu->TopDialog(), nullptr) << "one extra row per round";
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_EQ(result->LastOutcome()->RowIndex, 5);
}

// The sources are made to differ so that each restoring step shows. Khah is known only from the
// saved keys, and Dal is missing from the saved result text, so it can reach position 3 only
// through the replayed third row. Three filled rows make row 3 the active one.
TEST_F(GamePageTest, AResumedRoundRestoresRowsColoursKeysAndTime) {
  std::vector<KeyState> keys(kPersianCharCount, KeyState::Normal);
  keys[static_cast<int>(PC::Beh)] = KeyState::NotExist;
  keys[static_cast<int>(PC::Meem)] = KeyState::ExistAndCorrect;
  keys[static_cast<int>(PC::Dal)] = KeyState::ExistAndCorrect;
  keys[static_cast<int>(PC::Seen)] = KeyState::ExistAndCorrect;
  keys[static_cast<int>(PC::Khah)] = KeyState::Exist;  // only the saved keys know this one
  const std::string resultText = Keyboard::IsolatedForm(PC::Meem) + "   " + Keyboard::IsolatedForm(PC::Seen);
  SaveRound(Plain(kTarget), {Spell(kNone), Spell(kSome), Spell(kLate), std::nullopt, std::nullopt, std::nullopt},
            resultText, keys, 42.5f);
  Open();
  EXPECT_EQ(page->ActiveRow(), 3);
  EXPECT_EQ(States(*page->Row(0)), "nnnnn");
  EXPECT_EQ(States(*page->Row(1)), "cnenc");
  EXPECT_EQ(States(*page->Row(2)), "nnncn");
  EXPECT_EQ(page->Row(3)->GetString(), "     ");
  EXPECT_EQ(Key(PC::Khah).State(), KeyState::Exist);
  EXPECT_EQ(Key(PC::Beh).State(), KeyState::NotExist);
  EXPECT_EQ(page->ResultRow()->GetChar(0), PC::Meem);
  EXPECT_EQ(page->ResultRow()->GetChar(3), PC::Dal) << "the played row in place fills it too";
  // The start-up's 3.3 s must not count as playing time: added to the saved value they would give
  // 45.8.
  EXPECT_NEAR(Saved()->Time(), 42.5f, 0.02f) << "the clock goes on from the saved time";
  EXPECT_GT(page->Chronometer->ElapsedTime(), 42.5f);
  EXPECT_EQ(Saved()->Row(2), Spell(kLate)) << "saved again as it stands";
}

// With all rows filled the next free index would be 6, outside the board, so the round resumes on
// row 5 with its old word still showing. The purchase is not part of the saved round, which is why
// OneMoreTry is false and the offer returns.
TEST_F(GamePageTest, ARoundSavedWithAllSixRowsResumesOnRowFiveAndCanBuyTheExtraRowAgain) {
  SaveRound(Plain(kTarget), {Spell(kNone), Spell(kNone), Spell(kNone), Spell(kNone), Spell(kNone), Spell(kNone)}, "",
            {}, 3.0f);
  Open();
  EXPECT_EQ(page->ActiveRow(), 5);
  EXPECT_EQ(page->Row(5)->GetString(), Spell(kNone)) << "row 5 is filled";
  EXPECT_FALSE(page->OneMoreTry());
  Play(kNone);
  EXPECT_EQ(menu->TopDialog(), ask) << "the extra row is offered again";
}

// The stored text breaks off inside an element. It has to be reported as an error and replaced by
// a new round with the queue's word, not stop the start-up.
TEST_F(GamePageTest, AnUnreadableSavedRoundStartsANewOne) {
  Prefs::SetSaveState(std::string("<Root><Answer>"));
  Open();
  EXPECT_EQ(Saved()->Answer(), Plain(kTarget));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "saved round"));
}

TEST_F(GamePageTest, ForfeitReportsTheActiveRowAndNoKeepsPlaying) {
  Open();
  menu->Back();
  Run(0.2);
  ASSERT_EQ(menu->TopDialog(), ask);
  EXPECT_FALSE(ask->Price->ActiveSelf());
  EXPECT_TRUE(ask->SaveAndQuit->ActiveSelf());
  EXPECT_EQ(title->text(), "Give up");
  ask->Close(DialogResult::No);
  Run(0.2);
  EXPECT_EQ(menu->TopPage(), page);
  EXPECT_FALSE(page->IsForfeited());

  // Both panels are opened by hand to tell two cases apart: a dialog over the page leaves them as
  // they are, while closing the page hides them.
  page->ShowHint();
  page->NotExistSign->SetActive(true);
  menu->Back();
  Run(0.2);
  EXPECT_TRUE(page->HintPanel->ActiveSelf()) << "a dialog over the page leaves its panels";
  ask->Close(DialogResult::Yes);
  Run(0.5);
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_FALSE(result->LastOutcome()->Won);
  EXPECT_EQ(result->LastOutcome()->RowIndex, 0) << "the active row, never -1";
  EXPECT_EQ(menu->TopPage(), result);
  EXPECT_FALSE(page->Chronometer->enabled());
  EXPECT_FALSE(page->HintPanel->ActiveSelf()) << "closing the page hides its panels";
  EXPECT_FALSE(page->NotExistSign->ActiveSelf());
}

// Two played rows leave row 2 active, and that is the index a forfeit reports, although nothing
// was entered there.
TEST_F(GamePageTest, ForfeitAfterTwoRowsReportsRowTwo) {
  Open();
  Play(kNone);
  Play(kNone);
  menu->Back();
  Run(0.2);
  ask->Close(DialogResult::Yes);
  Run(0.5);
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_EQ(result->LastOutcome()->RowIndex, 2);
}

// Abort is the dialog's third answer, next to Yes and No, and it leads to saving and quitting
// instead of ending the round. The typed word is not submitted, so no guess is spent.
TEST_F(GamePageTest, SaveAndQuitSavesTheRoundAndTheSaveGameAndQuits) {
  Open();
  Type(kNone);
  Run(0.5);
  menu->Back();
  Run(0.2);
  ask->Close(DialogResult::Abort);
  Run(0.2);
  EXPECT_TRUE(Engine::Application::isQuitRequested());
  EXPECT_TRUE(Engine::Prefs::HasKey(Hashed()));
  ASSERT_NE(Saved(), nullptr);
}

// Six letters take 6 x 0.1 + 0.1 = 0.7 s plus the 1 s pause, so 1.8 s cover the submit. Only the
// last position matches, which makes index 5 the one under test in the key states, the result row
// and the hint index.
TEST_F(GamePageTest, SixLetterWordsCoverTheSixthPositionInKeysAndTheResultRow) {
  SaveRound(Plain(kSix), {}, "", {}, 0.0f);
  Open();
  EXPECT_EQ(page->WordLength(), 6);
  EXPECT_EQ(page->GetState(5), KeyState::Normal);
  // At 20 frames a second the reveal's waits run past the row's reveal time.
  Type(kSixLast);
  page->Submit();
  Run(1.8, 0.05);
  EXPECT_EQ(States(*page->Row(0)), "nnnnnc");
  EXPECT_EQ(page->GetState(5), KeyState::ExistAndCorrect);
  EXPECT_EQ(page->ResultRow()->GetChar(5), PC::Yeh);
  EXPECT_EQ(page->GetResultState(5), KeyState::ExistAndCorrect);
  page->SetHintIndex(5);
  page->UpdateResultRow();
  EXPECT_EQ(page->ResultRow()->GetChar(5), PC::Yeh);
}

TEST_F(GamePageTest, KeyColoursAreTheSharedStateColours) {
  for (KeyState s : {KeyState::Normal, KeyState::NotExist, KeyState::Exist, KeyState::ExistAndCorrect}) {
    EXPECT_EQ(GamePage::GetKeyColor(s), Colors::GetKeyColor(s));
  }
}

// Exist is static, so no page or fixture is needed. Lengths 0, 3 and 7 lie on either side of the
// accepted 4 to 6 and must be refused whatever the dictionaries hold.
TEST(GamePageDictionary, WordsAreLookedUpByTheirLength) {
  EXPECT_FALSE(GamePage::Exist(""));
  EXPECT_FALSE(GamePage::Exist("abc"));
  EXPECT_FALSE(GamePage::Exist("abcdefg"));
}

}  // namespace
