// IControl: what every node of the control tree offers (BaseControl and the frame).
// The frame-side hooks at the end let the tree reach its frame without knowing its
// class: a frame answers AsFrame, names its precedence control (which takes events
// before the panels), tells the panels which controls it handed the current event
// already, focuses controls and forgets those that leave its tree; other nodes
// answer nothing.
// IContextMenu: a menu a control opens on a context click (no class implements it here).
#pragma once

#include <any>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "gui/Enums.h"

namespace Tarvo::Framework::GUI {

class BaseControl;
class Frame;
class IFocusable;

class IControl {
 public:
  virtual ~IControl() = default;
  virtual bool IsEnabled() const = 0;
  virtual void SetIsEnabled(bool enabled) = 0;
  virtual Engine::Rect Position() const = 0;
  virtual void SetPosition(const Engine::Rect& position) = 0;
  virtual float X() const = 0;
  virtual void SetX(float x) = 0;
  virtual float Y() const = 0;
  virtual void SetY(float y) = 0;
  virtual float Width() const = 0;
  virtual void SetWidth(float width) = 0;
  virtual float Height() const = 0;
  virtual void SetHeight(float height) = 0;
  virtual GUI::ControlType ControlType() const = 0;
  // A plain back link; empty for a root.
  virtual IControl* Parent() const = 0;
  virtual const std::string& Tag() const = 0;
  virtual void SetTag(std::string tag) = 0;
  virtual const std::any& UserData() const = 0;
  virtual void SetUserData(std::any data) = 0;

  // Frame side.
  virtual Frame* AsFrame() { return nullptr; }
  virtual const BaseControl* PrecedenceControl() const { return nullptr; }
  // True for a control the frame handed the current event before its grid: the
  // panels pass it over, so one event reaches one control once.
  virtual bool IsHandedBeforeTheGrid(const BaseControl* control) const { return false; }
  virtual void FocusControl(IFocusable& control) {}
  // `leaving` and the controls below it are about to leave the tree.
  virtual void ForgetControls(const BaseControl& leaving) {}
};

class IContextMenu {
 public:
  virtual ~IContextMenu() = default;
  virtual BaseControl* Owner() const = 0;
  virtual void Show(BaseControl* owner, Engine::Vector2 position) = 0;
};

}  // namespace Tarvo::Framework::GUI
