// Rounds played through the game's screens where timing meets the player: keys
// and back pressed while a row turns, a hint bought as a row is submitted, the
// word queue running out, and what was paid for when the game is killed or
// loses focus. Each launch is a child process on a fresh data folder (and the
// launches of one case share theirs), with the real word lists.
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/testsupport/GameSession.h"
#include "engine/core/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "game/pages/ResultPage.h"
#include "game/round/CharRow.h"
#include "game/round/GamePage.h"
#include "game/round/GameState.h"
#include "game/round/Keyboard.h"
#include "game/startup/GlobalSettings.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"
#include "io/SaveUtil.h"
#include "ui/pages/TimeTexts.h"

namespace {

using GameTesting::GameDriver;
using GameTesting::GemCount;
using GameTesting::Launch;
using GameTesting::LeaveResultPage;
using GameTesting::Losses;
using GameTesting::ReachStartPage;
using GameTesting::StartRound;
using GameTesting::Wins;
using Word = std::vector<PersianChar>;

Word Answer(const GamePage& page) { return Keyboard::ConvertText(page.State()->Answer()); }

std::string Spelled(const Word& w) {
  std::string s;
  for (PersianChar c : w) s += Keyboard::IsolatedForm(c);
  return s;
}

std::string Key(PersianChar c) { return "Keyboard/Key" + std::to_string(static_cast<int>(c)); }

Word Letters(const CharRow& row) {
  Word w;
  for (int i = 0; i < row.Count(); ++i) w.push_back(row.GetChar(i));
  return w;
}

std::vector<KeyState> States(const CharRow& row) {
  std::vector<KeyState> s;
  for (int i = 0; i < row.Count(); ++i) s.push_back(row.GetState(i));
  return s;
}

int Cost(HintType type) { return GlobalSettings::MyInstance() != nullptr ? GlobalSettings::MyInstance()->GetCost(type) : -1; }
int RetryCost() { return GlobalSettings::MyInstance() != nullptr ? GlobalSettings::MyInstance()->RetryCost : -1; }

// The saved round as the preference store holds it now; null when there is none or it does not read.
std::shared_ptr<GameState> Stored() {
  const std::string text = Engine::Prefs::GetString(Prefs::_SAVESTATE_KEY);
  if (text.empty()) return nullptr;
  auto state = GameState::CreateGameState();
  try {
    Tarvo::Framework::IO::SaveUtil::LoadFromXmlContent(*state, text);
  } catch (const std::exception&) {
    return nullptr;
  }
  return state;
}

// A resumed round, once its saved rows are on the board and its clock runs.
int Resume(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  REQUIRE(driver.RunUntil([&] { return driver.Game() != nullptr && driver.Game()->IsPlaying(); }, 8.0), 12);
  driver.Run(1.2);
  return 0;
}

// A letter of the word other than c.
PersianChar Unlike(PersianChar c, const Word& word) {
  for (PersianChar w : word) {
    if (w != c) return w;
  }
  return c == PersianChar::Alef ? PersianChar::Beh : PersianChar::Alef;
}

// ---------------------------------------------------------------------------
// Keys while a row is revealed

// The rows above the active one hold the guesses as played: their letters, their colours,
// the keys merged from them, and the saved round.
int CheckPlayedRows(GameDriver& driver, const std::vector<Word>& guesses) {
  GamePage* page = driver.Game();
  REQUIRE(page != nullptr && page->ActiveRow() == static_cast<int>(guesses.size()), 60);
  const Word answer = Answer(*page);
  const std::shared_ptr<GameState> saved = Stored();
  REQUIRE(saved != nullptr, 61);
  KeyStates keys{};
  for (std::size_t r = 0; r < guesses.size(); ++r) {
    const CharRow& row = *page->Row(static_cast<int>(r));
    const std::vector<KeyState> colours = CharRow::Colour(guesses[r], answer);
    REQUIRE(Letters(row) == guesses[r], 62);
    REQUIRE(States(row) == colours, 63);
    REQUIRE(saved->Row(static_cast<int>(r)) == Spelled(guesses[r]), 64);
    for (std::size_t i = 0; i < colours.size(); ++i) RaiseKeyState(keys, guesses[r][i], colours[i]);
  }
  for (int c = 1; c < kPersianCharCount; ++c) {
    const auto letter = static_cast<PersianChar>(c);
    REQUIRE(page->GetState(letter) == keys[static_cast<std::size_t>(c)], 65);
    REQUIRE(page->Keyboard()->FindKey(letter)->State() == keys[static_cast<std::size_t>(c)], 66);
  }
  return 0;
}

int PressKeysWhileRowsTurn(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  if (int code = StartRound(driver)) return code;
  GamePage* page = driver.Game();
  const Word answer = Answer(*page);
  const auto wrong = driver.WrongWords(2);
  REQUIRE(wrong.size() == 2, 40);

  // On screen: erase and a letter of the answer (one that changes the row) while row 0 turns.
  REQUIRE(driver.Type(wrong[0]) && driver.Click("Keyboard/Submit"), 41);
  REQUIRE(driver.Click("Keyboard/Erase") && driver.Click(Key(Unlike(wrong[0].back(), answer))), 42);
  REQUIRE(page->IsSubmitting() && page->ActiveRow() == 0, 43);
  // The next row takes letters as soon as it is open, in the pause after the reveal.
  REQUIRE(driver.RunUntil([&] { return page->ActiveRow() == 1; }, 2.0), 44);
  REQUIRE(page->IsSubmitting(), 45);
  REQUIRE(driver.Click(Key(answer[0])) && page->Row(1)->GetChar(0) == answer[0], 46);
  REQUIRE(driver.Click("Keyboard/Erase") && page->Row(1)->GetChar(0) == PersianChar::None, 47);
  REQUIRE(driver.RunUntil([&] { return !page->IsSubmitting(); }, 3.0), 48);
  if (int code = CheckPlayedRows(driver, {wrong[0]})) return code;

  // On the physical keyboard: Backspace and the letter while row 1 turns.
  driver.TypeOnKeys(wrong[1]);
  driver.Press(Engine::KeyCode::Return);
  REQUIRE(page->IsSubmitting() && page->ActiveRow() == 1, 49);
  driver.Press(Engine::KeyCode::Backspace);
  driver.TypeOnKeys({Unlike(wrong[1].back(), answer)});
  REQUIRE(page->ActiveRow() == 1, 50);
  REQUIRE(driver.RunUntil([&] { return page->ActiveRow() == 2; }, 2.0), 51);
  driver.TypeOnKeys({answer[0]});
  REQUIRE(page->IsSubmitting() && page->Row(2)->GetChar(0) == answer[0], 52);
  driver.Press(Engine::KeyCode::Backspace);
  REQUIRE(page->Row(2)->GetChar(0) == PersianChar::None, 53);
  REQUIRE(driver.RunUntil([&] { return !page->IsSubmitting(); }, 3.0), 54);
  return CheckPlayedRows(driver, wrong);
}

int ResumeTheTurnedRows(GameDriver& driver) {
  if (int code = Resume(driver)) return code;
  return CheckPlayedRows(driver, driver.WrongWords(2));
}

TEST(RoundTimings, KeysPressedWhileARowIsRevealedNeverReachItOnEitherKeyboard) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  ASSERT_EQ(Launch(data.Path(), PressKeysWhileRowsTurn), 0);
  EXPECT_EQ(Launch(data.Path(), ResumeTheTurnedRows), 0) << "the saved rows are the guesses played";
}

