// Size: a width and height, never negative. Empty (both negative infinity) is the
// size of nothing; any size with a negative width counts as empty in Equals.
// Errors: a negative width or height throws ArgumentException; changing an empty
// size throws InvalidOperationException.
#pragma once

#include <cstddef>
#include <string>

#include "engine/math/Vector2.h"

namespace Tarvo::Framework::GUI {

class Size {
 public:
  Size(float width, float height);
  static const Size Empty;

  float Width() const { return _Width; }
  float Height() const { return _Height; }
  void SetWidth(float width);
  void SetHeight(float height);
  bool IsEmpty() const { return _Width < 0; }

  // Empty equals every size with a negative width; otherwise both fields by float
  // equality that takes a NaN as equal to a NaN.
  bool Equals(const Size& other) const;
  static bool Equals(const Size& a, const Size& b) { return a.Equals(b); }
  // Plain float comparison of both fields (a NaN equals nothing).
  friend bool operator==(const Size& a, const Size& b) { return a._Width == b._Width && a._Height == b._Height; }
  friend bool operator!=(const Size& a, const Size& b) { return !(a == b); }
  std::size_t GetHashCode() const;
  // "Width : {0}, Height : {1}"
  std::string ToString() const;

  explicit operator Engine::Vector2() const { return {_Width, _Height}; }
  explicit Size(const Engine::Vector2& v) : Size(v.x, v.y) {}

 private:
  struct EmptyTag {};
  explicit Size(EmptyTag);
  float _Width;
  float _Height;
};

}  // namespace Tarvo::Framework::GUI
