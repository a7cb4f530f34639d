#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Exceptions.h"
#include "gui/Size.h"
#include "gui/Thickness.h"

namespace Tarvo::Framework::GUI {

namespace {
// A float as the platform writes it by default: the shortest text that reads back,
// "." as the decimal point, "E" for exponents.
std::string Text(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, ec == std::errc() ? end : buf);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}
std::size_t Hash(float v) { return std::hash<float>{}(v); }
}  // namespace

// ---- Size ----

const Size Size::Empty{Size::EmptyTag{}};

Size::Size(EmptyTag) : _Width(-std::numeric_limits<float>::infinity()), _Height(-std::numeric_limits<float>::infinity()) {}

Size::Size(float width, float height) : _Width(width), _Height(height) {
  if (width < 0 || height < 0) throw Engine::ArgumentException("Width And Height of Size can not be negative");
}

void Size::SetWidth(float width) {
  if (IsEmpty()) throw Engine::InvalidOperationException("Can not modify empty size");
  if (width < 0) throw Engine::ArgumentException("Width of Size can not be negative");
  _Width = width;
}

void Size::SetHeight(float height) {
  if (IsEmpty()) throw Engine::InvalidOperationException("Can not modify empty size");
  if (height < 0) throw Engine::ArgumentException("Height of Size can not be negative");
  _Height = height;
}

bool Size::Equals(const Size& other) const {
  if (IsEmpty()) return other.IsEmpty();
  auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  return same(_Width, other._Width) && same(_Height, other._Height);
}

std::size_t Size::GetHashCode() const { return IsEmpty() ? 0 : Hash(_Width) ^ Hash(_Height); }

std::string Size::ToString() const { return "Width : " + Text(_Width) + ", Height : " + Text(_Height); }

// ---- Thickness ----

const Thickness Thickness::Empty{};

std::size_t Thickness::GetHashCode() const { return Hash(_Left) ^ Hash(_Top) ^ Hash(_Right) ^ Hash(_Bottom); }

std::string Thickness::ToString() const {
  return Text(_Left) + "," + Text(_Top) + "," + Text(_Right) + "," + Text(_Bottom);
}

}  // namespace Tarvo::Framework::GUI
