// Test support for the round controller: the game page over a menu with the
// result page and the question dialog, its rows and keyboard built from small
// templates, dictionaries of a few words (the queue's first word is م ه ن د س),
// and helpers that type, submit and save rounds.
#pragma once

#include "game/round/GamePage.h"

#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/ResultPage.h"
#include "game/round/CharRow.h"
#include "game/round/Keyboard.h"
#include "game/startup/GlobalSettings.h"
#include "game/testing/GameTestSupport.h"
#include "game/words/WordDictionary.h"
#include "game/words/WordRecords.h"
#include "io/SaveUtil.h"
#include "text/Persian.h"
#include "ui/animation/UIAnimations.h"
#include "ui/animation/ImageFillTimer.h"
#include "ui/layout/FitLayoutGroups.h"
#include "ui/pages/MenuManager.h"
#include "ui/pages/TimeTexts.h"

namespace GameTesting::Round {

using PC = PersianChar;
using Word = std::vector<PersianChar>;
using Tarvo::Framework::CurrencyType;
using Tarvo::Framework::Localization;
using Tarvo::Framework::GUI::DialogResult;
using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;

// The queue's word before the first round: م ه ن د س.
inline const Word kTarget = {PC::Meem, PC::Heh, PC::Noon, PC::Dal, PC::Seen};
inline const Word kNone = {PC::Beh, PC::Peh, PC::Teh, PC::Jeem, PC::Cheh};    // nothing in common
// Against م ه ن د س: Meem matches in place (c), Alef is absent (n), Dal stands third but belongs
// fourth (e), Reh is absent (n) and Seen matches in place (c).
inline const Word kSome = {PC::Meem, PC::Alef, PC::Dal, PC::Reh, PC::Seen};   // c n e n c
inline const Word kLate = {PC::Beh, PC::Peh, PC::Teh, PC::Dal, PC::Cheh};     // Dal in its place
// SetUp leaves this word out of the five-letter dictionary; adding it there would defeat the tests
// that need a rejected guess.
inline const Word kUnknown = {PC::Beh, PC::Beh, PC::Beh, PC::Beh, PC::Beh};  // not in the dictionary
// A six-letter answer and guesses: م ه ن د س ی.
inline const Word kSix = {PC::Meem, PC::Heh, PC::Noon, PC::Dal, PC::Seen, PC::Yeh};
// Shares just its last letter, Yeh, with kSix, and in the same place. The first five letters are
// those of kNone.
inline const Word kSixLast = {PC::Beh, PC::Peh, PC::Teh, PC::Jeem, PC::Cheh, PC::Yeh};

// Joins the forms the keyboard itself gives for the letters. Dictionary stores its words in this
// spelling, so a text to be compared with a dictionary word should be built here and not with
// Plain.
inline std::string Spell(const Word& w) {
  std::string s;
  for (PersianChar c : w) s += Keyboard::IsolatedForm(c);
  return s;
}

// Spells with ordinary letter code points instead of the keyboard's isolated forms. The numeric
// value of the PersianChar is the index into the table, so the table must keep the order of the
// enum; valid values are 0 to 32, and value 0 adds nothing.
inline std::string Plain(const Word& w) {
  static const char* const kLetters[] = {"", "\u0627", "\u0628", "\u067E", "\u062A", "\u062B", "\u062C", "\u0686",
                                         "\u062D", "\u062E", "\u062F", "\u0630", "\u0631", "\u0632", "\u0698", "\u0633",
                                         "\u0634", "\u0635", "\u0636", "\u0637", "\u0638", "\u0639", "\u063A", "\u0641",
                                         "\u0642", "\u06A9", "\u06AF", "\u0644", "\u0645", "\u0646", "\u0648", "\u0647",
                                         "\u06CC"};
  std::string s;
  for (PersianChar c : w) s += kLetters[static_cast<int>(c)];
  return s;
}

// Turns a row's states into a short string, one character for each block, so a whole row can be
// compared at once. kSome against kTarget gives "cnenc"; a block in none of the three judged
// states gives a dot.
inline std::string States(const CharRow& row) {
  std::string s;
  for (int i = 0; i < row.Count(); ++i) {
    const KeyState k = row.GetState(i);
    s += k == KeyState::ExistAndCorrect ? 'c' : k == KeyState::Exist ? 'e' : k == KeyState::NotExist ? 'n' : '.';
  }
  return s;
}

// Fills the dictionary passed in and returns the same pointer, so the caller picks the concrete
// class, such as WordDictionary5 or WordDictionary6. The words go in as serialized binary data, in
// the order given. Their lengths are not checked here, so they must fit the class chosen.
inline std::shared_ptr<WordDictionary> Dictionary(std::shared_ptr<WordDictionary> d, const std::vector<Word>& words) {
  WordDictionaryData data;
  std::vector<std::string> spelled;
  for (const Word& w : words) spelled.push_back(Spell(w));
  data.SetWords(std::move(spelled));
  d->_Data = Tarvo::Framework::IO::SaveUtil::SaveToBinaryContent(data);
  d->_Source = {'t'};
  return d;
}

// Creates the object already attached to its parent and with a RectTransform, which the callers
// therefore must not add again. The returned reference is good as long as the object exists.
inline Engine::SceneObject& Child(const std::string& name, Engine::SceneObject& parent) {
  auto object = Engine::SceneObject::Create(name, &parent);
  object->AddComponent<Engine::UI::RectTransform>();
  return *object;
}

// Builds both the "Row" and the "ResultRow" template, so a change here alters the guess rows and
// the result row alike. The error sign starts hidden. BlockPrefab is a template name, so it has to
// match the name under which SetUp registers the block.
inline void RowTemplate(Engine::SceneObject& root) {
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

// Fixture for tests of a running round. SetUp prepares the assets, dictionaries, templates and
// save game, but no page; a test then calls Open, or stores a round with SaveRound first and opens
// the page afterwards so that the page can find it. After that, Type, Play and Run drive the page.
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
    // The key must be set before the save game is launched and used, because with an empty key
    // nothing is written.
    UseSaveKey("k");
    LaunchSaveGame();
  }

