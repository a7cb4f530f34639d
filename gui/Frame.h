// Frame: the root of one control tree. It owns a GridPanel as its only child, lays
// it out into its rectangle, hands it the current GUI event (the precedence
// control first, then the focused control, then the grid), raises its own key
// events, draws it, and keeps the frame's focus in step with the engine's
// keyboard focus by name. A host (a menu, a scene behaviour) calls OnGUI once per
// GUI event and Update once per frame.
// Window: a frame drawn inside the engine's GUI window, numbered in construction
// order from a static (ResetIdsForTests), optionally draggable.
// The constructor's two size notices reach only the base: nothing can listen yet.
// IsEnabled false draws the tree disabled and takes no events (a menu disables the
// view under a dialog). A focused or precedence control that leaves the tree (it or
// a panel above it removed) is forgotten at once, and a focused one is told it lost
// the focus. Each GUI event reaches a control once: the panels pass over the
// precedence and the focused control, which the frame handed it first. A window
// routes the event inside its GUI window, in the window's coordinates, where its
// grid is laid out and drawn. Errors: an empty name throws
// ArgumentException("Invalid name of Frame").
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/gui/GUIStyle.h"
#include "gui/GridPanel.h"
#include "gui/LeafControls.h"
#include "ui/pages/Dialog.h"

namespace Tarvo::Framework::GUI {

class Menu;

class Frame : public IControl {
 public:
  using FrameEventHandler = Engine::Event<Frame*, const Engine::EventArgs&>;
  using FrameKeyEventHandler = Engine::Event<Frame*, KeyEventArgs&>;
  using DialogHandler = Engine::Event<Frame*>;

  explicit Frame(std::string name, std::shared_ptr<GridPanel> grid = nullptr);
  ~Frame() override;
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // --- IControl ---
  bool IsEnabled() const override { return _IsEnabled; }
  void SetIsEnabled(bool enabled) override { _IsEnabled = enabled; }
  Engine::Rect Position() const override { return _Position; }
  void SetPosition(const Engine::Rect& position) override;
  float X() const override { return _Position.x; }
  void SetX(float x) override;
  float Y() const override { return _Position.y; }
  void SetY(float y) override;
  float Width() const override { return _Position.width; }
  void SetWidth(float width) override;
  float Height() const override { return _Position.height; }
  void SetHeight(float height) override;
  GUI::ControlType ControlType() const override { return GUI::ControlType::Frame; }
  IControl* Parent() const override { return nullptr; }
  const std::string& Tag() const override { return _Tag; }
  void SetTag(std::string tag) override { _Tag = std::move(tag); }
  const std::any& UserData() const override { return _UserData; }
  void SetUserData(std::any data) override { _UserData = std::move(data); }
  Frame* AsFrame() override { return this; }
  const BaseControl* PrecedenceControl() const override { return _PrecedenceEvent; }
  bool IsHandedBeforeTheGrid(const BaseControl* control) const override;
  void FocusControl(IFocusable& control) override { FocusControl(&control); }
  void ForgetControls(const BaseControl& leaving) override;

  const std::string& Name() const { return _Name; }
  GridPanel& Grid() const { return *_Grid; }
  BaseControlCollection& Controls() const { return _Grid->Controls(); }
  GUI::Menu* Menu() const { return _Menu; }
  void SetMenu(GUI::Menu* menu) { _Menu = menu; }
  GUI::DialogResult DialogResult() const { return _DialogResult; }
  void SetDialogResult(GUI::DialogResult result) { _DialogResult = result; }

