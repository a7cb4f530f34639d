// ToggleButton: a leaf drawn by the engine's toggle; each change of IsChecked
// raises Checked or Unchecked, then Changed. ToggleButtonGroup keeps one member
// checked: checking one unchecks the others, and with ForceChecked (the default)
// unchecking the checked member checks it again, so only checking another member
// moves the check (raising Unchecked, Checked, Changed, Changed in that order);
// with ForceChecked false a member may be left unchecked. A group holds its
// members as plain links: a toggle leaves its group when it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/LeafControls.h"

namespace Tarvo::Framework::GUI {

class IToggleButton {
 public:
  virtual ~IToggleButton() = default;
  virtual ControlEventHandler& CheckedEvent() = 0;
  virtual ControlEventHandler& UncheckedEvent() = 0;
  virtual bool IsChecked() const = 0;
  virtual void SetIsChecked(bool checked) = 0;
};

class ToggleButtonGroup {
 public:
  bool ForceChecked = true;
  std::string Name;

  ToggleButtonGroup() = default;
  ~ToggleButtonGroup();
  ToggleButtonGroup(const ToggleButtonGroup&) = delete;
  ToggleButtonGroup& operator=(const ToggleButtonGroup&) = delete;

  void Add(IToggleButton* button);
  bool Remove(IToggleButton* button);
  int Count() const { return static_cast<int>(_Buttons.size()); }

 private:
  void button_Checked(BaseControl* sender, const Engine::EventArgs& args);
  void button_Unchecked(BaseControl* sender, const Engine::EventArgs& args);
  IToggleButton* Member(BaseControl* sender) const;

  std::vector<IToggleButton*> _Buttons;  // not a Ref: a button leaves in its destructor, the group lets all go in its own
  bool _IsInChange = false;
};

class ToggleButton : public FocusableControl, public IToggleButton {
 public:
  ControlContent Content;
  ControlEventHandler Checked, Unchecked, Changed;

  ~ToggleButton() override;
  ControlEventHandler& CheckedEvent() override { return Checked; }
  ControlEventHandler& UncheckedEvent() override { return Unchecked; }
  bool IsChecked() const override { return _IsChecked; }
  void SetIsChecked(bool checked) override;
  const std::shared_ptr<ToggleButtonGroup>& Group() const { return _Group; }
  void SetGroup(std::shared_ptr<ToggleButtonGroup> group);
  // Enter flips the check.
  bool HandleCommand(const UICommand& command) override;

 protected:
  void Render() override;
  virtual void OnChecked() { Checked.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnUnchecked() { Unchecked.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnChanged() { Changed.Raise(this, Engine::EventArgs::Empty); }

 private:
  void Flip(bool checked);
  bool _IsChecked = false;
  std::shared_ptr<ToggleButtonGroup> _Group;
};

}  // namespace Tarvo::Framework::GUI
