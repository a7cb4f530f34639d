/*
 * Turns elements of an XML tree back into numbers, strings, engine math types and arrays of these.
 * A scalar comes from an attribute of its element; a composite such as a plane or a ray comes from
 * child elements matched by name, whose own values are read the same way. Missing or unparsable
 * numbers quietly become defaults, while a bad array length or byte text throws. Array readers
 * take a declared length from the element and fill the items from its children in order. The
 * allowance for items declared without a child is a member of the stream, so arrays read through
 * one stream draw on it together.
 */
#include "io/XmlLoadStream.h"


#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "io/Exceptions.h"
#include "io/NumberText.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

namespace {

// Shared by the scalar and component readers. An absent attribute and text that does not parse
// both give V{}, that is 0 or false, so a caller cannot tell them from a stored zero.
template <class V>
V ReadNumber(const IXmlElement& e) {
  const std::optional<std::string_view> text = XmlLoadStream::GetValue(e);
  if (!text) return V{};
  return NumberText::TryParse<V>(*text).value_or(V{});
}

// Sets the components whose child names match; the others keep their value.
template <std::size_t N, class F>
void ReadComponents(IXmlElement& e, const char* const (&names)[N], F assign) {
  // Children may come in any order, and unknown names are skipped. The index given to assign is
  // the position in names, so each caller's names and its use of i must stay in step. When a name
  // occurs twice, assign runs twice and the later child wins.
  for (IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    for (std::size_t i = 0; i < N; ++i) {
      if (name == names[i]) {
        assign(i, child);
        // Ends only the search through names; the loop over the children goes on.
        break;
      }
    }
  }
}

// A free function, so that the bounds, plane and ray readers can use it for their nested vectors.
// Components without a child stay 0.
Engine::Vector3 Vector3Of(IXmlElement& e) {
  static const char* const names[] = {"X", "Y", "Z"};
  Engine::Vector3 v(0, 0, 0);
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { v[static_cast<int>(i)] = ReadNumber<float>(c); });
  return v;
}

}  // namespace

// The save stream's attribute name takes precedence, and "Value" is tried only when that one is
// absent. The result is a view, to be used before the element's attributes change.
std::optional<std::string_view> XmlLoadStream::GetValue(const IXmlElement& e) {
  if (auto value = e.GetAttribute(XmlSaveStream::ValueName())) return value;
  return e.GetAttribute("Value");
}

// A missing or unparsable length counts as 0. The attribute is looked up as spelled here; under
// another spelling the array would read as having length 0.
std::int32_t XmlLoadStream::GetLength(const IXmlElement& e) const {
  std::optional<std::string_view> text = e.GetAttribute(XmlSaveStream::LenghtAttName());
  if (!text) text = e.GetAttribute("Lenght");
  if (!text) return 0;
  return NumberText::TryParse<std::int32_t>(*text).value_or(0);
}

// Checks a declared length before memory is allocated for it. Items backed by children cost
// nothing; the rest are charged to sparseBytesLeft_. With length 10, 4 children and 4-byte items,
// 6 * 4 = 24 bytes are charged. A length below the child count passes here, and ReadArray then
// throws.
std::size_t XmlLoadStream::CheckedLength(IXmlElement& e, std::size_t itemBytes) {
  const std::int32_t count = GetLength(e);
  if (count < 0) throw OverflowException("Arithmetic operation resulted in an overflow.");
  const auto wanted = static_cast<std::size_t>(count);
  const std::size_t children = e.ChildCount();
  if (wanted > children) {
    const auto missingBytes = static_cast<std::int64_t>((wanted - children) * itemBytes);
    if (missingBytes > sparseBytesLeft_) throw Engine::FormatException("Array count larger than its items.");
    // Charged after the check, so the allowance is not overdrawn, and never given back here: many
    // small sparse arrays use it up just as one large array does.
    sparseBytesLeft_ -= missingBytes;
  }
  return wanted;
}

template <class V, class F>
std::vector<V> XmlLoadStream::ReadArray(IXmlElement& e, F readItem) {
  const std::size_t count = CheckedLength(e, sizeof(V));
  // Items are value-initialized first, so those past the last child keep V{}.
  std::vector<V> values(count);
  std::size_t k = 0;
  for (IXmlElement& child : e.Children()) {
    // Surplus children are an error, not ignored: length 2 with 3 children throws at the third,
    // and a missing length with one child throws at once.
    if (k >= count) throw IndexOutOfRangeException();
    values[k++] = readItem(child);
  }
  return values;
}

