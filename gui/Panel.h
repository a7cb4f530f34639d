// Panel: a control with children (its Controls). It lays them out by giving each a
// RenderArea - recursively, only where invalidated, at most once per call of
// UpdateLayoutRecursive - draws them in collection order, routes the current GUI
// event from the front child back (a used event stops there; the panel's own mouse
// events still run), and answers hit tests, name searches and tab-order searches.
// Any notifying change of the panel or of a child invalidates it and, through its
// LayoutChanged, every panel up to the root. Concrete panels differ in
// UpdateLayout only. Lookups answer nullptr when nothing matches.
#pragma once

#include "gui/BaseControlCollection.h"
#include "gui/Control.h"

namespace Tarvo::Framework::GUI {

class Panel : public BaseControl {
 public:
  Panel();
  ~Panel() override;

  GUI::ControlType ControlType() const override { return GUI::ControlType::Panel; }
  BaseControlCollection& Controls() { return _Controls; }
  const BaseControlCollection& Controls() const { return _Controls; }
  bool FillToParent = false;
  bool AutoWidth = false;
  bool AutoHeight = false;

  virtual Thickness Padding() const { return _Padding; }
  virtual void SetPadding(const Thickness& padding);
  virtual void Invalidate() { _Invalidate = true; }
  bool IsInvalidated() const { return _Invalidate; }
  const Engine::Rect& DesiredSize() const { return _DesiredSize; }

  void UpdateLayoutRecursive();
  virtual void UpdateLayout() = 0;

  void HandleEvent(Engine::GUI::Event* e) override;
  bool HandleCommand(const UICommand& command) override;
  bool IsInHierarchy(const BaseControl* c) const override;
  BaseControl* GetControlAtPoint(Engine::Vector2 p) override;
  Control* FindControlByName(const std::string& controlName) const;

  IFocusable* FindControlByMaxTabIndex() const;
  IFocusable* FindControlByMaxTabIndexBefore(int before) const;
  IFocusable* FindControlByMinTabIndex() const;
  IFocusable* FindControlByMinTabIndexAfter(int tabIndex) const;
  IFocusable* FindControlByTabIndex(unsigned tabIndex) const;
  // The cores of the searches: strictly between the bounds, first met on ties.
  IFocusable* FindControlByMaxTabIndexBefore(int lower, int before) const;
  IFocusable* FindControlByMinTabIndexAfter(int upper, int after) const;

 protected:
  void OnRenderAreaChanged() override;
  void OnLayoutChanged() override;
  void Render() override;
  void BeginRender() override;
  Engine::Rect RenderAreaShrinksByPadding() const;
  // Places a child in a cell by its alignments and (unscaled) margin.
  static void SetControlRenderArea(BaseControl& c, const Engine::Rect& cell);
  // Every child takes the panel's scale factor.
  void ScaleChildren();

 private:
  void Controls_LayoutChange(BaseControlCollection* sender, const Engine::EventArgs& args);

  bool _Invalidate = true;
  Thickness _Padding;
  BaseControlCollection _Controls{this};
  Engine::Rect _DesiredSize;
};

}  // namespace Tarvo::Framework::GUI
