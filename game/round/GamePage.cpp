/*
 * Runs a round from its opening animation to the result page. Show starts StartUpCoroutine, which
 * loads or creates the state, builds the board, replays saved rows and then opens the keyboard.
 * Typing is mirrored into the active row; Submit checks the word, reveals the row, raises the key
 * states, saves, and then goes on, offers an extra try or ends in Finish. Since these steps are
 * spread over waits and dialogs, _Ready, _IsSubmiting, _Finished and _Forfit decide which actions
 * are allowed in between.
 */
#include "game/round/GamePage.h"

#include <cmath>
#include <string>

#include "base/helpers/Utility.h"
#include "core/audio/SoundManager.h"
#include "core/localization/Format.h"
#include "core/localization/Localization.h"
#include "core/localization/StringFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pages/ResultPage.h"
#include "game/pages/Texts.h"
#include "game/round/CharRow.h"
#include "game/round/Keyboard.h"
#include "game/startup/GameSaver.h"
#include "game/startup/GlobalSettings.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"
#include "game/words/WordDictionary.h"
#include "savegame/Price.h"
#include "text/Persian.h"
#include "text/Utf.h"
#include "ui/animation/UIAnimations.h"
#include "ui/animation/ImageFillTimer.h"
#include "ui/layout/FitLayoutGroups.h"
#include "ui/pages/MenuManager.h"
#include "ui/pages/MainMenu.h"
#include "ui/pages/TimeTexts.h"

using Tarvo::Framework::Format;
using Tarvo::Framework::Localization;
using Tarvo::Framework::GUI::DialogResult;
using Element = Tarvo::Framework::UI::Dialog::ElementData;
using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;

namespace {

void SetActive(Engine::Component* component, bool active) {
  if (component != nullptr) component->gameObject().SetActive(active);
}

// Characters as a UTF-16 string counts them.
int CharCount(std::string_view text) { return static_cast<int>(Tarvo::Framework::Text::Utf::ToUtf16(text).size()); }

}  // namespace

// ---------------------------------------------------------------------------
// Page hooks

void GamePage::Awake() {
  UIPage::Awake();
  if (Engine::SceneObject* dust = Dust.Get()) _StartUpCanvas = dust->GetComponent<Tarvo::Framework::UI::CanvasAlphaAnimation>();
  _Keyboard = GetComponentInChildren<::Keyboard>(true);
  if (::Keyboard* keyboard = _Keyboard.Get()) keyboard->Change().Add(this, &GamePage::OnKeyboardChange);
}

void GamePage::OnDestroy() {
  if (::Keyboard* keyboard = _Keyboard.Get()) keyboard->Change().Remove(this, &GamePage::OnKeyboardChange);
  UIPage::OnDestroy();
}

void GamePage::OnKeyboardChange() {
  // On a full board _ActiveRow equals _RowCount, so there is no row left to mirror the typing.
  if (_ActiveRow >= _RowCount) return;
  if (CharRow* row = Row(_ActiveRow); row != nullptr && _Keyboard) row->UpdateFromKeyboard(*_Keyboard);
  UpdateSubmitButton();
}

void GamePage::Show(bool wasInStack) {
  UIPage::Show(wasInStack);
  // Coming back from under another page continues the round in progress; only a fresh show starts
  // one.
  if (wasInStack) return;
  Hideable = true;
  StartRoutine(StartUpCoroutine());
}

void GamePage::Hide(bool pushToStack, bool byDialog) {
  UIPage::Hide(pushToStack, byDialog);
  // Covered by another page (the store, say), the round may not come back before the app closes.
  if (pushToStack) SaveState();
  // The sign and the hint panel stay as they are when the page is merely covered and are cleared
  // when it really closes.
  if (pushToStack || byDialog) return;
  SetObjectActive(NotExistSign, false);
  SetObjectActive(HintPanel, false);
}

bool GamePage::AllowBack() {
  if (!UIPage::AllowBack()) return false;
  // _Forfit is set once the outcome is settled, by a win, a forfeit or the end of the tries, so
  // the page may leave without a question.
  if (_Forfit) {
    if (auto* chronometer = Chronometer.Get()) chronometer->SetEnabled(false);
    return true;
  }
  // A running submit decides the round itself within a second and a half: a
  // forfeit beside it would finish the round a second time.
  if (_IsSubmiting || _Finished) return false;
  // Leaving a running round is refused for now; the answer to the dialog closes the page later
  // through Finish.
  Forfit();
  return false;
}

