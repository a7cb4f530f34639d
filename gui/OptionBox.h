// OptionBox: a left/right picker over a fixed list of options, built from a grid
// of three cells: a down button, a label showing the selected option and an up
// button (left to right, or up button on top for a vertical box), over a
// background box and a focused background shown while it has the focus. Loop lets
// the ends wrap. Fewer than two options throw ArgumentException("Invalid options").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/GridPanel.h"
#include "gui/LeafControls.h"

namespace Tarvo::Framework::GUI {

class OptionBox : public GridPanel, public IFocusable {
 public:
  explicit OptionBox(GUI::Orientation orientation);
  OptionBox(GUI::Orientation orientation, const std::vector<std::string>& options);
  OptionBox(GUI::Orientation orientation, std::vector<ControlContent> options);
  ~OptionBox() override;

  const GUI::Orientation Orientation;
  std::shared_ptr<Box> FocusedBackground = std::make_shared<Box>();
  std::shared_ptr<Box> Background = std::make_shared<Box>();
  std::shared_ptr<Button> DownButton = std::make_shared<Button>();
  std::shared_ptr<Button> UpButton = std::make_shared<Button>();
  std::shared_ptr<Label> OptionLabel = std::make_shared<Label>();
  bool Loop = false;
  ControlEventHandler SelectionChanged, GotFocus, LostFocus;

  const std::vector<ControlContent>& Options() const { return _Options; }
  int SelectedIndex() const { return _SelectedIndex; }
  // Clamped into the options.
  void SetSelectedIndex(int index);
  const ControlContent* SelectedOption() const;
  // One of Options() (by identity): none throws ArgumentNullException, another ArgumentException.
  void SetSelectedOption(const ControlContent* option);
  void SelectLeftOption();
  void SelectRightOption();
  // The outer cells' share in star units, [0, 50]; the middle takes the rest of 100.
  float ButtonPercent() const;
  void SetButtonPercent(float value);
  bool FillBackground() const;
  void SetFillBackground(bool fill);

  // --- IFocusable ---
  bool IsEnabled() const override { return GridPanel::IsEnabled(); }
  void SetIsEnabled(bool enabled) override { GridPanel::SetIsEnabled(enabled); }
  bool IsFocusable() const override { return _IsFocusable; }
  ControlEventHandler& GotFocusEvent() override { return GotFocus; }
  ControlEventHandler& LostFocusEvent() override { return LostFocus; }
  int TabIndex() const override { return _TabIndex; }
  void SetTabIndex(int index) override { _TabIndex = index; }
  bool IsFocused() const override { return _IsFocused; }
  void SetIsFocused(bool focused) override;
  bool IsExtendedFocusable() const override { return true; }
  const std::string& Name() const override { return GridPanel::Name(); }
  void SetName(std::string name) override { GridPanel::SetName(std::move(name)); }
  // Right selects right, Left left; other keys are not its own.
  bool HandleCommand(const UICommand& command) override;
  void Focus() override;
  void DisableFocusable() override { _IsFocusable = false; }
  void EnableFocusable() override { _IsFocusable = true; }
  void HandleEvent(Engine::GUI::Event* e) override { GridPanel::HandleEvent(e); }

 protected:
  virtual void OnSelectionChanged() { SelectionChanged.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnGotFocus();
  virtual void OnLostFocus();

 private:
  void Build();
  void Select(int index);
  void ShowOption();
  template <class D>
  void SetShares(DefinitionCollection<D>& defs, float outer);
  void DownButton_Click(BaseControl*, const Engine::EventArgs&) { SelectLeftOption(); }
  void UpButton_Click(BaseControl*, const Engine::EventArgs&) { SelectRightOption(); }

  std::vector<ControlContent> _Options;
  int _SelectedIndex = 0;
  int _TabIndex = 0;
  bool _IsFocused = false;
  bool _IsFocusable = true;
};

}  // namespace Tarvo::Framework::GUI
