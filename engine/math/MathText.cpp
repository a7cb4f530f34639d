#include "engine/math/MathText.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <system_error>

namespace Engine {
namespace {

// Fixed decimals through to_chars: independent of the C and C++ locales.
std::string Number(float f, int decimals) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "?";
  std::string text(buffer, result.ptr);
  // "-0.00" reads as a fault in logs; print it as "0.00".
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

std::string List(std::initializer_list<float> values, int decimals) {
  std::string text = "(";
  bool first = true;
  for (float v : values) {
    if (!first) text += ", ";
    text += Number(v, decimals);
    first = false;
  }
  return text + ")";
}

}  // namespace

std::string ToString(const Vector2& v) { return List({v.x, v.y}, 2); }
std::string ToString(const Vector3& v) { return List({v.x, v.y, v.z}, 2); }
std::string ToString(const Vector4& v) { return List({v.x, v.y, v.z, v.w}, 2); }
std::string ToString(const Quaternion& q) { return List({q.x, q.y, q.z, q.w}, 5); }
std::string ToString(const Color& c) { return "RGBA" + List({c.r, c.g, c.b, c.a}, 3); }
std::string ToString(const Color32& c) {
  return "RGBA(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}
std::string ToString(const Rect& r) {
  return "(x:" + Number(r.x, 2) + ", y:" + Number(r.y, 2) + ", width:" + Number(r.width, 2) +
         ", height:" + Number(r.height, 2) + ")";
}
std::string ToString(const Bounds& b) {
  return "Center: " + ToString(b.center) + ", Extents: " + ToString(b.extents);
}

void PrintTo(const Vector2& v, std::ostream* os) { *os << ToString(v); }
void PrintTo(const Vector3& v, std::ostream* os) { *os << ToString(v); }
void PrintTo(const Vector4& v, std::ostream* os) { *os << ToString(v); }
void PrintTo(const Quaternion& q, std::ostream* os) { *os << ToString(q); }
void PrintTo(const Color& c, std::ostream* os) { *os << ToString(c); }
void PrintTo(const Color32& c, std::ostream* os) { *os << ToString(c); }
void PrintTo(const Rect& r, std::ostream* os) { *os << ToString(r); }
void PrintTo(const Bounds& b, std::ostream* os) { *os << ToString(b); }

}  // namespace Engine