void GamePage::OnApplicationPause(bool paused) {
  // A mobile system may end an app in the background without a quit callback, so the round is
  // written as soon as it pauses.
  if (paused) SaveState();
}

void GamePage::OnApplicationFocus(bool focused) {
  if (!focused) SaveState();
}

void GamePage::OnApplicationQuit() { SaveState(); }

// ---------------------------------------------------------------------------
// Start of a round

void GamePage::LoadGame() {
  _State = SaveGame::LastState();
  // A saved round without a word cannot be played: it reads as no saved round.
  if (_State && Keyboard::ConvertText(_State->Answer()).empty()) _State.reset();
  if (!_State) {
    _State = GameState::CreateGameState();
    _State->SetRows(GameState::Rows(static_cast<std::size_t>(_RowCount)));
    if (GameDatabase* db = GameDatabase::Instance()) {
      const WordSetData::WordPtr word = db->Word();
      _State->SetAnswer(word->Text().value_or(std::string()));
      _State->SetSourceAnswer(word->Source().value_or(std::string()));
    } else {
      _State->SetAnswer(GameDatabase::FallbackWord);
    }
  }
  // The return value is of no interest here: the call reaches the dictionary for this word length
  // before the first guess needs it.
  Exist(_State->Answer());
  // The source answer is what Finish hands to the result page, so a state without one falls back
  // to the plain answer.
  if (_State->SourceAnswer().empty()) _State->SetSourceAnswer(_State->Answer());
}

// Needs LoadGame to have run, because the word and its length come from _State. Clearing _Ready
// keeps SaveState from writing while the board is still blank.
void GamePage::Initialize() {
  _OneMoreTry = false;
  _Forfit = false;
  _HintIndex = -1;
  _Ready = false;
  _ClockSet = false;
  _Finished = false;
  _IsSubmiting = false;
  SetObjectActive(HintPanel, false);
  SetObjectActive(NotExistSign, false);
  _KeyStates.fill(KeyState::Normal);
  _Target = Keyboard::ConvertText(_State ? _State->Answer() : std::string());
  // The length is counted in converted letters and not in bytes: a five-letter Persian word takes
  // ten bytes in UTF-8.
  _WordLength = static_cast<int>(_Target.size());
  if (::Keyboard* keyboard = _Keyboard.Get()) keyboard->SetInputLength(_WordLength);
  // Letters wait for the saved rows: typed before them they would land in the first row.
  SetInputOpen(false);

  _Rows.clear();
  _ResultRow.Reset();
  Engine::Transform* content = RowContent.Get();
  if (content != nullptr) {
    Tarvo::Framework::Utility::DestroyChildren(content->gameObject());
    if (!_Grid) _Grid = content->GetComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
    // One grid row more than the guesses, for the result row below them.
    if (auto* grid = _Grid.Get()) grid->Rows = _RowCount + 1;
  }
  const auto makeRow = [&](const std::string& prefab) -> CharRow* {
    if (content == nullptr) return nullptr;
    Engine::SceneObject* object = Engine::Templates::Instantiate(prefab, &content->gameObject()).Get();
    CharRow* row = object != nullptr ? object->GetComponent<CharRow>() : nullptr;
    if (row != nullptr) row->SetCount(_WordLength);
    return row;
  };
  for (int i = 0; i < _RowCount; ++i) {
    CharRow* row = makeRow(RowPrefab);
    // A row that could not be made keeps its place as an empty reference, so indices in _Rows
    // still match those of the saved rows.
    _Rows.emplace_back(row);
    if (row == nullptr) continue;
    if (Engine::UI::Image* background = row->Background()) background->SetColor(i % 2 == 0 ? EvenRowColor : OddRowColor);
  }
  _ActiveRow = 0;
  // Made after the guess rows, so it is the last child and takes the bottom line of the grid.
  _ResultRow = makeRow(ResultRowPrefab);

  UpdateKeyboard();
  if (CharRow* row = Row(_ActiveRow); row != nullptr && _Keyboard) row->UpdateFromKeyboard(*_Keyboard);
  UpdateResultRow();
  UpdateSubmitButton();
}

