#include "game/GamePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Localization.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CharRow.h"
#include "game/GameTestSupport.h"
#include "game/GlobalSettings.h"
#include "game/Keyboard.h"
#include "game/ResultPage.h"
#include "game/WordDictionary.h"
#include "game/WordRecords.h"
#include "io/SaveUtil.h"
#include "text/Persian.h"
#include "ui/FitLayoutGroups.h"
#include "ui/MenuManager.h"
#include "ui/TimeTexts.h"
#include "ui/UIAnimations.h"
#include "ui/ValueDisplays.h"

namespace {

using PC = PersianChar;
using Word = std::vector<PersianChar>;
using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Localization;
using Tarvo::Framework::GUI::DialogResult;
using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;

// The queue's word before the first round: م ه ن د س.
const Word kTarget = {PC::Meem, PC::Heh, PC::Noon, PC::Dal, PC::Seen};
const Word kNone = {PC::Beh, PC::Peh, PC::Teh, PC::Jeem, PC::Cheh};    // nothing in common
const Word kSome = {PC::Meem, PC::Alef, PC::Dal, PC::Reh, PC::Seen};   // c n e n c
const Word kLate = {PC::Beh, PC::Peh, PC::Teh, PC::Dal, PC::Cheh};     // Dal in its place
const Word kUnknown = {PC::Beh, PC::Beh, PC::Beh, PC::Beh, PC::Beh};  // not in the dictionary
// A six-letter answer and guesses: م ه ن د س ی.
const Word kSix = {PC::Meem, PC::Heh, PC::Noon, PC::Dal, PC::Seen, PC::Yeh};
const Word kSixLast = {PC::Beh, PC::Peh, PC::Teh, PC::Jeem, PC::Cheh, PC::Yeh};

std::string Spell(const Word& w) {
  std::string s;
  for (PersianChar c : w) s += Keyboard::IsolatedForm(c);
  return s;
}

std::string Plain(const Word& w) {
  static const char* const kLetters[] = {"", "\u0627", "\u0628", "\u067E", "\u062A", "\u062B", "\u062C", "\u0686",
                                         "\u062D", "\u062E", "\u062F", "\u0630", "\u0631", "\u0632", "\u0698", "\u0633",
                                         "\u0634", "\u0635", "\u0636", "\u0637", "\u0638", "\u0639", "\u063A", "\u0641",
                                         "\u0642", "\u06A9", "\u06AF", "\u0644", "\u0645", "\u0646", "\u0648", "\u0647",
                                         "\u06CC"};
  std::string s;
  for (PersianChar c : w) s += kLetters[static_cast<int>(c)];
  return s;
}

std::string States(const CharRow& row) {
  std::string s;
  for (int i = 0; i < row.Count(); ++i) {
    const KeyState k = row.GetState(i);
    s += k == KeyState::ExistAndCorrect ? 'c' : k == KeyState::Exist ? 'e' : k == KeyState::NotExist ? 'n' : '.';
  }
  return s;
}

std::shared_ptr<WordDictionary> Dictionary(std::shared_ptr<WordDictionary> d, const std::vector<Word>& words) {
  WordDictionaryData data;
  std::vector<std::string> spelled;
  for (const Word& w : words) spelled.push_back(Spell(w));
  data.SetWords(std::move(spelled));
  d->_Data = Tarvo::Framework::IO::SaveUtil::SaveToBinaryContent(data);
  d->_Source = {'t'};
  return d;
}

Engine::SceneObject& Child(const std::string& name, Engine::SceneObject& parent) {
  auto object = Engine::SceneObject::Create(name, &parent);
  object->AddComponent<Engine::UI::RectTransform>();
  return *object;
}

void RowTemplate(Engine::SceneObject& root) {
  root.AddComponent<Engine::UI::RectTransform>();
  root.AddComponent<Engine::UI::Image>();
  auto& row = root.AddComponent<CharRow>();
  Engine::SceneObject& content = Child("Content", root);
  content.AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
  row.Content = &content.transform();
  row.BlockPrefab = "Block";
  Engine::SceneObject& error = Child("Error", root);
  error.SetActive(false);
  row.Error = &error;
}

class GamePageTest : public GameTesting::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
    Localization::Instance();
    Localization::SetSelectedLanguage(Localization::Language::English);
    Engine::Assets::Register<WordDictionary>("WordDictionary5",
                                             Dictionary(std::make_shared<WordDictionary5>(), {kNone, kSome, kLate, kTarget}));
    Engine::Assets::Register<WordDictionary>("WordDictionary6", Dictionary(std::make_shared<WordDictionary6>(), {kSix, kSixLast}));
    Engine::Templates::Register("Block", [](Engine::SceneObject& root) {
      root.AddComponent<Engine::UI::RectTransform>();
      auto& block = root.AddComponent<CharBlock>();
      block.Background = &root.AddComponent<Engine::UI::Image>();
    });
    Engine::Templates::Register("Row", RowTemplate);
    Engine::Templates::Register("ResultRow", RowTemplate);
    UseSaveKey("k");
    LaunchSaveGame();
  }

  void Build() {
    menuObject = Engine::SceneObject::Create("Menu");
    menuObject->SetActive(false);
    menuObject->AddComponent<Engine::UI::RectTransform>();
    menuObject->AddComponent<Engine::UI::Canvas>();
    menu = &menuObject->AddComponent<Tarvo::Framework::UI::MenuManager>();

    Engine::SceneObject& home = Child("Home", *menuObject);
    home.AddComponent<Engine::UI::CanvasGroup>();
    start = &home.AddComponent<Tarvo::Framework::UI::MenuPage>();
    start->SetMenu(menu);

    Engine::SceneObject& resultObject = Child("Result", *menuObject);
    resultObject.AddComponent<Engine::UI::CanvasGroup>();
    result = &resultObject.AddComponent<ResultPage>();
    result->SetMenu(menu);
    resultObject.SetActive(false);

    Engine::SceneObject& askObject = Child("Ask", *menuObject);
    askObject.AddComponent<Engine::UI::CanvasGroup>();
    ask = &askObject.AddComponent<AskDialog>();
    ask->SetMenu(menu);
    ask->InDelay = ask->OutDelay = 0.0f;
    ask->BackResult = DialogResult::Cancel;
    ask->Price = &Child("Price", askObject);
    ask->SaveAndQuit = &Child("SaveAndQuit", askObject);
    title = &Child("Title", askObject).AddComponent<Engine::UI::Text>();
    subMessage = &Child("SubMessage", askObject).AddComponent<Engine::UI::Text>();
    ask->Elements = {{ElementType::Title, title, nullptr}, {ElementType::SubMessage, subMessage, nullptr}};
    askObject.SetActive(false);

    Engine::SceneObject& pageObject = Child("Game", *menuObject);
    pageObject.AddComponent<Engine::UI::CanvasGroup>();
    page = &pageObject.AddComponent<GamePage>();
    page->SetMenu(menu);
    page->InDelay = page->OutDelay = 0.0f;
    page->Result = result;
    page->Ask = ask;
    page->RowPrefab = "Row";
    page->ResultRowPrefab = "ResultRow";
    page->StartUp = &Child("StartUp", pageObject);
    page->NotExistSign = &Child("NotExist", pageObject);
    page->HintPanel = &Child("Hints", pageObject);
    Engine::SceneObject& dust = Child("Dust", pageObject);
    dust.AddComponent<Engine::UI::CanvasGroup>();
    dust.AddComponent<Tarvo::Framework::UI::CanvasAlphaAnimation>();
    page->Dust = &dust;
    Engine::SceneObject& heart = Child("Heart", pageObject);
    heart.AddComponent<Engine::UI::Image>();
    page->HeartFill = &heart.AddComponent<Tarvo::Framework::UI::ImageFillTimer>();
    page->LevelName = &Child("LevelName", pageObject).AddComponent<Engine::UI::Text>();
    page->LevelNumber = &Child("LevelNumber", pageObject).AddComponent<Engine::UI::Text>();
    Engine::SceneObject& chrono = Child("Chronometer", pageObject);
    chrono.AddComponent<Engine::UI::Text>();
    page->Chronometer = &chrono.AddComponent<Tarvo::Game::UI::ChronometerText>();

    Engine::SceneObject& content = Child("Content", pageObject);
    page->PageContent = &content;
    Engine::SceneObject& rows = Child("Rows", content);
    rows.AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
    page->RowContent = &rows.transform();
    Engine::SceneObject& submit = Child("Submit", content);
    submit.AddComponent<Engine::UI::Image>();
    page->SubmitButton = &submit.AddComponent<Engine::UI::Button>();
    Engine::SceneObject& keys = Child("Keyboard", content);
    keys.AddComponent<Keyboard>();
    for (int c = 0; c < kPersianCharCount; ++c) {
      Engine::SceneObject& key = Child("Key" + std::to_string(c), keys);
      key.AddComponent<KeyboardKey>().Char = static_cast<PersianChar>(c);
    }
    pageObject.SetActive(false);
    menuObject->SetActive(true);
    menu->Show(start);
    Step();
  }

  // Opens the game page and plays its start-up through.
  void Open() {
    Build();
    menu->Show(page);
    Run(3.6);
    ASSERT_EQ(menu->TopPage(), page);
  }
  void Run(double seconds, double frame = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
  }
  void Type(const Word& w) {
    for (PersianChar c : w) page->Keyboard()->Click(c);
  }
  // Types and submits a guess and waits until the next one is taken.
  void Play(const Word& w) {
    Type(w);
    page->Submit();
    Run(1.7);
  }
  std::uint32_t Gems() { return GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem); }
  std::shared_ptr<GameState> Saved() { return ::SaveGame::LastState(); }
  KeyboardKey& Key(PersianChar c) { return *page->Keyboard()->FindKey(c); }
  void SaveRound(const std::string& answer, std::vector<std::optional<std::string>> rows, std::string resultText,
                 std::vector<KeyState> keys, float time) {
    auto state = GameState::CreateGameState();
    state->SetAnswer(answer);
    state->SetRows(std::move(rows));
    state->SetResult(std::move(resultText));
    state->SetKeys(std::move(keys));
    state->SetTime(time);
    ::SaveGame::SetLastState(state);
  }

  Engine::Ref<Engine::SceneObject> menuObject;
  Tarvo::Framework::UI::MenuManager* menu = nullptr;
  Tarvo::Framework::UI::MenuPage* start = nullptr;
  ResultPage* result = nullptr;
  AskDialog* ask = nullptr;
  Engine::UI::Text* title = nullptr;
  Engine::UI::Text* subMessage = nullptr;
  GamePage* page = nullptr;
};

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
  Run(1.0);
  EXPECT_EQ(page->ActiveRow(), 0);
  EXPECT_TRUE(page->Keyboard()->IsFull());
  EXPECT_EQ(page->Row(0)->GetString(), Spell(kUnknown));
  EXPECT_EQ(States(*page->Row(0)), ".....");
  EXPECT_EQ(page->GetState(PC::Beh), KeyState::Normal);
  EXPECT_EQ(Gems(), 100u);
  EXPECT_EQ(Saved()->Row(0), "");
}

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
  Play(kNone);
  EXPECT_EQ(menu->TopDialog(), nullptr) << "one extra row per round";
  ASSERT_TRUE(result->LastOutcome());
  EXPECT_EQ(result->LastOutcome()->RowIndex, 5);
}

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
  EXPECT_NEAR(Saved()->Time(), 42.5f, 0.02f) << "the clock goes on from the saved time";
  EXPECT_GT(page->Chronometer->ElapsedTime(), 42.5f);
  EXPECT_EQ(Saved()->Row(2), Spell(kLate)) << "saved again as it stands";
}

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

TEST(GamePageDictionary, WordsAreLookedUpByTheirLength) {
  EXPECT_FALSE(GamePage::Exist(""));
  EXPECT_FALSE(GamePage::Exist("abc"));
  EXPECT_FALSE(GamePage::Exist("abcdefg"));
}

}  // namespace
