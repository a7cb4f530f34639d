#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

namespace {
Plane FromRow(const Vector4& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  Plane p;
  if (length <= 0) return p;
  p.normal = Vector3(v.x / length, v.y / length, v.z / length);
  p.distance = v.w / length;
  return p;
}
Vector4 Add(const Vector4& a, const Vector4& b, float sign) {
  return {a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z, a.w + sign * b.w};
}
}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  Frustum f;
  f.planes = {FromRow(Add(r3, r0, 1)), FromRow(Add(r3, r0, -1)), FromRow(Add(r3, r1, 1)),
              FromRow(Add(r3, r1, -1)), FromRow(Add(r3, r2, 1)), FromRow(Add(r3, r2, -1))};
  return f;
}

bool Frustum::Contains(const Vector3& point) const {
  for (const Plane& p : planes) {
    if (p.GetDistanceToPoint(point) < 0) return false;
  }
  return true;
}

}  // namespace Engine
