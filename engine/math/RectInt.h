// RectInt: an axis-aligned rectangle of ints (x, y = the minimum corner,
// width, height), a value type. Contains() includes the minimum edges and
// excludes the maximum edges, so a rectangle of width w holds w columns.
#pragma once

#include "engine/math/Vector2Int.h"

namespace Engine {

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr RectInt(const Vector2Int& position, const Vector2Int& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  constexpr int xMin() const { return Mathf::Min(x, x + width); }
  constexpr int yMin() const { return Mathf::Min(y, y + height); }
  constexpr int xMax() const { return Mathf::Max(x, x + width); }
  constexpr int yMax() const { return Mathf::Max(y, y + height); }
  constexpr Vector2Int position() const { return {x, y}; }
  constexpr Vector2Int size() const { return {width, height}; }
  constexpr Vector2Int min() const { return {xMin(), yMin()}; }
  constexpr Vector2Int max() const { return {xMax(), yMax()}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }

  constexpr bool Contains(const Vector2Int& p) const {
    return p.x >= xMin() && p.y >= yMin() && p.x < xMax() && p.y < yMax();
  }
  constexpr bool Overlaps(const RectInt& o) const {
    return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
  }
};

constexpr bool operator==(const RectInt& a, const RectInt& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace Engine
