/*
 * Copies a rectangle between an element and a plain record, repairing a zero scale on the way out.
 * Reading stores the scale as it is; writing and the factory run the scale check.
 */
#include "base/ui/RectTransformData.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

void RectTransformData::CopyFrom(const Engine::Ref<Engine::UI::RectTransform>& element) {
  const Engine::UI::RectTransform* transform = element.Get();
  if (transform == nullptr) return;
  AnchorMin = transform->anchorMin();
  AnchorMax = transform->anchorMax();
  Pivot = transform->pivot();
  OffsetMin = transform->offsetMin();
  OffsetMax = transform->offsetMax();
  LocalScale = transform->localScale();
}

void RectTransformData::ApplyTo(Engine::UI::RectTransform& transform) {
  // Runs first and edits the record itself, so the scale written at the end, and the one kept
  // here, is the checked one.
  CheckScale();
  transform.SetPivot(Pivot);
  transform.SetOffsetMin(OffsetMin);
  transform.SetOffsetMax(OffsetMax);
  transform.SetAnchorMin(AnchorMin);
  transform.SetAnchorMax(AnchorMax);
  transform.SetLocalScale(LocalScale);
}

void RectTransformData::CheckScale() {
  using Engine::Mathf::Approximately;
  // All three must be near zero: (0, 2, 0) is kept as a deliberate flattening.
  if (Approximately(LocalScale.x, 0.0f) && Approximately(LocalScale.y, 0.0f) && Approximately(LocalScale.z, 0.0f)) {
    LocalScale = Engine::Vector3(1, 1, 1);
  }
}

RectTransformData RectTransformData::CreateRectTransformData() {
  RectTransformData d;
  d.CheckScale();
  return d;
}

}  // namespace Tarvo::Framework::UI
