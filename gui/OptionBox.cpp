#include "gui/OptionBox.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "gui/Frame.h"

namespace Tarvo::Framework::GUI {

OptionBox::OptionBox(GUI::Orientation orientation) : Orientation(orientation) { Build(); }

OptionBox::OptionBox(GUI::Orientation orientation, const std::vector<std::string>& options) : Orientation(orientation) {
  if (options.size() < 2) throw Engine::ArgumentException("Invalid options");
  for (const std::string& o : options) _Options.push_back(ControlContent{o, nullptr, ""});
  Build();
  ShowOption();
}

OptionBox::OptionBox(GUI::Orientation orientation, std::vector<ControlContent> options) : Orientation(orientation) {
  if (options.size() < 2) throw Engine::ArgumentException("Invalid options");
  _Options = std::move(options);
  Build();
  ShowOption();
}

OptionBox::~OptionBox() {
  DownButton->Click.Remove(this, &OptionBox::DownButton_Click);
  UpButton->Click.Remove(this, &OptionBox::UpButton_Click);
}

void OptionBox::Build() {
  const bool horizontal = Orientation == GUI::Orientation::Horizontal;
  if (horizontal) {
    SetHeight(32);
    for (float share : {30.0f, 40.0f, 30.0f}) ColumnDefinitions().Add(share, GridUnitType::Star);
  } else {
    SetWidth(32);
    for (float share : {30.0f, 40.0f, 30.0f}) RowDefinitions().Add(share, GridUnitType::Star);
  }
  auto along = [horizontal](BaseControl& c, int cell, int span) {
    if (horizontal) {
      c.SetColumn(cell);
      c.SetColumnSpan(span);
    } else {
      c.SetRow(cell);
      c.SetRowSpan(span);
    }
  };
  along(*Background, 0, 3);
  along(*FocusedBackground, 0, 3);
  FocusedBackground->SetVisibility(Visibility::Hidden);
  along(*DownButton, horizontal ? 0 : 2, 1);
  along(*OptionLabel, 1, 1);
  along(*UpButton, horizontal ? 2 : 0, 1);
  for (const std::shared_ptr<BaseControl>& c : std::initializer_list<std::shared_ptr<BaseControl>>{
           Background, FocusedBackground, DownButton, OptionLabel, UpButton})
    Controls().Add(c);
  DownButton->Click.Add(this, &OptionBox::DownButton_Click);
  UpButton->Click.Add(this, &OptionBox::UpButton_Click);
}

void OptionBox::ShowOption() {
  if (_SelectedIndex < 0 || _SelectedIndex >= static_cast<int>(_Options.size())) return;
  OptionLabel->Content = _Options[static_cast<size_t>(_SelectedIndex)];
}

void OptionBox::Select(int index) {
  if (index == _SelectedIndex) return;
  _SelectedIndex = index;
  ShowOption();
  OnSelectionChanged();
}

void OptionBox::SetSelectedIndex(int index) {
  if (_Options.empty()) return;
  Select(std::clamp(index, 0, static_cast<int>(_Options.size()) - 1));
}

const ControlContent* OptionBox::SelectedOption() const {
  return _SelectedIndex >= 0 && _SelectedIndex < static_cast<int>(_Options.size()) ? &_Options[static_cast<size_t>(_SelectedIndex)]
                                                                                   : nullptr;
}

void OptionBox::SetSelectedOption(const ControlContent* option) {
  if (option == nullptr) throw Engine::ArgumentNullException("Invalid option. SelectedOption can not be null");
  for (size_t i = 0; i < _Options.size(); ++i)
    if (&_Options[i] == option) return SetSelectedIndex(static_cast<int>(i));
  throw Engine::ArgumentException("Invalid option. Option does not exist");
}

void OptionBox::SelectLeftOption() {
  if (_SelectedIndex >= 1) {
    Select(_SelectedIndex - 1);
  } else if (Loop && !_Options.empty()) {
    Select(static_cast<int>(_Options.size()) - 1);
  }
}

void OptionBox::SelectRightOption() {
  const int last = static_cast<int>(_Options.size()) - 1;
  if (_SelectedIndex < last) {
    Select(_SelectedIndex + 1);
  } else if (Loop && last >= 0) {
    Select(0);
  }
}

bool OptionBox::HandleCommand(const UICommand& command) {
  if (command.Key == KeyCommand::Right) {
    SelectRightOption();
    return true;
  }
  if (command.Key == KeyCommand::Left) {
    SelectLeftOption();
    return true;
  }
  return false;
}

template <class D>
void OptionBox::SetShares(DefinitionCollection<D>& defs, float outer) {
  defs[0]->SetLength(GridLength(outer, GridUnitType::Star));
  defs[1]->SetLength(GridLength(100 - 2 * outer, GridUnitType::Star));
  defs[2]->SetLength(GridLength(outer, GridUnitType::Star));
}

float OptionBox::ButtonPercent() const {
  auto& self = const_cast<OptionBox&>(*this);
  DefinitionBase* first = Orientation == GUI::Orientation::Horizontal ? static_cast<DefinitionBase*>(self.ColumnDefinitions()[0])
                                                                      : static_cast<DefinitionBase*>(self.RowDefinitions()[0]);
  return first != nullptr ? first->Length().Value() : 0.0f;
}

void OptionBox::SetButtonPercent(float value) {
  value = std::clamp(value, 0.0f, 50.0f);
  if (Orientation == GUI::Orientation::Horizontal) {
    if (ColumnDefinitions().Count() >= 3) SetShares(ColumnDefinitions(), value);
  } else if (RowDefinitions().Count() >= 3) {
    SetShares(RowDefinitions(), value);
  }
}

bool OptionBox::FillBackground() const {
  if (Orientation == GUI::Orientation::Horizontal) return Background->Column() == 0 && Background->ColumnSpan() == 3;
  return Background->Row() == 0 && Background->RowSpan() == 3;
}

void OptionBox::SetFillBackground(bool fill) {
  if (Orientation == GUI::Orientation::Horizontal) {
    Background->SetColumn(fill ? 0 : 1);
    Background->SetColumnSpan(fill ? 3 : 1);
  } else {
    Background->SetRow(fill ? 0 : 1);
    Background->SetRowSpan(fill ? 3 : 1);
  }
  OnLayoutChanged();
}

void OptionBox::SetIsFocused(bool focused) {
  if (focused == _IsFocused) return;
  _IsFocused = focused;
  if (focused) {
    OnGotFocus();
  } else {
    OnLostFocus();
  }
}

void OptionBox::OnGotFocus() {
  FocusedBackground->SetVisibility(Visibility::Visible);
  GotFocus.Raise(this, Engine::EventArgs::Empty);
}

void OptionBox::OnLostFocus() {
  FocusedBackground->SetVisibility(Visibility::Hidden);
  LostFocus.Raise(this, Engine::EventArgs::Empty);
}

void OptionBox::Focus() {
  if (Frame* frame = OwnerFrame()) frame->FocusControl(static_cast<IFocusable*>(this));
}

}  // namespace Tarvo::Framework::GUI