  IFocusable* FocusedControl() const { return _FocusedControl; }
  void SetFocusedControl(IFocusable* control);
  // Focuses a focusable control; an unfocusable one changes nothing.
  void FocusControl(IFocusable* focusable);
  // By name in the grid; a missing or unfocusable control clears the focus.
  void FocusControl(const std::string& controlName);
  void UnFocusControls();
  void NextTab();
  void PreviousTab();
  // True when pe became, or already is, the precedence control.
  bool RegisterPrecedenceEvent(BaseControl* pe);
  bool UnregisterPrecedenceEvent(BaseControl* pe);
  bool IsPrecedenceEvent(const BaseControl* pe) const { return pe != nullptr && pe == _PrecedenceEvent; }

  // Transitions; each resets the focus first. False: not done, ask again next step.
  bool EnterFrame();
  bool ShowFrame();
  bool HideFrame();
  // cancel set by OnLeave refuses the leave.
  bool LeaveFrame(bool& cancel);
  // Raises Dialog with a dialog that closed above this frame.
  void HandleDialog(Frame* dialog) { Dialog.Raise(dialog); }
  // The focused control, then the grid; then, with handleTabIndex, the arrows and
  // Tab move along the tab order.
  virtual bool HandleCommand(const UICommand& command, bool handleTabIndex);

  // The host's calls: once per GUI event, and once per frame after its transitions.
  virtual void OnGUI();
  virtual void Update();

  FrameEventHandler PositionChange;
  FrameKeyEventHandler KeyDown, KeyUp;
  DialogHandler Dialog;

 protected:
  virtual void OnPositionChange() { PositionChange.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnKeyDown(KeyEventArgs& args) { KeyDown.Raise(this, args); }
  virtual void OnKeyUp(KeyEventArgs& args) { KeyUp.Raise(this, args); }
  // Windows draw their grid in window-local coordinates.
  virtual bool LocalGrid() const { return false; }
  virtual void DrawControls();
  virtual bool OnEnter() { return true; }
  virtual bool OnLeave(bool& cancel);
  virtual bool OnHide() { return true; }
  virtual bool OnShow() { return true; }
  void UpdateLayout();
  void CheckEvents();
  // The grid drawn as a control (begin, the scroll-view hand-over, render, end).
  void DrawGrid();

 private:
  void ResetFocus();
  // The focused and the precedence control, dropped when no longer in the tree.
  IFocusable* LiveFocused();
  BaseControl* LivePrecedence();

  Engine::Rect _Position{0, 0, 0, 0};
  std::string _Name;
  std::shared_ptr<GridPanel> _Grid;
  // not a Ref: checked against the tree before each use (LiveFocused, LivePrecedence).
  IFocusable* _FocusedControl = nullptr;
  BaseControl* _FocusedNode = nullptr;  // not a Ref: the same control, for the tree check without a cast
  std::any _UserData;
  std::string _Tag;
  GUI::Menu* _Menu = nullptr;  // not a Ref: cleared by the menu's destructor; this one's leaves the menu
  GUI::DialogResult _DialogResult = GUI::DialogResult::None;
  bool _UnFocusRequestExecuted = false;
  bool _UnFocusRequest = false;
  bool _UnFocusRequestDotoExtendedIsFocused = false;
  std::string _FocusedControlName;
  BaseControl* _PrecedenceEvent = nullptr;  // not a Ref: tree-checked like _FocusedNode
  bool _IsEnabled = true;
  // The focused control the current event was handed to, while the grid routes it.
  const BaseControl* _HandedTheEvent = nullptr;  // not a Ref: compared by address, never followed
};

class Window : public Frame {
 public:
  explicit Window(std::string name);

  int Id() const { return _Id; }
  bool IsDraggable = false;
  bool FullDraggable = false;
  Engine::Rect DraggableArea{0, 0, 1000, 20};
  ControlContent Title;
  std::shared_ptr<Engine::GUI::GUIStyle> Style;

  static void ResetIdsForTests() { _IdGenerator = 0; }

 protected:
  bool LocalGrid() const override { return true; }
  void DrawControls() override;
  void DrawWindow(int id);

 private:
  static int _IdGenerator;
  int _Id;
};

}  // namespace Tarvo::Framework::GUI
