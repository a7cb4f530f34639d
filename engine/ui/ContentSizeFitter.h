// ContentSizeFitter: sizes its own element to the min or preferred size that the
// element's layout components report (a text's preferred width, a group's content),
// per axis; Unconstrained leaves the axis alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class ContentSizeFitter : public Component, public ILayoutSelfController, public IRectDimensionsListener {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return _horizontalFit; }
  FitMode verticalFit() const { return _verticalFit; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

 private:
  void Fit(int axis);
  void SetDirty();

  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
  CachedRect _rect;
};

}  // namespace Engine::UI