Engine::Routine GamePage::StartUpCoroutine() {
  const int level = GameDatabase::Instance() != nullptr ? GameDatabase::Instance()->GameLevel() : 0;
  const std::string number = Format::Convert(static_cast<std::int32_t>(level));
  if (Engine::UI::Text* text = LevelNumber.Get()) text->SetText(number);
  if (Engine::UI::Text* text = LevelName.Get()) {
    text->SetText(Tarvo::Framework::StringFormat(Texts::TXT_LevelFormat(), {number}));
  }
  SetObjectActive(StartUp, false);
  SetObjectActive(PageContent, false);
  SetObjectActive(Dust, false);
  SetActive(Chronometer.Get(), false);
  if (auto* heart = HeartFill.Get()) heart->Fill(0.0f);
  SetObjectActive(PageContent, true);
  LoadGame();
  // The order matters: Initialize sizes the rows and the keyboard from the answer that LoadGame
  // has just settled.
  Initialize();
  SetObjectActive(PageContent, false);
  co_await Engine::WaitForSeconds(0.5f);

  if (Engine::SceneObject* dust = Dust.Get()) {
    if (auto* group = dust->GetComponent<Engine::UI::CanvasGroup>()) group->SetAlpha(1.0f);
  }
  SetObjectActive(StartUp, true);
  co_await Engine::WaitForSeconds(0.3f);

  Tarvo::Framework::Audio::SoundManager::PlaySound("StartGame" + std::to_string(Engine::Random::Range(1, 4)));
  co_await Engine::WaitForSeconds(0.1f);

  if (auto* heart = HeartFill.Get()) heart->Clear(1.2f);
  co_await Engine::WaitForSeconds(1.2f);

  if (auto* canvas = _StartUpCanvas.Get()) canvas->Replay(0.0f);
  SetObjectActive(Dust, true);
  SetObjectActive(PageContent, true);
  co_await Engine::WaitForSeconds(0.2f);

  SetObjectActive(StartUp, false);
  for (int i = 0; i < _RowCount; ++i) {
    // Set before the test for an empty text, so the loop stops with the first unused row active.
    // With two saved rows, indices 0 and 1 are replayed and _ActiveRow stays at 2.
    _ActiveRow = i;
    const std::string text = _State->Row(i);
    if (text.empty()) break;
    CharRow* row = Row(i);
    if (row == nullptr) continue;
    row->UpdateFromString(text);
    // Only the letters of a row are saved; its colours are worked out again from the target.
    row->SubmitFast(_Target);
    MergeRowStates(*row);
  }
  // The saved result may hold letters that no guess row explains, such as a hinted one. It is used
  // only with one character per block, so that positions line up.
  if (CharRow* result = _ResultRow.Get(); result != nullptr && CharCount(_State->Result()) == _WordLength) {
    result->UpdateFromString(_State->Result());
    for (int i = 0; i < result->Count(); ++i) {
      const PersianChar c = result->GetChar(i);
      if (c == PersianChar::None) continue;
      result->SetChar(i, c, KeyState::ExistAndCorrect);
      _KeyStates[static_cast<std::size_t>(c)] = KeyState::ExistAndCorrect;
    }
  }
  // The saved keys replace what the rows gave, provided there is exactly one per letter; a list of
  // another size is ignored and the states merged from the rows stand.
  if (_State->Keys().size() == static_cast<std::size_t>(kPersianCharCount)) {
    std::copy(_State->Keys().begin(), _State->Keys().end(), _KeyStates.begin());
  }
  UpdateResultRow();
  UpdateKeyboard();
  UpdateSubmitButton();
  // The board now matches the saved round, so from here on SaveState may overwrite it.
  _Ready = true;
  SetInputOpen(_ActiveRow < _RowCount);
  co_await Engine::WaitForSeconds(1.0f);

  SetObjectActive(Dust, false);
  // Letters are accepted during the last second of waiting, so the round may already be over and
  // its clock must not start again.
  if (_Finished) co_return;
  if (auto* chronometer = Chronometer.Get()) {
    chronometer->gameObject().SetActive(true);
    chronometer->SetEnabled(true);
    // A damaged save's chronometer (not a number, infinite, negative) restarts
    // from zero rather than carrying on into every later save and the best time.
    const float saved = _State->Time();
    chronometer->SetElapsedTime(std::isfinite(saved) && saved > 0.0f ? saved : 0.0f);
  }
  // Until now ElapsedTime returned the saved time, which lets a save during the opening keep it.
  // The switch comes after the chronometer has taken that time over.
  _ClockSet = true;
  SaveState();
}