std::int32_t XmlLoadStream::ReadInt(IXmlElement& e) { return ReadNumber<std::int32_t>(e); }
std::uint8_t XmlLoadStream::ReadByte(IXmlElement& e) { return ReadNumber<std::uint8_t>(e); }
std::int8_t XmlLoadStream::ReadSByte(IXmlElement& e) { return ReadNumber<std::int8_t>(e); }
std::int16_t XmlLoadStream::ReadShort(IXmlElement& e) { return ReadNumber<std::int16_t>(e); }
std::uint16_t XmlLoadStream::ReadUShort(IXmlElement& e) { return ReadNumber<std::uint16_t>(e); }
std::uint32_t XmlLoadStream::ReadUInt(IXmlElement& e) { return ReadNumber<std::uint32_t>(e); }
std::int64_t XmlLoadStream::ReadLong(IXmlElement& e) { return ReadNumber<std::int64_t>(e); }
double XmlLoadStream::ReadDouble(IXmlElement& e) { return ReadNumber<double>(e); }
std::uint64_t XmlLoadStream::ReadULong(IXmlElement& e) { return ReadNumber<std::uint64_t>(e); }
float XmlLoadStream::ReadFloat(IXmlElement& e) { return ReadNumber<float>(e); }
bool XmlLoadStream::ReadBoolean(IXmlElement& e) { return ReadNumber<bool>(e); }

// Element text wins over the attribute, even when that text is present but empty. With neither,
// the result is an empty string, so absence is not reported.
std::string XmlLoadStream::ReadString(IXmlElement& e) {
  if (e.Value()) return *e.Value();
  if (const auto value = GetValue(e)) return std::string(*value);
  return {};
}

Engine::Bounds XmlLoadStream::ReadBounds(IXmlElement& e) {
  static const char* const names[] = {"Center", "Size"};
  Engine::Vector3 parts[2] = {{0, 0, 0}, {0, 0, 0}};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { parts[i] = Vector3Of(c); });
  return Engine::Bounds(parts[0], parts[1]);
}

// The names run A, B, G, R, so channel[0] is alpha. A missing alpha child gives 0, not 1.
Engine::Color XmlLoadStream::ReadColor(IXmlElement& e) {
  static const char* const names[] = {"A", "B", "G", "R"};
  float channel[4] = {0, 0, 0, 0};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { channel[i] = ReadNumber<float>(c); });
  Engine::Color color;
  color.a = channel[0];
  color.b = channel[1];
  color.g = channel[2];
  color.r = channel[3];
  return color;
}

// A child named M12 sets row 1, column 2. Cells without a child keep what the default constructor
// gave them.
Engine::Matrix4x4 XmlLoadStream::ReadMatrix4x4(IXmlElement& e) {
  Engine::Matrix4x4 m;
  for (IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    // M followed by row and column digits 0..3.
    if (name.size() != 3 || name[0] != 'M' || name[1] < '0' || name[1] > '3' || name[2] < '0' || name[2] > '3') continue;
    m(name[1] - '0', name[2] - '0') = ReadNumber<float>(child);
  }
  return m;
}

Engine::Plane XmlLoadStream::ReadPlane(IXmlElement& e) {
  static const char* const names[] = {"Normal", "Distance"};
  Engine::Vector3 normal(0, 0, 0);
  float distance = 0;
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) {
    if (i == 0) {
      normal = Vector3Of(c);
    } else {
      distance = ReadNumber<float>(c);
    }
  });
  return Engine::Plane(normal, distance);
}

// W is first in names but last in the constructor call, hence part[0] at the end. An element
// without components gives all zeros, not the identity rotation.
Engine::Quaternion XmlLoadStream::ReadQuaternion(IXmlElement& e) {
  static const char* const names[] = {"W", "X", "Y", "Z"};
  float part[4] = {0, 0, 0, 0};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { part[i] = ReadNumber<float>(c); });
  return Engine::Quaternion(part[1], part[2], part[3], part[0]);
}

Engine::Ray XmlLoadStream::ReadRay(IXmlElement& e) {
  static const char* const names[] = {"Origin", "Direction"};
  Engine::Vector3 origin(0, 0, 0);
  // This default holds only when there is no Direction child. A Direction child without components
  // yields (0, 0, 0) through Vector3Of.
  Engine::Vector3 direction(0, 0, 1);
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) {
    if (i == 0) {
      origin = Vector3Of(c);
    } else {
      direction = Vector3Of(c);
    }
  });
  return Engine::Ray(origin, direction);
}

Engine::Rect XmlLoadStream::ReadRect(IXmlElement& e) {
  static const char* const names[] = {"X", "Y", "Width", "Height"};
  float part[4] = {0, 0, 0, 0};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { part[i] = ReadNumber<float>(c); });
  return Engine::Rect(part[0], part[1], part[2], part[3]);
}

Engine::RectInt XmlLoadStream::ReadRectInt(IXmlElement& e) {
  static const char* const names[] = {"X", "Y", "Width", "Height"};
  // Parsed as integers, unlike ReadRect; text that does not parse as one leaves 0.
  std::int32_t part[4] = {0, 0, 0, 0};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { part[i] = ReadNumber<std::int32_t>(c); });
  return Engine::RectInt(part[0], part[1], part[2], part[3]);
}

