#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LayoutElement::SetDirty() {
  if (RectTransform* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkElementAndParentForRebuild(*rt);
}

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) {
  if (v == _ignoreLayout) return;
  _ignoreLayout = v;
  SetDirty();
}
void LayoutElement::SetMinWidth(float v) { Set(_minWidth, v); }
void LayoutElement::SetPreferredWidth(float v) { Set(_preferredWidth, v); }
void LayoutElement::SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
void LayoutElement::SetMinHeight(float v) { Set(_minHeight, v); }
void LayoutElement::SetPreferredHeight(float v) { Set(_preferredHeight, v); }
void LayoutElement::SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
void LayoutElement::SetLayoutPriority(int v) {
  if (v == _layoutPriority) return;
  _layoutPriority = v;
  SetDirty();
}

}  // namespace Engine::UI