// ---------------------------------------------------------------------------
// Back while a row is submitted

struct BackCase {
  bool win;         // the row submitted is the answer, else the sixth wrong row
  double escapeAt;  // seconds after the submit
};

// Back at escapeAt, and Yes to a question if one comes up within 0.35 s; then
// the round runs to its end: the offer of one more row (answered No) or the
// result page, over which no dialog may ever open.
int BackDuringSubmit(GameDriver& driver, const BackCase& c) {
  if (int code = StartRound(driver)) return code;
  GamePage* page = driver.Game();
  const Word answer = Answer(*page);
  const auto wrong = driver.WrongWords(6);
  REQUIRE(wrong.size() == 6, 70);
  if (!c.win) {
    for (int i = 0; i < 5; ++i) REQUIRE(driver.Guess(wrong[static_cast<std::size_t>(i)]), 71);
  }
  REQUIRE(driver.Type(c.win ? answer : wrong[5]) && driver.Click("Keyboard/Submit"), 72);
  driver.Run(c.escapeAt - 0.1);
  driver.Press(Engine::KeyCode::Escape);
  driver.Run(0.15);
  if (driver.TopDialog() != nullptr && driver.Game() != nullptr) REQUIRE(driver.Click("AskDialog/Card/Yes"), 73);
  bool offered = false;
  for (int frame = 0; frame < 240; ++frame) {
    driver.Run(driver.FrameTime());
    const std::string top = driver.TopName();
    REQUIRE(top.rfind("ResultPage+", 0) != 0, 74);
    if (!c.win && !offered && top == "GamePage+AskDialog" && !page->IsSubmitting()) {
      offered = true;
      driver.Run(0.3);
      REQUIRE(driver.Click("AskDialog/Card/No"), 75);
    }
  }
  REQUIRE(driver.AtRest("ResultPage"), 76);
  return LeaveResultPage(driver);
}

