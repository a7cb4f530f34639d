#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

int InputField::CodePoints(std::string_view s) const {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  if (_characterLimit > 0) {
    // Cut at a character boundary.
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == _characterLimit) {
        text.resize(i);
        break;
      }
    }
  }
  if (text == _text) return;
  _text = std::move(text);
  UpdateLabel();
  if (notify) _onValueChanged.Raise(_text);
}

void InputField::SetTextComponent(Text* t) {
  _textComponent = Ref<Text>(t);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  _placeholder = Ref<Graphic>(g);
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* t = _textComponent.Get()) t->SetText(_text);
  if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (EventSystem::currentSelectedGameObject() != &gameObject()) EventSystem::SetSelectedGameObject(&gameObject());
  _focused = true;
}

void InputField::DeactivateInputField() { _focused = false; }

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  if (_focused) {
    _focused = false;
    _onEndEdit.Raise(_text);
  }
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

bool InputField::OnKey(Key key) {
  if (!_focused) {
    if (key != Key::Return) return false;
    ActivateInputField();
    return true;
  }
  if (key == Key::Backspace && !_text.empty()) {
    size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    Set(_text.substr(0, i), true);
  } else if (key == Key::Return) {
    _focused = false;
    _onEndEdit.Raise(_text);
  }
  // Up, Down and Tab leave the field.
  return key != Key::UpArrow && key != Key::DownArrow && key != Key::Tab;
}

void InputField::OnTextInput(std::string_view text) {
  if (!_focused || text.empty()) return;
  if (_characterLimit > 0 && CodePoints(_text) >= _characterLimit) return;
  Set(_text + std::string(text), true);
}

}  // namespace Engine::UI