  void Build() {
    menuObject = Engine::SceneObject::Create("Menu");
    // The menu stays inactive while its pages are added and their fields assigned, so nothing
    // under it becomes active half wired. It is switched on at the end of Build.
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
    // Without delays the dialog comes and goes at once, so tests need not add transition time to
    // their waits. The game page gets the same below.
    ask->InDelay = ask->OutDelay = 0.0f;
    ask->BackResult = DialogResult::Cancel;
    ask->Price = &Child("Price", askObject);
    ask->SaveAndQuit = &Child("SaveAndQuit", askObject);
    title = &Child("Title", askObject).AddComponent<Engine::UI::Text>();
    subMessage = &Child("SubMessage", askObject).AddComponent<Engine::UI::Text>();
    // Links the dialog's element types to the two texts, which is how a test can read through
    // title and subMessage what the dialog asks.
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
    // Makes one key for each value from 0 to kPersianCharCount - 1. Key and Type rely on this,
    // since they look up keys by character.
    for (int c = 0; c < kPersianCharCount; ++c) {
      Engine::SceneObject& key = Child("Key" + std::to_string(c), keys);
      key.AddComponent<KeyboardKey>().Char = static_cast<PersianChar>(c);
    }
    // The game, result and ask objects start hidden and appear when the menu shows them; the home
    // page is left active as the first page.
    pageObject.SetActive(false);
    menuObject->SetActive(true);
    menu->Show(start);
    Step();
  }

  // Opens the game page and plays its start-up through.
  void Open() {
    // Builds a fresh menu on each call, so a test calls it once. A saved round or changed gems
    // must be in place before it.
    Build();
    menu->Show(page);
    // 3.6 seconds are 216 frames at the default rate. The assertion below ends just this helper
    // when it fails; the test that called it goes on.
    Run(3.6);
    ASSERT_EQ(menu->TopPage(), page);
  }
  // Steps whole frames until the time is covered: Run(0.5, 0.25) takes two steps and Run(0.3,
  // 0.25) also two. The small tolerance stops rounding errors in the summed time from adding a
  // frame. Zero seconds take no step, and the frame must be above zero or the loop would not end.
  void Run(double seconds, double frame = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
  }
  // Clicks the letters through the page's keyboard without submitting, so a test can look at a
  // half-typed or complete row first. The page must have been built.
  void Type(const Word& w) {
    for (PersianChar c : w) page->Keyboard()->Click(c);
  }
  // Types and submits a guess and waits until the next one is taken.
  void Play(const Word& w) {
    Type(w);
    page->Submit();
    // 1.7 seconds are 102 frames, the wait for the row to be judged. A shorter wait would let the
    // next guess arrive too early.
    Run(1.7);
  }
  std::uint32_t Gems() { return GameDatabase::Instance()->GetCurrencyCount(CurrencyType::Gem); }
  // Reads the stored entry and not the page's own state, so it shows what a restart would find;
  // null when no round is saved or the text does not read.
  std::shared_ptr<GameState> Saved() { return ::SaveGame::LastState(); }
  KeyboardKey& Key(PersianChar c) { return *page->Keyboard()->FindKey(c); }
  // Stores a round as if an earlier session had left it. The values go in as given, with no check
  // that rows, result and keys fit the answer, so a test can also store an inconsistent round. An
  // empty optional stands for a row without text.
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

  // Build fills these. The raw pointers refer to components below menuObject, so they are null
  // before Build and must not be used once that object is destroyed.
  Engine::Ref<Engine::SceneObject> menuObject;
  Tarvo::Framework::UI::MenuManager* menu = nullptr;
  Tarvo::Framework::UI::MenuPage* start = nullptr;
  ResultPage* result = nullptr;
  AskDialog* ask = nullptr;
  Engine::UI::Text* title = nullptr;
  Engine::UI::Text* subMessage = nullptr;
  GamePage* page = nullptr;
};

}  // namespace GameTesting::Round
