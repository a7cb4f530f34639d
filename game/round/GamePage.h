// GamePage: the page on which a round is played. Opening it (not coming back
// to it) runs the start-up routine: the round saved in "GAMESS" is resumed,
// else a new one starts with the queue's current word; the board gets RowCount
// guess rows and a result row, the keyboard one slot per letter. Each submit
// is checked against the dictionary of the word's length: an unknown word
// spends nothing and keeps its letters; a known one is revealed row by row,
// merged into the key states and saved. When the rows are used up, one extra
// row can be bought per round for RetryCost gems; the outcome goes to the
// result page. The back key opens the forfeit question while the round runs.
//
// Timeline of a submit (n letters): reveal over n x 0.1 s; at n x 0.1 + 0.1 s
// the states are merged, the next row is active and the round is saved; 1 s
// later the next submit is taken (or the round ends). Submits while one runs,
// with an empty slot, after the last row, while the hint panel or a dialog is
// open, or before the board is set up are ignored. From the submit until the
// next row opens the keyboard is locked, so the row revealed, judged and saved
// is the guess submitted. While a submit runs the back key and the hint button
// do nothing: the submit decides the round by itself, and a round is finished
// once (one result, one result page) whatever arrives later.
//
// The round is saved after every submit, with every purchase (a hint, the
// extra row: the round is written before the gems, in the same step), when the
// page is covered by another page, and when the app pauses, loses focus or
// quits; never before the board holds the round nor after it is finished.
//
// The result row and the per-position key states cover every letter of the
// word (six-letter words included). A resumed round restores the rows with
// their colours, the result row, the key states and the time, never the bought
// extra row nor the shown hint. Unset scene objects are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/pages/AskDialog.h"
#include "game/pages/UIPage.h"
#include "game/round/Colors.h"
#include "game/round/GameState.h"
#include "game/round/HintType.h"
#include "game/round/KeyState.h"
#include "game/round/PersianChar.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Game::UI {
class ChronometerText;
}

namespace Tarvo::Framework::UI {
class CanvasAlphaAnimation;
class GridFitLayoutGroup;
class ImageFillTimer;
}  // namespace Tarvo::Framework::UI

class CharRow;
class Keyboard;
class ResultPage;

class GamePage : public UIPage {
 public:
  static constexpr int DefaultRowCount = 6;
  static constexpr int DefaultRetryCost = 5;

  // Set in the editor.
  Engine::Ref<Engine::SceneObject> StartUp;
  Engine::Ref<Engine::SceneObject> PageContent;
  Engine::Ref<Tarvo::Framework::UI::ImageFillTimer> HeartFill;
  Engine::Ref<Engine::SceneObject> Dust;
  Engine::Ref<Engine::UI::Text> LevelName;
  Engine::Ref<Engine::UI::Text> LevelNumber;
  Engine::Ref<Engine::Transform> RowContent;
  std::string RowPrefab;
  std::string ResultRowPrefab;
  Engine::Ref<Engine::UI::Button> SubmitButton;
  Engine::Ref<ResultPage> Result;
  Engine::Ref<Engine::SceneObject> NotExistSign;
  Engine::Ref<Engine::SceneObject> HintPanel;
  Engine::Ref<Tarvo::Game::UI::ChronometerText> Chronometer;
  Engine::Color EvenRowColor = Engine::Color(1, 1, 1, 1);
  Engine::Color OddRowColor = Engine::Color(1, 1, 1, 1);
  Engine::Ref<AskDialog> Ask;

  void Show(bool wasInStack) override;
  void Hide(bool pushToStack, bool byDialog) override;
  bool AllowBack() override;

  void LoadGame();
  void Initialize();
  Engine::Routine StartUpCoroutine();
  void Submit();
  Engine::Routine SubmitCoroutine();
  // The dictionary check by length (4, 5 or 6 letters); any other length is false.
  static bool Exist(std::string_view word);
  void SaveState();
  void UpdateKeyboard();
  void UpdateResultRow();
  void UpdateSubmitButton();

  // The hidden letter; None outside the word.
  PersianChar GetTarget(int index) const;
  KeyState GetState(PersianChar c) const;
  // The key state of the hidden letter at that position; Normal outside the word.
  KeyState GetState(int index) const;
  // The result row's block state; Normal outside the row.
  KeyState GetResultState(int index) const;
  static Engine::Color GetKeyColor(KeyState state) { return Colors::GetKeyColor(state); }

  void ShowHint();
  // The hints the panel sells (GamePageHints.cpp). data: the position for ShowLetter.
  bool IsHintAvailable(HintType type) const;
  void DoHint(HintType type, int data);
  void Forfit();
  void SaveAndQuit();

  int WordLength() const { return _WordLength; }
  void SetWordLength(int value) { _WordLength = value; }
  int RowCount() const { return _RowCount; }
  void SetRowCount(int value) { _RowCount = value; }

  // Run-time state, read by the hint panel and tests.
  int ActiveRow() const { return _ActiveRow; }
  int HintIndex() const { return _HintIndex; }
  void SetHintIndex(int index) { _HintIndex = index; }
  bool OneMoreTry() const { return _OneMoreTry; }
  bool IsForfeited() const { return _Forfit; }
  bool IsSubmitting() const { return _IsSubmiting; }
  // The board holds the round (its saved rows replayed) and it is not finished.
  bool IsPlaying() const { return _Ready && !_Finished; }
  bool IsFinished() const { return _Finished; }
  const GameState* State() const { return _State.get(); }
  CharRow* Row(int index) const;
  CharRow* ResultRow() const { return _ResultRow.Get(); }
  ::Keyboard* Keyboard() const { return _Keyboard.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void OnKeyboardChange();
  void MergeRowStates(const CharRow& row);
  int Price() const;
  float ElapsedTime() const;
  // The page goes back, then the result page gets the outcome.
  void Finish(bool won, int rowIndex);
  void OnOneMoreTry(Tarvo::Framework::GUI::DialogResult result);
  void OnForfeit(Tarvo::Framework::GUI::DialogResult result);
  void EndRound();
  bool IsHintPanelOpen() const;
  void SetInputOpen(bool open);

  Engine::Ref<Tarvo::Framework::UI::CanvasAlphaAnimation> _StartUpCanvas;
  std::shared_ptr<GameState> _State;
  int _WordLength = 0;
  int _RowCount = DefaultRowCount;
  Engine::Ref<Tarvo::Framework::UI::GridFitLayoutGroup> _Grid;
  Engine::Ref<::Keyboard> _Keyboard;
  std::vector<PersianChar> _Target;
  std::vector<Engine::Ref<CharRow>> _Rows;
  Engine::Ref<CharRow> _ResultRow;
  int _ActiveRow = 0;
  KeyStates _KeyStates{};
  int _HintIndex = -1;
  bool _OneMoreTry = false;
  bool _Forfit = false;
  bool _IsSubmiting = false;
  // The saved rows are on the board: from here on it may be played and saved.
  bool _Ready = false;
  // The chronometer runs from the saved time; before that the saved time stands.
  bool _ClockSet = false;
  bool _Finished = false;
};
