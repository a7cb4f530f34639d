/*
 * Keeps a selected index over a list of strings and mirrors it in a label. SetSelectedIndex,
 * SetSelectedOption, Left and Right all go through Apply, which drops a repeat of the current
 * index. Otherwise it stores the index, refreshes the label and raises the event in that order, so
 * a handler sees the new state. Start ties UpdateLabel to language changes, and OnDestroy undoes
 * that.
 */
#include "ui/widgets/OptionBox.h"

#include <algorithm>

#include "core/localization/Localization.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/Text.h"

namespace Tarvo::Framework::UI {

void OptionBox::Apply(int index) {
  if (index == _SelectedIndex) return;
  _SelectedIndex = index;
  UpdateLabel();
  OnSelectionChanged();
}

void OptionBox::SetSelectedIndex(int index) { Apply(index < 0 ? -1 : index); }

std::optional<std::string> OptionBox::SelectedOption() const {
  if (_SelectedIndex < 0 || static_cast<std::size_t>(_SelectedIndex) >= Options.size()) return std::nullopt;
  return Options[static_cast<std::size_t>(_SelectedIndex)];
}

void OptionBox::SetSelectedOption(const std::optional<std::string>& option) {
  if (!option) throw Engine::ArgumentNullException("Invalid option. SelectedOption can not be null");
  // With duplicate texts the first match is selected.
  auto it = std::find(Options.begin(), Options.end(), *option);
  if (it == Options.end()) throw Engine::ArgumentException("Invalid option. Option does not exist");
  SetSelectedIndex(static_cast<int>(it - Options.begin()));
}

void OptionBox::Left() {
  if (_SelectedIndex > 0) {
    Apply(_SelectedIndex - 1);
    return;
  }
  // Reached from index 0 or -1: with four options and Loop set, the selection wraps to 3.
  if (Loop) Apply(static_cast<int>(Options.size()) - 1);
}

void OptionBox::Right() {
  // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
  // value.
  const int last = static_cast<int>(Options.size()) - 1;
  if (_SelectedIndex < last) {
    Apply(_SelectedIndex + 1);
    return;
  }
  if (Loop) Apply(0);
}

void OptionBox::UpdateLabel() {
  Engine::UI::Text* label = OptionLabel.Get();
  if (label == nullptr) return;
  const auto option = SelectedOption();
  if (!option) {
    label->SetText("");
    return;
  }
  if (Localized) {
    const std::string text = Localization::GetText(*option, DictionaryIndex);
    label->SetText(text.empty() ? *option : text);
    return;
  }
  label->SetText(*option);
}

void OptionBox::OnSelectionChanged() { SelectionChanged.Raise(this, Engine::EventArgs::Empty); }

void OptionBox::OnEnable() {
  if (!Options.empty()) UpdateLabel();
}

void OptionBox::Start() {
  UpdateLabel();
  _LanguageToken = Localization::LanguageChanged().Add([self = Engine::Ref<OptionBox>(this)] {
    if (auto* s = self.Get()) s->UpdateLabel();
  });
  _Subscribed = true;
}

void OptionBox::OnDestroy() {
  // The flag keeps a token that Start never obtained from being passed to Remove.
  if (_Subscribed) Localization::LanguageChanged().Remove(_LanguageToken);
}

}  // namespace Tarvo::Framework::UI