// ---------------------------------------------------------------------------
// Submitting

void GamePage::Submit() {
  if (_IsSubmiting || !IsPlaying() || IsHintPanelOpen()) return;
  // A question on top (forfeit, one more try) is answered first.
  if (const Tarvo::Framework::UI::MenuManager* menu = Menu(); menu != nullptr && menu->TopDialog() != nullptr) return;
  StartRoutine(SubmitCoroutine());
}

Engine::Routine GamePage::SubmitCoroutine() {
  // Blocks a second submit across all the waits below; each path on which the round goes on has to
  // clear it, and Finish clears it for the others.
  _IsSubmiting = true;
  ::Keyboard* keyboard = _Keyboard.Get();
  if (keyboard == nullptr || !keyboard->IsFull() || _ActiveRow >= _RowCount || _Finished) {
    _IsSubmiting = false;
    co_return;
  }
  bool won = false;
  const int rowIndex = _ActiveRow;
  // The guess is copied before the first wait, because the keyboard is cleared before the
  // coroutine is done and the judging must use the letters as submitted.
  std::vector<PersianChar> letters;
  std::string guess;
  for (int i = 0; i < _WordLength; ++i) {
    letters.push_back(keyboard->GetChar(i));
    guess += Keyboard::IsolatedForm(letters.back());
  }

  // An unknown word costs no row: _ActiveRow stays, and the keyboard keeps its letters and remains
  // open for a correction.
  if (!Exist(guess)) {
    if (CharRow* row = Row(rowIndex)) SetObjectActive(row->Error, true);
    // Switched off first, so that a sign still showing from the previous refusal starts anew.
    SetObjectActive(NotExistSign, false);
    SetObjectActive(NotExistSign, true);
  } else {
    // No key reaches the board until the next row is open.
    SetInputOpen(false);
    if (CharRow* row = Row(rowIndex)) {
      row->UpdateFromKeyboard(*keyboard);
      row->Submit(_Target);
    }
    // Covers the reveal plus a tenth of a second: for five letters 5 * 0.1 + 0.1 = 0.6 seconds.
    co_await Engine::WaitForSeconds(static_cast<float>(_WordLength) * CharRow::SUBMITINTERVAL + 0.1f);
    if (_Finished) co_return;
    // Judged from the guess itself: on slow frames the row's own reveal may
    // still be colouring its last block.
    const std::vector<KeyState> states = CharRow::Colour(letters, _Target);
    // Starts false for an empty guess, which would otherwise count as won because no letter
    // contradicts it.
    won = !states.empty();
    for (std::size_t i = 0; i < states.size(); ++i) {
      RaiseKeyState(_KeyStates, letters[i], states[i]);
      won = won && states[i] == KeyState::ExistAndCorrect;
    }
    UpdateKeyboard();
    if (won) {
      // Stopped before the save and the final wait, so neither adds to the winning time.
      if (auto* chronometer = Chronometer.Get()) chronometer->SetEnabled(false);
    }
    // Advanced before the keyboard is cleared: OnKeyboardChange writes to the active row, and a
    // clear that arrived earlier would blank the row just judged.
    _ActiveRow = rowIndex + 1;
    if (::Keyboard* k = _Keyboard.Get()) k->Clear();
    // The next row takes letters at once; a won round or a full board takes none.
    SetInputOpen(!won && _ActiveRow < _RowCount);
    UpdateSubmitButton();
  }
  UpdateResultRow();
  // Comes after _ActiveRow has moved on, since SaveState writes only the rows above it. Saving
  // before the wait keeps the guess even if the app closes during that second.
  SaveState();
  co_await Engine::WaitForSeconds(1.0f);
  if (_Finished) co_return;

  if (won) {
    _Forfit = true;
    Hideable = false;
    // _ActiveRow already points past the winning row, hence the minus one: a win on the first
    // guess reports row 0.
    Finish(true, _ActiveRow - 1);
    co_return;
  }
  if (_ActiveRow != _RowCount) {
    _IsSubmiting = false;
    co_return;
  }
  const int price = Price();
  GameDatabase* db = GameDatabase::Instance();
  AskDialog* ask = Ask.Get();
  // The extra try is offered once per round, and only when the dialog exists and the gems suffice;
  // otherwise the round ends as lost below.
  if (!_OneMoreTry && ask != nullptr && db != nullptr && db->CanBuy(Tarvo::Framework::Price(price, Tarvo::Framework::CurrencyType::Gem))) {
    SetObjectActive(ask->Price, true);
    SetObjectActive(ask->SaveAndQuit, false);
    // The answer may arrive after the page is gone, so the callback holds a Ref and does nothing
    // when it no longer resolves.
    Engine::Ref<GamePage> self(this);
    ask->ShowDialog(
        [self](DialogResult result) {
          if (GamePage* page = self.Get()) page->OnOneMoreTry(result);
        },
        {Element(ElementType::Title, Localization::GetText(Texts::TITLE_NotDoneYet_Key)),
         Element(ElementType::Message, Localization::GetText(Texts::MSG_OneMoreTry_Key)),
         Element(ElementType::Confirm, Localization::GetText(Texts::BTN_Yes_Key)),
         Element(ElementType::Cancel, Localization::GetText(Texts::BTN_No_Key)),
         Element(ElementType::SubMessage, Format::Convert(static_cast<std::int32_t>(price)))});
    // Released while the question is open; Submit is still refused then, because it checks for a
    // dialog on top.
    _IsSubmiting = false;
    co_return;
  }
  EndRound();
  Finish(false, _ActiveRow - 1);
}

