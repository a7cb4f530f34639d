// Control: a leaf of the tree, drawn with one immediate-mode GUI call and an
// optional style (empty: the skin's). FocusableControl adds the tab index, the
// focus state with GotFocus and LostFocus, the hand-over of the engine's keyboard
// focus to the control's GUI name at the end of its next draw after it gained
// focus, and KeyDown and KeyUp raised from the current GUI event while focused.
// Focus states: unfocused; focused with the hand-over pending; focused.
#pragma once

#include <memory>

#include "engine/gui/GUIStyle.h"
#include "gui/BaseControl.h"

namespace Tarvo::Framework::GUI {

class Control : public BaseControl {
 public:
  GUI::ControlType ControlType() const override { return GUI::ControlType::Control; }
  virtual const std::shared_ptr<Engine::GUI::GUIStyle>& Style() const { return _Style; }
  virtual void SetStyle(std::shared_ptr<Engine::GUI::GUIStyle> style) { _Style = std::move(style); }

 private:
  std::shared_ptr<Engine::GUI::GUIStyle> _Style;
};

// What can hold a frame's focus.
class IFocusable {
 public:
  virtual ~IFocusable() = default;
  virtual bool IsEnabled() const = 0;
  virtual void SetIsEnabled(bool enabled) = 0;
  virtual bool IsFocusable() const = 0;
  virtual ControlEventHandler& GotFocusEvent() = 0;
  virtual ControlEventHandler& LostFocusEvent() = 0;
  virtual int TabIndex() const = 0;
  virtual void SetTabIndex(int index) = 0;
  virtual bool IsFocused() const = 0;
  virtual void SetIsFocused(bool focused) = 0;
  virtual bool IsExtendedFocusable() const = 0;
  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
  virtual bool HandleCommand(const UICommand& command) = 0;
  virtual void Focus() = 0;
  virtual void DisableFocusable() = 0;
  virtual void EnableFocusable() = 0;
  virtual void HandleEvent(Engine::GUI::Event* e) = 0;
};

class FocusableControl : public Control, public IFocusable {
 public:
  ControlEventHandler GotFocus, LostFocus;
  KeyEventHandler KeyDown, KeyUp;
  bool WantsKeyEvents = false;

  bool IsEnabled() const override { return Control::IsEnabled(); }
  void SetIsEnabled(bool enabled) override { Control::SetIsEnabled(enabled); }
  bool IsFocusable() const override { return _IsFocusable; }
  ControlEventHandler& GotFocusEvent() override { return GotFocus; }
  ControlEventHandler& LostFocusEvent() override { return LostFocus; }
  int TabIndex() const override { return _TabIndex; }
  void SetTabIndex(int index) override { _TabIndex = index; }
  bool IsFocused() const override { return _IsFocused; }
  void SetIsFocused(bool focused) override;
  bool IsExtendedFocusable() const override { return false; }
  const std::string& Name() const override { return Control::Name(); }
  void SetName(std::string name) override { Control::SetName(std::move(name)); }
  bool HandleCommand(const UICommand& command) override { return Control::HandleCommand(command); }
  // Asks the owner frame to focus this control; nothing outside a frame.
  void Focus() override;
  void DisableFocusable() override { _IsFocusable = false; }
  void EnableFocusable() override { _IsFocusable = true; }
  void HandleEvent(Engine::GUI::Event* e) override;

 protected:
  virtual void OnGotFocus();
  virtual void OnLostFocus();
  void EndRender() override;

 private:
  int _TabIndex = 0;
  bool _IsFocusable = true;
  bool _IsFocused = false;
  bool _SetFocuse = false;
};

}  // namespace Tarvo::Framework::GUI
