#include "gui/GridSplitter.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "gui/Frame.h"
#include "gui/GridPanel.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

GridSplitter::GridSplitter() { WantsMouseEvents = true; }

void GridSplitter::SetParent(IControl* parent) {
  if (parent != nullptr && dynamic_cast<GridPanel*>(parent) == nullptr)
    throw Engine::InvalidOperationException("you must add GridSplitter to a Grid");
  Box::SetParent(parent);
}

void GridSplitter::OnRenderAreaChanged() {
  Box::OnRenderAreaChanged();
  Engine::Rect r = RenderArea();
  if (_Orientation == GUI::Orientation::Vertical) {
    r.x -= _OverFlow;
    r.width += 2 * _OverFlow;
  } else {
    r.y -= _OverFlow;
    r.height += 2 * _OverFlow;
  }
  _RenderAreaWidthOverFlow = r;
}

void GridSplitter::HandleEvent(G::Event* e) {
  if (e == nullptr || !IsEnabled() || e->type == G::EventType::Used) return;
  const Engine::Vector2 p = e->mousePosition;
  if (!_IsMouseDown) {
    const Engine::Rect& band = _RenderAreaWidthOverFlow;
    const bool inBand = p.x >= band.x && p.x < band.xMax() && p.y >= band.y && p.y < band.yMax();
    if (WantsMouseEvents && e->type == G::EventType::MouseDown && inBand && ConvertButton(e->button) == MouseButton::Mouse0) {
      MouseClickEventArgs args(p, e->modifiers, MouseButton::Mouse0, e->clickCount);
      MouseDownEvent(args);
      if (args.Handled) e->Use();
    }
    BaseHandleEvent(e);
    return;
  }
  if (e->type == G::EventType::MouseDown && !Contains(p)) {
    if (Frame* frame = OwnerFrame()) frame->UnregisterPrecedenceEvent(this);
    _IsMouseDown = false;
    return;
  }
  if (e->type == G::EventType::MouseDrag) {
    MouseMoveEventArgs args(p, e->modifiers, ConvertButton(e->button), e->delta);
    MouseDragEvent(args);
    if (args.Handled) e->Use();
    return;
  }
  // A release reported under another type still ends the drag.
  if (e->type == G::EventType::MouseUp || e->rawType == G::EventType::MouseUp) {
    MouseClickEventArgs args(p, e->modifiers, ConvertButton(e->button), e->clickCount);
    MouseUpEvent(args);
    if (args.Handled) e->Use();
    return;
  }
  BaseHandleEvent(e);
}

void GridSplitter::MouseDownEvent(MouseClickEventArgs& args) {
  if (args.Button() == MouseButton::Mouse0) {
    Frame* frame = OwnerFrame();
    _IsMouseDown = frame != nullptr && frame->RegisterPrecedenceEvent(this);
    args.Handled = true;
  }
  Box::MouseDownEvent(args);
}

void GridSplitter::MouseUpEvent(MouseClickEventArgs& args) {
  if (args.Button() == MouseButton::Mouse0 && _IsMouseDown) {
    if (Frame* frame = OwnerFrame()) frame->UnregisterPrecedenceEvent(this);
    _IsMouseDown = false;
    args.Handled = true;
  }
  Box::MouseUpEvent(args);
}

void GridSplitter::MouseDragEvent(MouseMoveEventArgs& args) {
  if (_IsMouseDown) {
    if (auto* grid = dynamic_cast<GridPanel*>(Parent())) {
      const Engine::Rect& r = grid->RenderArea();
      const Engine::Vector2 p = args.MousePosition();
      if (p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax()) {
        BalanceGrid(args.Delta);
        args.Handled = true;
      }
    }
  }
  Box::MouseDragEvent(args);
}

namespace {
template <class D>
void Read(const DefinitionCollection<D>& defs, float scale, std::vector<float>& sizes, std::vector<float>& mins,
          std::vector<float>& maxs) {
  sizes.clear();
  mins.clear();
  maxs.clear();
  for (const auto& d : defs) {
    sizes.push_back(d->RenderLength() / scale);
    mins.push_back(d->MinLength());
    maxs.push_back(d->MaxLength());
  }
}

template <class D>
void Write(DefinitionCollection<D>& defs, const std::vector<float>& sizes) {
  float sum = 0.0f;
  bool stars = false;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (defs[static_cast<int>(i)]->Length().IsAbsolute()) continue;
    stars = true;
    sum += sizes[i];
  }
  if (stars && !(sum > 0.0f)) return;
  for (size_t i = 0; i < sizes.size(); ++i) {
    D& d = *defs[static_cast<int>(i)];
    d.SetLength(d.Length().IsAbsolute() ? GridLength(sizes[i], GridUnitType::Pixel)
                                        : GridLength(sizes[i] / sum * 1000.0f, GridUnitType::Star));
  }
}
}  // namespace

void GridSplitter::BalanceGrid(Engine::Vector2 mouseDelta) {
  auto* grid = dynamic_cast<GridPanel*>(Parent());
  if (grid == nullptr) return;
  if (_Orientation == GUI::Orientation::Vertical) {
    Read(grid->ColumnDefinitions(), ScaleFactor(), _Sizes, _Min, _Max);
    Balance(_Sizes, _Min, _Max, Column(), ColumnSpan(), mouseDelta.x);
    Write(grid->ColumnDefinitions(), _Sizes);
  } else {
    Read(grid->RowDefinitions(), ScaleFactor(), _Sizes, _Min, _Max);
    Balance(_Sizes, _Min, _Max, Row(), RowSpan(), mouseDelta.y);
    Write(grid->RowDefinitions(), _Sizes);
  }
}

void GridSplitter::Balance(std::vector<float>& sizes, const std::vector<float>& minSizes, const std::vector<float>& maxSizes,
                           int index, int indexSpan, float delta) {
  const int length = static_cast<int>(sizes.size());
  int span = std::max(0, indexSpan - 1);
  if (index + span >= length) span = length - index - 1;
  auto clamp = [&](int i, float v) {
    if (v < minSizes[static_cast<size_t>(i)]) v = minSizes[static_cast<size_t>(i)];
    if (v > maxSizes[static_cast<size_t>(i)]) v = maxSizes[static_cast<size_t>(i)];
    return v;
  };
  const int p = index - 1;
  const bool before = index >= 1 && index < length;
  if (before) {
    const float grown = clamp(p, sizes[static_cast<size_t>(p)] + delta);
    delta = grown - sizes[static_cast<size_t>(p)];
    sizes[static_cast<size_t>(p)] = grown;
  }
  const int n = index + span + 1;
  if (n < 0 || n >= length) return;
  const float old = sizes[static_cast<size_t>(n)];
  sizes[static_cast<size_t>(n)] = clamp(n, old - delta);
  const float rest = old - sizes[static_cast<size_t>(n)] - delta;
  // The definition before gives back what the one after could not absorb.
  if (std::fabs(rest) > 0.9f && before) sizes[static_cast<size_t>(p)] += rest;
}

}  // namespace Tarvo::Framework::GUI