int BackDuringSubmits(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  const BackCase cases[] = {{true, 0.55}, {true, 1.2}, {false, 0.55}, {false, 1.2}};
  int rounds = 0;
  for (const BackCase& c : cases) {
    if (int code = BackDuringSubmit(driver, c)) return code;
    ++rounds;
    REQUIRE(Wins() + Losses() == rounds, 77);
  }
  REQUIRE(Wins() == 2 && Losses() == 2, 78);
  // Two wins on the first row, each paid once; the bought rows were refused.
  REQUIRE(GemCount() == 100 + 2 * ResultPage::ComputeReward(10, 0, 6), 79);
  return 0;
}

TEST(RoundTimings, BackPressedWhileARowIsSubmittedEndsTheRoundExactlyOnce) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  EXPECT_EQ(Launch(data.Path(), BackDuringSubmits), 0);
}

// ---------------------------------------------------------------------------
// Hints beside a submit

int HintBesideSubmit(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  if (int code = StartRound(driver)) return code;
  GamePage* page = driver.Game();
  const auto wrong = driver.WrongWords(6);
  REQUIRE(wrong.size() == 6, 80);

  for (int i = 0; i < 5; ++i) REQUIRE(driver.Guess(wrong[static_cast<std::size_t>(i)]), 84);
  REQUIRE(page->ActiveRow() == 5, 85);

  // The sixth row typed, the last row taken back, and Return at once: the
  // submit waits for the hint, which then takes back the fifth row.
  const long gems = GemCount();
  REQUIRE(driver.Type(wrong[5]) && driver.Click("HintButton"), 86);
  driver.Run(0.6);
  REQUIRE(driver.Click("HintPanel/Sheet/HintHINT_Undo"), 87);
  driver.Press(Engine::KeyCode::Return);
  REQUIRE(driver.RunUntil([&] { return driver.Find("HintPanel") == nullptr; }, 3.0), 88);
  driver.Run(2.0);
  REQUIRE(!page->IsSubmitting() && page->ActiveRow() == 4, 89);
  REQUIRE(GemCount() == gems - Cost(HintType::NewTry), 90);
  REQUIRE(Letters(*page->Row(4)) == wrong[5] && page->Row(5)->GetString() == std::string(wrong[5].size(), ' '), 91);

  // The typed guess is played in the row taken back, and the round goes on;
  // the hint button does nothing while that row is submitted.
  REQUIRE(driver.Click("Keyboard/Submit") && driver.Click("HintButton"), 92);
  driver.Run(0.6);
  REQUIRE(driver.Find("HintPanel") == nullptr, 82);
  REQUIRE(driver.RunUntil([&] { return !page->IsSubmitting(); }, 3.0), 93);
  REQUIRE(page->ActiveRow() == 5, 94);
  const std::shared_ptr<GameState> saved = Stored();
  REQUIRE(saved != nullptr, 95);
  for (int r = 0; r < 4; ++r) REQUIRE(saved->Row(r) == Spelled(wrong[static_cast<std::size_t>(r)]), 96);
  REQUIRE(saved->Row(4) == Spelled(wrong[5]) && saved->Row(5).empty(), 97);
  REQUIRE(driver.Guess(wrong[4]), 98);
  REQUIRE(driver.RunUntil([&] { return driver.TopName() == "GamePage+AskDialog"; }, 3.0), 99);
  return 0;
}

