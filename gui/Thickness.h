// Thickness: the four edges of a margin or padding in screen pixels, a value.
// Equality compares the four fields exactly.
#pragma once

#include <cstddef>
#include <string>

namespace Tarvo::Framework::GUI {

class Thickness {
 public:
  Thickness() = default;
  explicit Thickness(float uniformLength) : Thickness(uniformLength, uniformLength, uniformLength, uniformLength) {}
  Thickness(float leftAndRight, float topAndBottom) : Thickness(leftAndRight, topAndBottom, leftAndRight, topAndBottom) {}
  Thickness(float left, float top, float right, float bottom) : _Left(left), _Top(top), _Right(right), _Bottom(bottom) {}
  static const Thickness Empty;

  float Left() const { return _Left; }
  float Top() const { return _Top; }
  float Right() const { return _Right; }
  float Bottom() const { return _Bottom; }
  void SetLeft(float v) { _Left = v; }
  void SetTop(float v) { _Top = v; }
  void SetRight(float v) { _Right = v; }
  void SetBottom(float v) { _Bottom = v; }
  float Horizontal() const { return _Left + _Right; }
  float Vertical() const { return _Top + _Bottom; }

  bool Equals(const Thickness& o) const { return *this == o; }
  friend bool operator==(const Thickness& a, const Thickness& b) {
    return a._Left == b._Left && a._Top == b._Top && a._Right == b._Right && a._Bottom == b._Bottom;
  }
  friend bool operator!=(const Thickness& a, const Thickness& b) { return !(a == b); }
  std::size_t GetHashCode() const;
  // "{Left},{Top},{Right},{Bottom}"
  std::string ToString() const;

 private:
  float _Left = 0, _Top = 0, _Right = 0, _Bottom = 0;
};

}  // namespace Tarvo::Framework::GUI
