#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (m == _horizontalFit) return;
  _horizontalFit = m;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (m == _verticalFit) return;
  _verticalFit = m;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (RectTransform* rt = _rect.Get(*this)) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = _rect.Get(*this);
  if (rt == nullptr) return;
  const FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
  if (mode == FitMode::Unconstrained) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine::UI
