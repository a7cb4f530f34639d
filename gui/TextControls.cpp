#include "gui/TextControls.h"

#include "engine/gui/GUI.h"
#include "gui/LeafControls.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

void TextControlBase::SetStoredText(std::optional<std::string> text) {
  std::string value = text ? std::move(*text) : std::string();
  if (value == _Text) return;
  _Text = std::move(value);
  OnStoredTextChanged();
}

void TextField::Render() {
  NameNextControl(Name());
  if (!Converter) {
    // Edited in place: an idle pass copies nothing.
    const bool changed = Style() ? G::GUI::TextField(RenderArea(), Buffer(), EngineMaxLength(), *Style())
                                 : G::GUI::TextField(RenderArea(), Buffer(), EngineMaxLength());
    if (changed) OnTextChanged();
    return;
  }
  // Converted in every pass, whether the engine changed the text or not: the shown
  // text is always the converter's.
  std::string edited = Buffer();
  if (Style()) {
    G::GUI::TextField(RenderArea(), edited, EngineMaxLength(), *Style());
  } else {
    G::GUI::TextField(RenderArea(), edited, EngineMaxLength());
  }
  std::string converted = Converter->Convert(edited);
  if (converted == Buffer()) return;
  Buffer() = std::move(converted);
  OnTextChanged();
}

void TextArea::Render() {
  NameNextControl(Name());
  const bool changed = Style() ? G::GUI::TextArea(RenderArea(), Buffer(), EngineMaxLength(), *Style())
                               : G::GUI::TextArea(RenderArea(), Buffer(), EngineMaxLength());
  if (changed) OnTextChanged();
}

void PasswordField::Render() {
  NameNextControl(Name());
  const bool changed = Style() ? G::GUI::PasswordField(RenderArea(), Buffer(), MaskChar, EngineMaxLength(), *Style())
                               : G::GUI::PasswordField(RenderArea(), Buffer(), MaskChar, EngineMaxLength());
  if (changed) OnPasswordChanged();
}

}  // namespace Tarvo::Framework::GUI
