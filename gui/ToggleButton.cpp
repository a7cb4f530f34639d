#include "gui/ToggleButton.h"

#include <algorithm>

#include "engine/gui/GUI.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

ToggleButtonGroup::~ToggleButtonGroup() {
  for (IToggleButton* b : std::vector<IToggleButton*>(_Buttons)) Remove(b);
}

void ToggleButtonGroup::Add(IToggleButton* button) {
  if (button == nullptr || std::find(_Buttons.begin(), _Buttons.end(), button) != _Buttons.end()) return;
  _Buttons.push_back(button);
  button->CheckedEvent().Add(this, &ToggleButtonGroup::button_Checked);
  button->UncheckedEvent().Add(this, &ToggleButtonGroup::button_Unchecked);
}

bool ToggleButtonGroup::Remove(IToggleButton* button) {
  auto it = std::find(_Buttons.begin(), _Buttons.end(), button);
  if (it == _Buttons.end()) return false;
  _Buttons.erase(it);
  button->CheckedEvent().Remove(this, &ToggleButtonGroup::button_Checked);
  button->UncheckedEvent().Remove(this, &ToggleButtonGroup::button_Unchecked);
  return true;
}

IToggleButton* ToggleButtonGroup::Member(BaseControl* sender) const {
  auto* toggle = dynamic_cast<IToggleButton*>(sender);
  return std::find(_Buttons.begin(), _Buttons.end(), toggle) != _Buttons.end() ? toggle : nullptr;
}

void ToggleButtonGroup::button_Checked(BaseControl* sender, const Engine::EventArgs&) {
  if (_IsInChange) return;
  _IsInChange = true;
  IToggleButton* self = Member(sender);
  for (IToggleButton* b : std::vector<IToggleButton*>(_Buttons))
    if (b != self) b->SetIsChecked(false);
  _IsInChange = false;
}

void ToggleButtonGroup::button_Unchecked(BaseControl* sender, const Engine::EventArgs&) {
  if (_IsInChange || !ForceChecked) return;
  _IsInChange = true;
  if (IToggleButton* self = Member(sender)) self->SetIsChecked(true);
  _IsInChange = false;
}

ToggleButton::~ToggleButton() {
  if (_Group) _Group->Remove(this);
}

void ToggleButton::Flip(bool checked) {
  _IsChecked = checked;
  if (checked) {
    OnChecked();
  } else {
    OnUnchecked();
  }
  OnChanged();
}

void ToggleButton::SetIsChecked(bool checked) {
  if (checked != _IsChecked) Flip(checked);
}

void ToggleButton::SetGroup(std::shared_ptr<ToggleButtonGroup> group) {
  if (_Group) _Group->Remove(this);
  _Group = std::move(group);
  if (_Group) _Group->Add(this);
}

bool ToggleButton::HandleCommand(const UICommand& command) {
  if (command.Key != KeyCommand::Enter) return false;
  Flip(!_IsChecked);
  return true;
}

void ToggleButton::Render() {
  NameNextControl(Name());
  const bool value = Style() ? G::GUI::Toggle(RenderArea(), _IsChecked, Content.View(), *Style())
                             : G::GUI::Toggle(RenderArea(), _IsChecked, Content.View());
  if (value != _IsChecked) Flip(value);
}

}  // namespace Tarvo::Framework::GUI