TEST(RoundTimings, AHintBoughtAsARowIsSubmittedNeitherFreezesNorUndoesTheRound) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  EXPECT_EQ(Launch(data.Path(), HintBesideSubmit), 0);
}

// ---------------------------------------------------------------------------
// The end of the word queue

// Forfeit through the back key and the question's Yes, then out of the result page.
int Forfeit(GameDriver& driver) {
  driver.Press(Engine::KeyCode::Escape);
  REQUIRE(driver.RunUntil([&] { return driver.TopDialog() != nullptr; }, 2.0), 13);
  driver.Run(0.3);
  REQUIRE(driver.Click("AskDialog/Card/Yes"), 14);
  return LeaveResultPage(driver);
}

int PlayPastTheQueue(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  GameDatabase* db = GameDatabase::Instance();
  REQUIRE(db != nullptr, 100);
  int length = 0;
  while (db->GetWord(length) != nullptr) ++length;
  REQUIRE(length > 500, 101);
  // The round before the queue's last one was the last played.
  db->SetWordIndex(length - 2);
  std::vector<std::string> answers;
  for (int round = 0; round < 3; ++round) {
    if (int code = StartRound(driver)) return code;
    const int position = db->WordIndex();
    REQUIRE(position == (round == 0 ? length - 1 : round - 1), 102);
    const WordSetData::WordPtr word = db->GetWord(position);
    REQUIRE(word != nullptr && word->Text() == driver.Game()->State()->Answer(), 103);
    answers.push_back(word->Text().value_or(std::string()));
    if (int code = Forfeit(driver)) return code;
  }
  REQUIRE(std::set<std::string>(answers.begin(), answers.end()).size() == answers.size(), 104);
  return 0;
}

TEST(WordQueueEnd, TheRoundAfterTheLastWordPlaysTheFirstWordOfANewQueue) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  EXPECT_EQ(Launch(data.Path(), PlayPastTheQueue), 0);
}

// ---------------------------------------------------------------------------
// Purchases over a restart

int Grey(const GamePage& page) {
  int n = 0;
  for (int c = 1; c < kPersianCharCount; ++c) n += page.GetState(static_cast<PersianChar>(c)) == KeyState::NotExist;
  return n;
}

// Letters of the alphabet the word does not hold.
int Absent(const Word& word) {
  const std::set<PersianChar> distinct(word.begin(), word.end());
  return kPersianCharCount - 1 - static_cast<int>(distinct.size());
}

int Buy(GameDriver& driver, const std::string& item) {
  REQUIRE(driver.Click("HintButton"), 110);
  driver.Run(0.6);
  REQUIRE(driver.Click("HintPanel/Sheet/" + item), 111);
  REQUIRE(driver.RunUntil([&] { return driver.Find("HintPanel") == nullptr; }, 3.0), 112);
  return 0;
}

int BuyLettersAndDie(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  if (int code = StartRound(driver)) return code;
  if (int code = Buy(driver, "HintHINT_KeyboardFilter")) return code;
  REQUIRE(Grey(*driver.Game()) == Absent(Answer(*driver.Game())), 113);
  GameTesting::Kill(0);
}

int KeepLettersBuyUndoAndDie(GameDriver& driver) {
  if (int code = Resume(driver)) return code;
  GamePage* page = driver.Game();
  REQUIRE(Grey(*page) == Absent(Answer(*page)), 120);
  REQUIRE(GemCount() == 100 - Cost(HintType::RemoveLetters), 121);
  const auto wrong = driver.WrongWords(6);
  REQUIRE(wrong.size() == 6, 122);
  for (int i = 0; i < 5; ++i) REQUIRE(driver.Guess(wrong[static_cast<std::size_t>(i)]), 123);
  if (int code = Buy(driver, "HintHINT_Undo")) return code;
  REQUIRE(page->ActiveRow() == 4, 124);
  GameTesting::Kill(0);
}

