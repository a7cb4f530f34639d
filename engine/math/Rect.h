// Rect: an axis-aligned 2D rectangle (x, y = the minimum corner, width,
// height), a value type; y grows upward. Contains() includes the minimum edges
// and excludes the maximum edges; Overlaps() needs a shared interior. Negative
// sizes are kept as given; the allowInverse forms treat them as flipped.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static const Rect zero;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Setting a minimum keeps the maximum where it is, and the reverse.
  constexpr void SetXMin(float v) { const float old = xMax(); x = v; width = old - x; }
  constexpr void SetYMin(float v) { const float old = yMax(); y = v; height = old - y; }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
  constexpr void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }
  constexpr void SetPosition(const Vector2& v) { x = v.x; y = v.y; }
  constexpr void SetSize(const Vector2& v) { width = v.x; height = v.y; }
  // Moves the rectangle, keeping its size.
  constexpr void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
  constexpr void Set(float x_, float y_, float w, float h) { x = x_; y = y_; width = w; height = h; }

  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
  constexpr bool Contains(const Vector3& p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    const bool inX = (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
    const bool inY = (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
    return inX && inY;
  }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
    if (!allowInverse) return Overlaps(o);
    return OrderMinMax(*this).Overlaps(OrderMinMax(o));
  }
  // (0,0) is the minimum corner, (1,1) the maximum; results are clamped.
  static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& n) {
    return {Mathf::LerpUnclamped(r.x, r.xMax(), Mathf::Clamp01(n.x)),
            Mathf::LerpUnclamped(r.y, r.yMax(), Mathf::Clamp01(n.y))};
  }
  static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
  }
  constexpr bool Equals(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }

 private:
  static constexpr Rect OrderMinMax(Rect r) {
    if (r.width < 0.0f) { r.x += r.width; r.width = -r.width; }
    if (r.height < 0.0f) { r.y += r.height; r.height = -r.height; }
    return r;
  }
};

// Exact comparison, as the engine compares rectangles.
constexpr bool operator==(const Rect& a, const Rect& b) { return a.Equals(b); }

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace Engine
