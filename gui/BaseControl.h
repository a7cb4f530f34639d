// BaseControl: a node of the retained control tree drawn through the engine's
// immediate-mode GUI. It holds the logical position (pixels before scaling),
// margin, alignments, dock side, grid cell, visibility, scale factor, rotation and
// the render area its parent's layout gives it; it raises mouse events from the
// current GUI event and frames its drawing (enabled state, rotation).
// Setters notify only on change (ScaleFactor, Parent, Name, Tag, UserData,
// Rotation and RotateRenderArea store silently). Notices, in order:
//   Position (and X, Y, Width, Height) -> PositionChanged, then LayoutChanged
//   Visibility                         -> VisibilityChanged, then LayoutChanged
//   Margin, alignments, Dock, cell     -> LayoutChanged
//   RenderArea                         -> RenderAreaChanged
// Controls are shared (std::shared_ptr); Parent is a plain back link that the
// owning collection sets and clears, so a removed control never points at its old
// panel. Main thread only, inside the GUI pass or code the host runs there.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "gui/IControl.h"
#include "gui/Size.h"
#include "gui/Thickness.h"
#include "gui/UICommand.h"
#include "gui/UIEventArgs.h"

namespace Tarvo::Framework::GUI {

class BaseControl : public IControl {
  // What every pass reads of every control, together after the vtable pointer: a
  // pass over a tree then touches few cache lines of each control.
  GUI::Visibility _Visibility = GUI::Visibility::Visible;
  float _Rotation = 0.0f;
  bool _IsEnabled = true;
  bool _IsStylesLoaded = false;
  bool _ApplyGUIEnableCalled = false;
  bool _IsMouseOver = false;

 public:
  bool RotateRenderArea = false;
  bool WantsMouseEvents = false;
  // Set by the tree's user for controls drawn inside a scroll view.
  bool IsInScrollView = false;
  bool IsHandlingEventInternal = false;

 private:
  IControl* _Parent = nullptr;  // not a Ref: set and cleared by the owning collection, also in its destructor
  Engine::Rect _RenderArea{0, 0, 0, 0};
  std::string _Name;

 public:
  BaseControl() = default;
  ~BaseControl() override = default;
  BaseControl(const BaseControl&) = delete;
  BaseControl& operator=(const BaseControl&) = delete;

  // --- IControl ---
  bool IsEnabled() const override;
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
  IControl* Parent() const override { return _Parent; }
  const std::string& Tag() const override { return _Tag; }
  void SetTag(std::string tag) override { _Tag = std::move(tag); }
  const std::any& UserData() const override { return _UserData; }
  void SetUserData(std::any data) override { _UserData = std::move(data); }

  virtual bool IsFocusable() const { return false; }
  virtual float LayoutWidth() const;
  virtual float LayoutHeight() const;
  // Set by the owning collection; a derived control may refuse a parent by throwing.
  virtual void SetParent(IControl* parent) { _Parent = parent; }
  virtual const std::string& Name() const { return _Name; }
  virtual void SetName(std::string name) { _Name = std::move(name); }
  virtual float Rotation() const { return _Rotation; }
  virtual void SetRotation(float degrees) { _Rotation = degrees; }

  float ScaleFactor() const { return _ScaleFactor; }
  void SetScaleFactor(float factor) { _ScaleFactor = factor > 0.01f ? factor : 0.01f; }
  float ActualWidth() const { return _RenderArea.width; }
  float ActualHeight() const { return _RenderArea.height; }
  // A negative extent (a layout may make one) reads as 0.
  GUI::Size RenderSize() const;
  Thickness Margin() const;
  void SetMargin(const Thickness& margin);
  const Engine::Rect& RenderArea() const { return _RenderArea; }
  void SetRenderArea(const Engine::Rect& area);
  GUI::VerticalAlignment VerticalAlignment() const { return _VerticalAlignment; }
  void SetVerticalAlignment(GUI::VerticalAlignment a);
  GUI::HorizontalAlignment HorizontalAlignment() const { return _HorizontalAlignment; }
  void SetHorizontalAlignment(GUI::HorizontalAlignment a);
  GUI::Dock Dock() const { return _Dock; }
  void SetDock(GUI::Dock dock);
  int Row() const { return _Row; }
  void SetRow(int row);
  int Column() const { return _Column; }
  void SetColumn(int column);
  int RowSpan() const { return _RowSpan; }
  void SetRowSpan(int span);
  int ColumnSpan() const { return _ColumnSpan; }
  void SetColumnSpan(int span);
  GUI::Visibility Visibility() const { return _Visibility; }
  void SetVisibility(GUI::Visibility visibility);
  bool IsMouseOver() const { return _IsMouseOver; }
  std::shared_ptr<IContextMenu> ContextMenu;
  bool IsStylesLoaded() const { return _IsStylesLoaded; }

