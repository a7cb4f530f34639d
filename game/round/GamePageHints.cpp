// The round controller's hint operations, which the hint panel calls.
#include "game/round/CharRow.h"
#include "game/round/GamePage.h"
#include "game/round/Keyboard.h"

bool GamePage::IsHintAvailable(HintType type) const {
  // Nothing is sold beside a submit, nor before or after the round.
  if (_IsSubmiting || !IsPlaying()) return false;
  switch (type) {
    case HintType::ShowLetter:
      for (int i = 0; i < _WordLength; ++i) {
        if (GetState(i) != KeyState::ExistAndCorrect) return true;
      }
      return false;
    case HintType::RemoveLetters: {
      int grey = 0;
      for (KeyState state : _KeyStates) grey += state == KeyState::NotExist ? 1 : 0;
      // Computed in single precision: 33 x 0.6 = 19.8, so at most 19 grey keys.
      return static_cast<float>(grey) < static_cast<float>(kPersianCharCount) * 0.6f;
    }
    case HintType::NewTry:
      return _ActiveRow + 1 == _RowCount;
  }
  return false;
}

void GamePage::DoHint(HintType type, int data) {
  switch (type) {
    case HintType::ShowLetter: {
      const PersianChar target = GetTarget(data);
      if (target == PersianChar::None) return;  // a position outside the word
      _HintIndex = data;
      _KeyStates[static_cast<std::size_t>(target)] = KeyState::ExistAndCorrect;
      UpdateResultRow();
      UpdateKeyboard();
      return;
    }
    case HintType::RemoveLetters:
      for (int c = 1; c < kPersianCharCount; ++c) {
        KeyState& state = _KeyStates[static_cast<std::size_t>(c)];
        if (state != KeyState::Normal) continue;
        bool inWord = false;
        for (PersianChar t : _Target) inWord = inWord || t == static_cast<PersianChar>(c);
        if (!inWord) state = KeyState::NotExist;
      }
      UpdateKeyboard();
      return;
    case HintType::NewTry:
      if (_ActiveRow < 1) return;
      if (CharRow* row = Row(_ActiveRow)) row->ResetBlocks();
      if (CharRow* row = Row(_ActiveRow - 1)) row->ResetBlocks();
      --_ActiveRow;
      // The kept input slots are what the next submit plays: the row shows them.
      if (CharRow* row = Row(_ActiveRow); row != nullptr && Keyboard() != nullptr) row->UpdateFromKeyboard(*Keyboard());
      UpdateSubmitButton();
      return;
  }
}