Engine::Vector2 XmlLoadStream::ReadVector2(IXmlElement& e) {
  static const char* const names[] = {"X", "Y"};
  float part[2] = {0, 0};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { part[i] = ReadNumber<float>(c); });
  return Engine::Vector2(part[0], part[1]);
}

Engine::Vector3 XmlLoadStream::ReadVector3(IXmlElement& e) { return Vector3Of(e); }

// As with the quaternion, W is read into part[0] and passed last.
Engine::Vector4 XmlLoadStream::ReadVector4(IXmlElement& e) {
  static const char* const names[] = {"W", "X", "Y", "Z"};
  float part[4] = {0, 0, 0, 0};
  ReadComponents(e, names, [&](std::size_t i, IXmlElement& c) { part[i] = ReadNumber<float>(c); });
  return Engine::Vector4(part[1], part[2], part[3], part[0]);
}

// Unlike the other arrays, this one is packed into a single attribute, one character per byte, so
// neither a length nor children are consulted. A missing attribute gives an empty array; text that
// cannot be converted throws.
std::vector<std::uint8_t> XmlLoadStream::ReadByteArray(IXmlElement& e) {
  const std::optional<std::string_view> text = GetValue(e);
  if (!text) return {};
  std::optional<std::vector<std::uint8_t>> bytes = Utf8::ToLatin1(*text);
  if (!bytes) throw OverflowException("Value was either too large or too small for an unsigned byte.");
  // The move is needed because *bytes is an lvalue inside the optional, and returning it plainly
  // would copy the vector.
  return std::move(*bytes);
}

// Arrays: the k-th item from the k-th child, each read as the single value.
std::vector<std::int32_t> XmlLoadStream::ReadIntArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadInt>(e); }
// An item whose value is missing or unparsable still fills its place with 0, so later items keep
// their index.
std::vector<std::int8_t> XmlLoadStream::ReadSByteArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadSByte>(e); }
std::vector<std::int16_t> XmlLoadStream::ReadShortArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadShort>(e); }
std::vector<std::uint16_t> XmlLoadStream::ReadUShortArray(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadUShort>(e);
}
std::vector<std::uint32_t> XmlLoadStream::ReadUIntArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadUInt>(e); }
std::vector<std::int64_t> XmlLoadStream::ReadLongArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadLong>(e); }
std::vector<double> XmlLoadStream::ReadDoubleArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadDouble>(e); }
std::vector<std::uint64_t> XmlLoadStream::ReadULongArray(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadULong>(e);
}
std::vector<float> XmlLoadStream::ReadFloatArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadFloat>(e); }
std::vector<bool> XmlLoadStream::ReadBooleanArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadBoolean>(e); }
// Items that have a child are always set, if only to an empty string; those past the last child
// stay nullopt.
std::vector<std::optional<std::string>> XmlLoadStream::ReadStringArray(IXmlElement& e) {
  return ReadArray<std::optional<std::string>>(e, [this](IXmlElement& c) { return std::optional(ReadString(c)); });
}
std::vector<Engine::Bounds> XmlLoadStream::ReadBoundsArray(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadBounds>(e);
}
std::vector<Engine::Color> XmlLoadStream::ReadColorArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadColor>(e); }
std::vector<Engine::Matrix4x4> XmlLoadStream::ReadMatrix4x4Array(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadMatrix4x4>(e);
}
std::vector<Engine::Plane> XmlLoadStream::ReadPlaneArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadPlane>(e); }
std::vector<Engine::Quaternion> XmlLoadStream::ReadQuaternionArray(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadQuaternion>(e);
}
// An item without a Direction child still gets (0, 0, 1) from ReadRay.
std::vector<Engine::Ray> XmlLoadStream::ReadRayArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadRay>(e); }
std::vector<Engine::Rect> XmlLoadStream::ReadRectArray(IXmlElement& e) { return ReadArrayOf<&XmlLoadStream::ReadRect>(e); }
std::vector<Engine::RectInt> XmlLoadStream::ReadRectIntArray(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadRectInt>(e);
}
std::vector<Engine::Vector2> XmlLoadStream::ReadVector2Array(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadVector2>(e);
}
// The item's own name is not checked by ReadVector3; only its X, Y and Z children matter.
std::vector<Engine::Vector3> XmlLoadStream::ReadVector3Array(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadVector3>(e);
}
std::vector<Engine::Vector4> XmlLoadStream::ReadVector4Array(IXmlElement& e) {
  return ReadArrayOf<&XmlLoadStream::ReadVector4>(e);
}

}  // namespace Tarvo::Framework::IO