void GamePage::OnOneMoreTry(DialogResult result) {
  if (_Finished) return;
  // Any answer but Yes or OK counts as declining, and the last row played is reported.
  if (result != DialogResult::Yes && result != DialogResult::OK) {
    EndRound();
    Finish(false, _ActiveRow - 1);
    return;
  }
  if (GameDatabase* db = GameDatabase::Instance()) {
    db->Buy(Tarvo::Framework::Price(Price(), Tarvo::Framework::CurrencyType::Gem), 1);
  }
  _OneMoreTry = true;
  // The full board had _ActiveRow at _RowCount; with six rows it goes from 6 back to 5, the index
  // at which the emptied row is inserted below.
  _ActiveRow = _RowCount - 1;
  if (_Rows.empty()) return;
  // The top row goes to the bottom, emptied; the others move up one place.
  const Engine::Ref<CharRow> moved = _Rows.front();
  _Rows.erase(_Rows.begin());
  // After the erase the vector is one short, so for a full set of rows this is its end. The
  // minimum keeps the position valid should there be fewer.
  _Rows.insert(_Rows.begin() + std::min<std::ptrdiff_t>(_RowCount - 1, static_cast<std::ptrdiff_t>(_Rows.size())), moved);
  if (CharRow* row = moved.Get()) {
    // The grid follows the order of the children, so the object has to move along with its entry
    // in _Rows; the result row is then put last again to stay at the bottom.
    row->gameObject().SetAsLastSibling();
    row->ResetBlocks();
  }
  if (CharRow* result = _ResultRow.Get()) result->gameObject().SetAsLastSibling();
  SetInputOpen(true);
  UpdateSubmitButton();
  // Kept with its price: the round is written before the gems.
  SaveState();
  GameSaver::SaveNow(false);
}

void GamePage::EndRound() {
  Hideable = false;
  // Has to be set before Finish, because AllowBack refuses to leave a finished round without it.
  _Forfit = true;
}