int KeepUndoBuyRowAndDie(GameDriver& driver) {
  if (int code = Resume(driver)) return code;
  GamePage* page = driver.Game();
  REQUIRE(page->ActiveRow() == 4 && page->Row(4)->GetString() == std::string(page->WordLength(), ' '), 130);
  REQUIRE(GemCount() == 100 - Cost(HintType::RemoveLetters) - Cost(HintType::NewTry), 131);
  const auto wrong = driver.WrongWords(6);
  REQUIRE(driver.Guess(wrong[4]) && driver.Guess(wrong[5]), 132);
  REQUIRE(driver.RunUntil([&] { return driver.TopName() == "GamePage+AskDialog"; }, 3.0), 133);
  driver.Run(0.3);
  REQUIRE(driver.Click("AskDialog/Card/Yes"), 134);
  REQUIRE(driver.RunUntil([&] { return driver.TopDialog() == nullptr && page->ActiveRow() == 5; }, 2.0), 135);
  GameTesting::Kill(0);
}

std::string TimeFile(const GameDriver&) { return Engine::Application::persistentDataPath() + "/played-seconds"; }

int KeepRowLoseFocusAndQuit(GameDriver& driver) {
  if (int code = Resume(driver)) return code;
  GamePage* page = driver.Game();
  const auto wrong = driver.WrongWords(6);
  // The bought row is the last one, empty; the five above it are the later guesses.
  REQUIRE(page->ActiveRow() == 5 && page->Row(5)->GetString() == std::string(page->WordLength(), ' '), 140);
  for (int r = 0; r < 5; ++r) REQUIRE(Letters(*page->Row(r)) == wrong[static_cast<std::size_t>(r) + 1], 141);
  REQUIRE(GemCount() == 100 - Cost(HintType::RemoveLetters) - Cost(HintType::NewTry) - RetryCost(), 142);
  // Losing focus writes the round's time.
  const float resumed = page->State()->Time();
  driver.Run(6.0);
  Engine::Application::NotifyFocus(false);
  driver.Run(driver.FrameTime());
  REQUIRE(Stored() != nullptr && Stored()->Time() >= resumed + 5.9f, 143);
  Engine::Application::NotifyFocus(true);
  driver.Run(3.0);
  std::ofstream(TimeFile(driver)) << page->Chronometer->ElapsedTime();
  return 0;  // quits
}

int ResumeAfterQuit(GameDriver& driver) {
  if (int code = Resume(driver)) return code;
  float quitAt = 0;
  std::ifstream(TimeFile(driver)) >> quitAt;
  REQUIRE(quitAt > 9.0f && driver.Game()->State()->Time() >= quitAt - 0.05f, 150);
  REQUIRE(driver.Game()->ActiveRow() == 5, 151);
  return 0;
}

TEST(Purchases, HintsAndTheBoughtRowSurviveAKillAndTheRoundIsSavedOnFocusLossAndQuit) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  ASSERT_EQ(Launch(data.Path(), BuyLettersAndDie), 0) << "letters removed";
  ASSERT_EQ(Launch(data.Path(), KeepLettersBuyUndoAndDie), 0) << "the last row taken back";
  ASSERT_EQ(Launch(data.Path(), KeepUndoBuyRowAndDie), 0) << "one more row bought";
  ASSERT_EQ(Launch(data.Path(), KeepRowLoseFocusAndQuit), 0) << "focus lost, then quit";
  EXPECT_EQ(Launch(data.Path(), ResumeAfterQuit), 0) << "the next launch";
}

// ---------------------------------------------------------------------------
// A damaged saved round

int StartOverADamagedRound(GameDriver& driver) {
  Engine::Testing::LogCapture logs;
  if (int code = ReachStartPage(driver)) return code;
  REQUIRE(driver.AtRest("StartPage"), 180);
  if (int code = StartRound(driver)) return code;
  int reported = 0;
  for (const auto& entry : logs.entries()) reported += entry.message.find("The saved round does not read") != std::string::npos;
  REQUIRE(reported == 1, 181);
  const std::string answer = driver.Game()->State()->Answer();
  REQUIRE(driver.RunUntil([&] { return Stored() != nullptr && Stored()->Answer() == answer; }, 3.0), 182);
  return 0;
}