  // The frame above this control (nullptr when none), looked up on each call.
  Frame* OwnerFrame() const;
  // The node above it whose ControlType is Frame; nullptr when none.
  IControl* OwnerFrameNode() const;
  template <class T>
  T* FindInParents() const {
    for (IControl* p = _Parent; p != nullptr; p = p->Parent())
      if (auto* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
  }

  ControlEventHandler PositionChanged, RenderAreaChanged, LayoutChanged, VisibilityChanged;
  MouseEventHandler MouseEnter, MouseLeave;
  MouseClickEventHandler MouseDown, MouseUp;
  MouseMoveEventHandler MouseDrag, MouseMove, ScrollWheel;

  // -1 and below: None; 0 .. 6: Mouse0 .. Mouse6 (Left, Right, Middle first); 7 and up: Other.
  virtual MouseButton ConvertButton(int ebutton) const;
  // The current GUI event (nullptr: none): mouse enter and leave, mouse events, context click.
  virtual void HandleEvent(Engine::GUI::Event* e);
  // The control's GUI pass: nothing unless visible; begin, (inside a scroll view) the
  // event, Render, end.
  void OnGUI();
  virtual bool Contains(Engine::Vector2 point) const;
  virtual bool HandleCommand(const UICommand& command) { return false; }
  virtual bool IsInHierarchy(const BaseControl* c) const { return c == this; }
  virtual BaseControl* GetControlAtPoint(Engine::Vector2 point) { return Contains(point) ? this : nullptr; }
  void BringToFront();
  void BringToBack();

 protected:
  virtual void OnPositionChanged();
  virtual void OnRenderAreaChanged();
  virtual void OnLayoutChanged();
  virtual void OnVisibilityChanged();
  virtual void MouseEnterEvent(MouseEventArgs& args);
  virtual void MouseLeaveEvent(MouseEventArgs& args);
  virtual void MouseDownEvent(MouseClickEventArgs& args);
  virtual void MouseUpEvent(MouseClickEventArgs& args);
  virtual void MouseDragEvent(MouseMoveEventArgs& args);
  virtual void MouseMoveEvent(MouseMoveEventArgs& args);
  virtual void OnScrollWheel(MouseMoveEventArgs& args);
  virtual void LoadStyles() {}
  virtual void Render() = 0;
  virtual void BeginRender();
  virtual void EndRender();
  virtual void ApplyGUIEnable(bool enable);
  virtual void RestoreGUIEnable();
  // Steps 1-4 of the base event handling; HandleEvent overrides call it.
  void BaseHandleEvent(Engine::GUI::Event* e);

 private:
  float _ScaleFactor = 1.0f;
  Engine::Rect _Position{0, 0, 300, 16};
  Thickness _Margin;
  GUI::VerticalAlignment _VerticalAlignment = GUI::VerticalAlignment::Stretch;
  GUI::HorizontalAlignment _HorizontalAlignment = GUI::HorizontalAlignment::Stretch;
  std::string _Tag;
  std::any _UserData;
  GUI::Dock _Dock = GUI::Dock::Top;
  int _Row = 0, _Column = 0;
  int _RowSpan = 1, _ColumnSpan = 1;
  Engine::Matrix4x4 _SavedMatrix = Engine::Matrix4x4::identity;
};

}  // namespace Tarvo::Framework::GUI