void GamePage::Finish(bool won, int rowIndex) {
  _IsSubmiting = false;
  if (_Finished) return;
  // Set before leaving the page, so that a save triggered on the way out cannot store the finished
  // round as one to resume, and a late dialog answer or coroutine stops at its own check.
  _Finished = true;
  SetInputOpen(false);
  Back();
  const std::string answer = Tarvo::Framework::Text::Persian::Convert(_State ? _State->SourceAnswer() : std::string(), -1);
  if (ResultPage* result = Result.Get()) result->Show(answer, won, rowIndex, _RowCount, ElapsedTime());
}

bool GamePage::IsHintPanelOpen() const {
  const Engine::SceneObject* panel = HintPanel.Get();
  // A panel under a hidden parent counts as closed, even if its own switch is on.
  return panel != nullptr && panel->ActiveInHierarchy();
}

void GamePage::SetInputOpen(bool open) {
  if (::Keyboard* keyboard = _Keyboard.Get()) keyboard->SetLocked(!open);
}

// ---------------------------------------------------------------------------
// Forfeit and quitting

void GamePage::Forfit() {
  AskDialog* ask = Ask.Get();
  if (ask == nullptr) return;
  // The same dialog also asks about the extra try, so each question sets both optional parts to
  // its own needs instead of relying on what the other left.
  SetObjectActive(ask->Price, false);
  SetObjectActive(ask->SaveAndQuit, true);
  Engine::Ref<GamePage> self(this);
  ask->ShowDialog(
      [self](DialogResult result) {
        if (GamePage* page = self.Get()) page->OnForfeit(result);
      },
      {Element(ElementType::Title, Localization::GetText(Texts::TITLE_Forfeit_Key)),
       Element(ElementType::Message, Localization::GetText(Texts::MSG_Forfeit_Key)),
       Element(ElementType::Confirm, Localization::GetText(Texts::BTN_Yes_Key)),
       Element(ElementType::Cancel, Localization::GetText(Texts::BTN_No_Key))});
}

void GamePage::OnForfeit(DialogResult result) {
  if (_Finished) return;
  // Abort stands for save and quit here: the round is kept unfinished and can be resumed, unlike
  // the forfeit confirmed below.
  if (result == DialogResult::Abort) {
    SaveAndQuit();
    return;
  }
  if (result != DialogResult::Yes && result != DialogResult::OK) return;
  EndRound();
  // The row being typed is the deciding row: a forfeit before the first guess reports row 0.
  Finish(false, _ActiveRow);
}

void GamePage::SaveAndQuit() {
  // The round is first put into the save data and then written out; the other way round the file
  // would hold the previous state.
  SaveState();
  if (auto* game = Tarvo::Framework::IO::SaveGame::Instance()) game->Save(true);
  if (auto* main = dynamic_cast<Tarvo::Framework::UI::MainMenu*>(Menu())) {
    main->QuitGame();
    return;
  }
  Engine::Application::Quit();
}

void GamePage::ShowHint() {
  // A purchase beside a submit could take back the row being revealed.
  if (_IsSubmiting || !IsPlaying()) return;
  SetObjectActive(HintPanel, true);
}

// ---------------------------------------------------------------------------
// Board state

bool GamePage::Exist(std::string_view word) {
  // Counted in UTF-16 units, so five Persian letters give 5 although they take ten bytes. Words of
  // other lengths than four to six have no dictionary and are unknown.
  switch (CharCount(word)) {
    case 4: return WordDictionary4::Instance().Exist(word);
    case 5: return WordDictionary5::Instance().Exist(word);
    case 6: return WordDictionary6::Instance().Exist(word);
    default: return false;
  }
}

void GamePage::SaveState() {
  // Before the saved rows are on the board it would write an empty round over
  // them; after the end it would bring a finished round back.
  if (!_State || !_Ready || _Finished) return;
  GameState::Rows rows(static_cast<std::size_t>(_RowCount));
  for (int j = 0; j < _RowCount; ++j) {
    const CharRow* row = Row(j);
    // The active row is stored empty even when letters have been typed, so unsubmitted typing is
    // not kept. That first empty text is also where the replay in StartUpCoroutine stops.
    rows[static_cast<std::size_t>(j)] = j < _ActiveRow && row != nullptr ? row->GetString() : std::string();
  }
  _State->SetRows(std::move(rows));
  _State->SetTime(ElapsedTime());
  _State->SetResult(_ResultRow ? _ResultRow->GetString() : std::string());
  // Stored apart from the rows, because after an extra try the emptied top row can no longer
  // supply the states its letters had earned.
  _State->SetKeys(std::vector<KeyState>(_KeyStates.begin(), _KeyStates.end()));
  SaveGame::SetLastState(_State);
}