TEST(SavedRound, ADamagedSavedRoundIsReportedOnceAndANewRoundTakesItsPlace) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  ASSERT_TRUE(Engine::Prefs::Open(data.Path() + "/prefs.db"));
  ASSERT_TRUE(Engine::Prefs::SetString(Prefs::_SAVESTATE_KEY, "<GameState><Answer>"));
  Engine::Prefs::Close();
  EXPECT_EQ(Launch(data.Path(), StartOverADamagedRound), 0);
}

// ---------------------------------------------------------------------------
// A new player's round, given up on the sixth row

// Wrong words that never hold the answer's first letter where the answer has it.
// That letter's key never turns right, so the show-letter hint is still sold
// after any number of them. Without this the drawn word decides: once every
// letter of a word with a repeated letter has been placed somewhere, the hint
// is not sold although a place of the repeated letter is still unknown.
std::vector<Word> WrongWordsHidingTheFirstLetter(const GameDriver& driver, const Word& answer, std::size_t count) {
  std::vector<Word> picked;
  if (answer.empty()) return picked;
  for (const Word& word : driver.WrongWords(static_cast<std::size_t>(GameDatabase::MAXWORDINGROUP))) {
    bool places = false;
    for (std::size_t i = 0; i < answer.size() && i < word.size(); ++i) {
      places = places || (answer[i] == answer[0] && word[i] == answer[0]);
    }
    if (!places) picked.push_back(word);
    if (picked.size() == count) break;
  }
  return picked;
}

int GiveUpOnTheSixthRowAndDie(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  if (int code = StartRound(driver)) return code;
  GamePage* page = driver.Game();
  const auto wrong = WrongWordsHidingTheFirstLetter(driver, Answer(*page), 6);
  REQUIRE(wrong.size() == 6, 160);
  for (int i = 0; i < 5; ++i) REQUIRE(driver.Guess(wrong[static_cast<std::size_t>(i)]), 161);
  REQUIRE(page->IsHintAvailable(HintType::ShowLetter), 174);
  driver.Screenshot("five-rows");
  REQUIRE(driver.Click("HintButton"), 162);
  driver.Run(0.6);
  Engine::SceneObject* cells = driver.Find("HintPanel/Sheet/HintHINT_ShowLetter/Cells");
  REQUIRE(cells != nullptr && cells->ChildCount() > 0, 163);
  Engine::SceneObject* cell = nullptr;
  for (int i = 0; i < page->WordLength() && cell == nullptr; ++i) {
    if (page->GetResultState(i) != KeyState::ExistAndCorrect) cell = cells->GetChild(i);
  }
  REQUIRE(driver.Click(cell), 164);
  REQUIRE(driver.RunUntil([&] { return driver.Find("HintPanel") == nullptr; }, 3.0), 165);
  REQUIRE(driver.Type(wrong[5]), 166);
  driver.Screenshot("sixth-row");
  driver.Press(Engine::KeyCode::Escape);
  REQUIRE(driver.RunUntil([&] { return driver.TopDialog() != nullptr; }, 2.0), 167);
  driver.Run(0.3);
  driver.Screenshot("forfeit");
  REQUIRE(driver.Click("AskDialog/Card/Yes"), 168);
  // Killed as soon as the loss is recorded, while the result page comes in.
  REQUIRE(driver.RunUntil([&] { return Losses() == 1; }, 2.0) && Wins() == 0, 169);
  GameTesting::Kill(0);
}

int FindOneLoss(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  driver.Run(1.0);
  REQUIRE(driver.AtRest("StartPage") && ::SaveGame::LastState() == nullptr, 170);
  REQUIRE(Losses() == 1 && Wins() == 0, 171);
  REQUIRE(GameDatabase::Instance()->GameLevel() == 1, 172);
  REQUIRE(GemCount() == 100 - Cost(HintType::ShowLetter), 173);
  return 0;
}

TEST(NewPlayer, FiveGuessesAHintAndAForfeitOnTheSixthRowAreOneLossForGood) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  ASSERT_EQ(Launch(data.Path(), GiveUpOnTheSixthRowAndDie), 0);
  EXPECT_EQ(Launch(data.Path(), FindOneLoss), 0);
}

}  // namespace
