#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/PropertyRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

LineRenderer::LineRenderer() {
  static const bool registered = [] {
    using R = PropertyRegistry;
    R::RegisterClass<LineRenderer, Renderer>();
    R::AddField("useWorldSpace", &LineRenderer::useWorldSpace);
    R::AddField("loop", &LineRenderer::loop);
    R::AddField("startWidth", &LineRenderer::startWidth);
    R::AddField("endWidth", &LineRenderer::endWidth);
    R::AddField("startColor", &LineRenderer::startColor);
    R::AddField("endColor", &LineRenderer::endColor);
    return true;
  }();
  (void)registered;
}

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero;
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return Renderer::localBounds();
  // World-space points are brought into the local space the base carries out again
  // (one inverse for all of them; min and max kept apart, not re-centred a point).
  const Matrix4x4 toLocal = useWorldSpace ? transform().worldToLocalMatrix() : Matrix4x4::identity;
  Vector3 lo = toLocal.MultiplyPoint3x4(positions_.front()), hi = lo;
  for (const Vector3& p : positions_) {
    const Vector3 q = toLocal.MultiplyPoint3x4(p);
    lo = Vector3::Min(lo, q);
    hi = Vector3::Max(hi, q);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

}  // namespace Engine
