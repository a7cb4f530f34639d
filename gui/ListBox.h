// ListBox: a stack panel of any child controls inside the engine's scroll view,
// with single, multiple or extended selection by mouse, touch and keys. In single
// mode a press makes the item under it a candidate and the release near the same
// place selects it (a move of more than half an item, or a touch drag of more
// than 5 px, drops the candidate); a press on the selected item is a click, or a
// double click within DoubleClickInterval. Keys move the selection (Shift grows
// it in the multiple modes) and auto-scroll keeps the keyed item in view. The
// padding holds the scrollbar's room on the side Orientation gives it. Children
// removed while selected leave the selection at once, in every mode, and a
// removed press candidate is dropped: the selection links children, it owns none,
// and never answers one the list no longer holds. SelectedItems in single mode
// throws InvalidOperationException.
#pragma once

#include <memory>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/gui/GUIStyle.h"
#include "gui/LeafControls.h"
#include "gui/SimplePanels.h"

namespace Tarvo::Framework::GUI {

enum class SelectionMode : std::int32_t { Single = 0, Multiple = 1, Extended = 2 };

class ListBox : public StackPanel, public IFocusable {
 public:
  ListBox();
  ~ListBox() override;

  bool AutoScroll = true;
  GUI::SelectionMode SelectionMode = GUI::SelectionMode::Single;
  float DoubleClickInterval = 0.4f;
  std::shared_ptr<Engine::GUI::GUIStyle> SelectedStyle;
  std::shared_ptr<Box> Background = std::make_shared<Box>();
  std::shared_ptr<Box> FocusedBackground = std::make_shared<Box>();
  std::shared_ptr<Engine::GUI::GUIStyle> HorizontalScrollbarStyle, VerticalScrollbarStyle;
  bool AlwayShowHorizontal = false, AlwayShowVertical = false;
  bool HandleScrollWheel = true;
  ControlEventHandler GotFocus, LostFocus, SelectionChanged, SelectedDoubleClick, SelectedClick;

  BaseControlCollection& Items() { return Controls(); }
  const std::vector<BaseControl*>& SelectedItems() const;
  // Single mode only: other modes answer nullptr and ignore the setter.
  BaseControl* SelectedItem() const;
  void SetSelectedItem(BaseControl* item);
  int SelectedIndex() const { return _SelectedIndex; }
  void SetSelectedIndex(int index);
  Engine::Vector2 ScrollPosition() const { return _ScrollPosition; }
  void SetScrollPosition(Engine::Vector2 p);
  void SetScrollX(float x);
  void SetScrollY(float y);
  float ScrollbarThickness() const { return _ScrollbarThickness; }
  void SetScrollbarThickness(float thickness);
  bool BackgroundVisible() const { return Background->Visibility() == Visibility::Visible; }
  void SetBackgroundVisible(bool v) { Background->SetVisibility(v ? Visibility::Visible : Visibility::Hidden); }

  Thickness Padding() const override;
  void SetPadding(const Thickness& padding) override;
  GUI::Orientation Orientation() const override { return StackPanel::Orientation(); }
  void SetOrientation(GUI::Orientation o) override;

  // --- IFocusable ---
  bool IsEnabled() const override { return StackPanel::IsEnabled(); }
  void SetIsEnabled(bool enabled) override { StackPanel::SetIsEnabled(enabled); }
  bool IsFocusable() const override { return _IsFocusable; }
  ControlEventHandler& GotFocusEvent() override { return GotFocus; }
  ControlEventHandler& LostFocusEvent() override { return LostFocus; }
  int TabIndex() const override { return _TabIndex; }
  void SetTabIndex(int index) override { _TabIndex = index; }
  bool IsFocused() const override { return _IsFocused; }
  void SetIsFocused(bool focused) override;
  bool IsExtendedFocusable() const override { return true; }
  const std::string& Name() const override { return StackPanel::Name(); }
  void SetName(std::string name) override { StackPanel::SetName(std::move(name)); }
  bool HandleCommand(const UICommand& command) override;
  // The children are laid out clear of the scrollbar's room.
  void UpdateLayout() override;
  void Focus() override;
  void DisableFocusable() override { _IsFocusable = false; }
  void EnableFocusable() override { _IsFocusable = true; }
  void HandleEvent(Engine::GUI::Event* e) override { StackPanel::HandleEvent(e); }

 protected:
  void Render() override;
  void BeginRender() override;
  void EndRender() override;
  virtual void OnGotFocus() { GotFocus.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnLostFocus() { LostFocus.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnSelectionChanged() { SelectionChanged.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnSelectedDoubleClick();
  virtual void OnSelectedClick() { SelectedClick.Raise(this, Engine::EventArgs::Empty); }

 private:
  void Items_LayoutChange(BaseControlCollection* sender, const Engine::EventArgs& args);
  bool IsSelected(const BaseControl* c) const;
  void Toggle(BaseControl* c);
  int IndexOf(const BaseControl* c) const { return Controls().IndexOf(c); }
  BaseControl* Child(int i) const { return i >= 0 && i < Controls().Count() ? Controls()[i].get() : nullptr; }
  Engine::Rect ViewArea() const;
  bool MouseDown(Engine::GUI::Event& e);
  bool MouseUp(Engine::GUI::Event& e);
  bool ShiftKeys(const UICommand& command, bool previous, bool next);
  bool SingleKeys(const UICommand& command, bool previous, bool next);
  void FocusByFrame();

  int _TabIndex = 0;
  bool _KeyHandled = false;
  bool _IsFocused = false;
  bool _IsFocusable = true;
  // not a Ref: children of this list only, pruned on the removal notice (Items_LayoutChange).
  std::vector<BaseControl*> _SelectedItems;
  int _SelectedIndex = -1;
  TimeWatch _DoubleClickTW;
  Engine::Vector2 _ScrollPosition;
  Engine::Rect _ScrollViewRect;
  float _ScrollbarThickness = 16;
  bool _IgnoreScrollbarThickness = false;
  int _SingleSelectedCandidateIndex = -1;
  BaseControl* _SingleSelectedCandidate = nullptr;  // not a Ref: a child, pruned like _SelectedItems
  int _KnownChildCount = 0;  // at the last notice: a drop means a child left
  bool _SelectionPruned = false;  // reported by the next Render
  Engine::Vector2 _SingleSelectedCandidateMousePosition;
  Engine::Vector2 _SingleSelectedDeltaTouchMove;
};

}  // namespace Tarvo::Framework::GUI