void GamePage::UpdateKeyboard() {
  ::Keyboard* keyboard = _Keyboard.Get();
  if (keyboard == nullptr) return;
  for (int c = 1; c < kPersianCharCount; ++c) {
    keyboard->SetKeyState(static_cast<PersianChar>(c), _KeyStates[static_cast<std::size_t>(c)]);
  }
}

void GamePage::UpdateResultRow() {
  CharRow* result = _ResultRow.Get();
  if (result == nullptr) return;
  for (int i = 0; i < _WordLength; ++i) {
    // The state belongs to the letter and not to the position, so this test alone is not enough.
    // For target ABCA with A found only at index 0, index 3 passes too, and the search through the
    // rows then leaves it blank.
    if (GetState(i) != KeyState::ExistAndCorrect) continue;
    const PersianChar target = GetTarget(i);
    // A hinted position is filled without any guess having the letter there.
    if (i == _HintIndex) {
      result->SetChar(i, target, KeyState::ExistAndCorrect);
      continue;
    }
    // Only submitted rows are searched; including the active one would confirm a letter while it
    // is still being typed. Letters already in the result row are not removed, so they outlast the
    // row that the extra try empties.
    for (int r = 0; r < _ActiveRow && r < static_cast<int>(_Rows.size()); ++r) {
      const CharRow* row = Row(r);
      if (row != nullptr && row->GetChar(i) == target) {
        result->SetChar(i, target, KeyState::ExistAndCorrect);
        break;
      }
    }
  }
}

void GamePage::UpdateSubmitButton() {
  Engine::UI::Button* button = SubmitButton.Get();
  if (button == nullptr) return;
  button->SetInteractable(_Keyboard && _Keyboard->IsFull());
}

void GamePage::MergeRowStates(const CharRow& row) {
  // Gives a replayed row the same effect on the keys as a live submit, which raises them letter by
  // letter.
  for (int i = 0; i < row.Count(); ++i) RaiseKeyState(_KeyStates, row.GetChar(i), row.GetState(i));
}

PersianChar GamePage::GetTarget(int index) const {
  // Positions outside the word read as None, which GetState(int) in turn reads as Normal, so
  // callers need no range check of their own.
  if (index < 0 || index >= _WordLength || index >= static_cast<int>(_Target.size())) return PersianChar::None;
  return _Target[static_cast<std::size_t>(index)];
}

KeyState GamePage::GetState(PersianChar c) const {
  const auto index = static_cast<std::int32_t>(c);
  if (index < 0 || index >= kPersianCharCount) return KeyState::Normal;
  return _KeyStates[static_cast<std::size_t>(index)];
}

KeyState GamePage::GetState(int index) const {
  const PersianChar c = GetTarget(index);
  return c == PersianChar::None ? KeyState::Normal : GetState(c);
}

KeyState GamePage::GetResultState(int index) const {
  const CharRow* result = _ResultRow.Get();
  return result != nullptr ? result->GetState(index) : KeyState::Normal;
}

CharRow* GamePage::Row(int index) const {
  if (index < 0 || index >= static_cast<int>(_Rows.size())) return nullptr;
  return _Rows[static_cast<std::size_t>(index)].Get();
}

int GamePage::Price() const {
  const GlobalSettings* settings = GlobalSettings::MyInstance();
  return settings != nullptr ? settings->RetryCost : DefaultRetryCost;
}

float GamePage::ElapsedTime() const {
  // Before the chronometer has been started its reading means nothing, so the time from the saved
  // state stands in for it.
  if (!_ClockSet) return _State ? _State->Time() : 0.0f;
  const auto* chronometer = Chronometer.Get();
  return chronometer != nullptr ? chronometer->ElapsedTime() : 0.0f;
}
