// Text forms of the math value types for logs and test failure messages:
// "(1.00, 2.00, 3.00)", two decimals, "." as the decimal point whatever the
// locale. Not a storage format: saving writes the numbers themselves.
// PrintTo overloads let GoogleTest print these types readably.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Vector4& v);
std::string ToString(const Quaternion& q);
// "RGBA(1.000, 0.500, 0.000, 1.000)": three decimals, as colours are read.
std::string ToString(const Color& c);
// "RGBA(255, 128, 0, 255)".
std::string ToString(const Color32& c);
// "(x:1.00, y:2.00, width:3.00, height:4.00)".
std::string ToString(const Rect& r);
// "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)".
std::string ToString(const Bounds& b);

void PrintTo(const Vector2& v, std::ostream* os);
void PrintTo(const Vector3& v, std::ostream* os);
void PrintTo(const Vector4& v, std::ostream* os);
void PrintTo(const Quaternion& q, std::ostream* os);
void PrintTo(const Color& c, std::ostream* os);
void PrintTo(const Color32& c, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const Bounds& b, std::ostream* os);

}  // namespace Engine
