#include "gui/LeafControls.h"

#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

void NameNextControl(const std::string& name) {
  if (!name.empty()) G::GUI::SetNextControlName(name);
}

void Box::Render() {
  if (Style()) {
    G::GUI::Box(RenderArea(), Content.View(), *Style());
  } else {
    G::GUI::Box(RenderArea(), Content.View());
  }
}

void Label::Render() {
  if (Style()) {
    G::GUI::Label(RenderArea(), Content.View(), *Style());
  } else {
    G::GUI::Label(RenderArea(), Content.View());
  }
}

void Button::Render() {
  NameNextControl(Name());
  const bool clicked = Style() ? G::GUI::Button(RenderArea(), Content.View(), *Style()) : G::GUI::Button(RenderArea(), Content.View());
  if (clicked) OnClick();
}

bool Button::HandleCommand(const UICommand& command) {
  if (command.Key != KeyCommand::Enter) return false;
  OnClick();
  return true;
}

void RepeatButton::Held(bool held) {
  if (held) {
    if (!_IsDown) OnDown();
    _IsDown = true;
    OnRepeat();
    return;
  }
  if (_IsDown) OnUp();
  _IsDown = false;
}

void RepeatButton::Render() {
  NameNextControl(Name());
  const G::EventType type = G::Event::current().type;
  const bool held = Style() ? G::GUI::RepeatButton(RenderArea(), Content.View(), *Style())
                            : G::GUI::RepeatButton(RenderArea(), Content.View());
  if (type == G::EventType::MouseDown || type == G::EventType::MouseUp || type == G::EventType::Repaint) Held(held);
}

bool RepeatButton::HandleCommand(const UICommand& command) {
  if (command.Key == KeyCommand::Enter) {
    Held(true);
    return true;
  }
  if (!_IsDown) return false;
  Held(false);
  return true;
}

}  // namespace Tarvo::Framework::GUI
