// InputField: editable one-line text. A click (real or synthetic) selects it and
// starts editing; typed text is appended up to characterLimit (0: no limit),
// Backspace removes the last character, Return ends editing (onEndEdit), Escape
// cancels editing and keeps the text. The text shows in textComponent, the
// placeholder while the text is empty.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler, public IKeyInputHandler, public ICancelHandler {
 public:
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int n) { _characterLimit = n < 0 ? 0 : n; }
  Text* textComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* g);
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();
  Event<const std::string&>& onValueChanged() { return _onValueChanged; }
  Event<const std::string&>& onEndEdit() { return _onEndEdit; }

  void OnPointerClick(PointerEventData& e) override;
  bool OnKey(Key key) override;
  void OnTextInput(std::string_view text) override;
  void OnCancel() override { DeactivateInputField(); }
  void OnDeselect() override;

 private:
  void Set(std::string text, bool notify);
  void UpdateLabel();
  int CodePoints(std::string_view s) const;

  std::string _text;
  int _characterLimit = 0;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  bool _focused = false;
  Event<const std::string&> _onValueChanged;
  Event<const std::string&> _onEndEdit;
};

}  // namespace Engine::UI
