// Rows and columns of equal items whose length follows the group's cross size
// (square when SizeFactor is 1); the group then sizes itself to its content along
// its axis and reports that size to a LayoutElement on its own object (when there
// is one: preferred and minimum size along the axis, 0 across).
//   group       horizontal input        vertical input  horizontal layout        vertical layout
//   horizontal  base, then content size nothing         place, then content size nothing
//   vertical    base                    content size    nothing                  place
// FixedGridLayoutRow / FixedGridLayoutColumn sit beside the engine's grid group and
// set its cell size so that Rows rows (Columns columns) fill it, with a fixed ratio.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace Tarvo::Framework::UI {

class FixedLayoutGroup : public Engine::UI::HorizontalOrVerticalLayoutGroup {
 public:
  float SizeFactor() const { return _SizeFactor; }
  void SetSizeFactor(float value);
  bool IgnoreInactiveChild() const { return _IgnoreInactiveChild; }
  void SetIgnoreInactiveChild(bool value);

  // The child's rectangle through the reverse-arrangement flag; nullptr when none.
  Engine::UI::RectTransform* GetChild(int index) const;

 protected:
  explicit FixedLayoutGroup(int axis) : _Axis(axis) {}
  void Awake() override;
  void PlaceItems();
  void SizeContent();

  Engine::Ref<Engine::UI::LayoutElement> _LayoutElement;
  float _SizeFactor = 1;
  bool _IgnoreInactiveChild = false;

 private:
  bool Taken(const Engine::UI::RectTransform& child) const;
  int _Axis;
};

class FixedHorizontalLayoutGroup : public FixedLayoutGroup {
 public:
  FixedHorizontalLayoutGroup() : FixedLayoutGroup(0) {}
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}
};

class FixedVerticalLayoutGroup : public FixedLayoutGroup {
 public:
  FixedVerticalLayoutGroup() : FixedLayoutGroup(1) {}
  void CalculateLayoutInputVertical() override { SizeContent(); }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override { PlaceItems(); }
};

class FixedGridLayoutRow : public Engine::Component, public Engine::UI::ILayoutController {
 public:
  int Rows = 4;
  float WidthRatio = 1;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}
  // What the editor's validation does: fewer than one row becomes one.
  void OnValidate();

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::UI::GridLayoutGroup> _Grid;
};

class FixedGridLayoutColumn : public Engine::Component, public Engine::UI::ILayoutController {
 public:
  int Columns = 4;
  float HeigthRatio = 1.2f;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}
  void OnValidate();

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::UI::GridLayoutGroup> _Grid;
};

}  // namespace Tarvo::Framework::UI
