/*
 * Both setters and the reset store the letter, the state or both, then call RefreshUI, which works
 * out every look from those two fields alone.
 */
#include "game/round/CharBlock.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/round/Colors.h"
#include "game/round/Keyboard.h"

void CharBlock::StoreChar(PersianChar c) {
  if (c == _Char) return;
  _Char = c;
  // The toggle ignores whether Filled should be visible, so each caller must run RefreshUI
  // afterwards to hide it again for None or a judged block.
  if (Engine::SceneObject* filled = Filled.Get()) {
    filled->SetActive(false);
    filled->SetActive(true);
  }
}

void CharBlock::SetChar(PersianChar c) {
  StoreChar(c);
  RefreshUI();
}

void CharBlock::SetState(KeyState state) {
  _State = state;
  RefreshUI();
}

void CharBlock::SetState(KeyState state, PersianChar c) {
  _State = state;
  StoreChar(c);
  RefreshUI();
}

void CharBlock::ResetState() { SetState(KeyState::Normal, PersianChar::None); }

void CharBlock::RefreshUI() {
  if (Engine::UI::Text* text = Text.Get()) text->SetText(Keyboard::IsolatedForm(_Char));
  // Being judged outranks the letter: Submitted then shows alone, and an unjudged block shows
  // either Empty or Filled.
  const bool judged = _State != KeyState::Normal;
  if (Engine::SceneObject* submitted = Submitted.Get()) submitted->SetActive(judged);
  if (Engine::UI::Image* background = Background.Get()) background->SetColor(Colors::GetKeyColor(_State));
  if (Engine::SceneObject* empty = Empty.Get()) empty->SetActive(!judged && _Char == PersianChar::None);
  if (Engine::SceneObject* filled = Filled.Get()) filled->SetActive(!judged && _Char != PersianChar::None);
}
