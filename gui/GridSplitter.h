// GridSplitter: a box in a grid cell that, dragged with the left button, grows the
// definition before it and shrinks the one after it (within their limits), then
// rewrites the grid's definitions so the new proportions last: pixel ones keep
// pixels, every other one becomes a star, the stars summing to 1000. A vertical
// splitter resizes columns, a horizontal one rows. While dragging it is its
// frame's precedence control, so it takes every event first; a release anywhere or
// a press outside it ends the drag, and drags outside the grid change nothing.
// Only a grid may be its parent: another throws InvalidOperationException("you
// must add GridSplitter to a Grid") and the collection stays as it was. With every
// non-pixel definition at size 0 a drag rewrites nothing (the weights would be 0/0).
#pragma once

#include <vector>

#include "gui/LeafControls.h"

namespace Tarvo::Framework::GUI {

class GridSplitter : public Box {
 public:
  GridSplitter();

  float OverFlow() const { return _OverFlow; }
  void SetOverFlow(float overflow) { _OverFlow = overflow; }
  GUI::Orientation Orientation() const { return _Orientation; }
  void SetOrientation(GUI::Orientation orientation) { _Orientation = orientation; }
  bool IsDragging() const { return _IsMouseDown; }
  // The render area widened by OverFlow across the splitter.
  const Engine::Rect& HitBand() const { return _RenderAreaWidthOverFlow; }

  void SetParent(IControl* parent) override;
  void HandleEvent(Engine::GUI::Event* e) override;

 protected:
  void OnRenderAreaChanged() override;
  void MouseDownEvent(MouseClickEventArgs& args) override;
  void MouseUpEvent(MouseClickEventArgs& args) override;
  void MouseDragEvent(MouseMoveEventArgs& args) override;

 private:
  void BalanceGrid(Engine::Vector2 mouseDelta);
  static void Balance(std::vector<float>& sizes, const std::vector<float>& minSizes, const std::vector<float>& maxSizes,
                      int index, int indexSpan, float delta);

  float _OverFlow = 2.0f;
  GUI::Orientation _Orientation = GUI::Orientation::Horizontal;
  Engine::Rect _RenderAreaWidthOverFlow;
  bool _IsMouseDown = false;
  // Kept between drags so that a drag allocates nothing after the first.
  std::vector<float> _Sizes, _Min, _Max;
};

}  // namespace Tarvo::Framework::GUI
