// LineRenderer: a polyline as data - points (in world space or the object's
// local space), widths and colours at both ends, a loop flag. Its bounds hold
// every point, grown by half the wider end. GetPosition out of range answers zero.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer();
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; a negative count is zero.
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, const Vector3& position);  // ignored out of range
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  Bounds localBounds() const override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace Engine
