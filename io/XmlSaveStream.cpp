/*
 * Builds the element trees of the XML save form. Single numbers go through Number, float compounds
 * through Floats, and arrays through NewArray, which writes the count before the items are
 * appended in index order. Nested records recurse: CreateSavable hands the stream to the record's
 * Save, which calls Create again for its own fields. An element is returned unattached and reaches
 * the document only when a caller appends it. The attribute names come from a static switch shared
 * by all streams, so flipping it halfway through a save gives a tree with mixed names.
 */
#include "io/XmlSaveStream.h"

#include <initializer_list>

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
#include "io/NumberText.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

namespace {

using Element = XmlSaveStream::Element;

// The children count is only passed on to ReserveChildren; the element starts without children and
// the caller still has to append them.
std::unique_ptr<XmlElement> NewElement(std::string_view name, std::size_t children = 0) {
  auto e = std::make_unique<XmlElement>(name);
  if (children > 0) e->ReserveChildren(children);
  return e;
}

template <class V>
std::unique_ptr<XmlElement> Number(std::string_view name, V value) {
  auto e = NewElement(name);
  e->AddAttribute(XmlSaveStream::ValueName(), NumberText::Format(value));
  return e;
}

void AddFloat(XmlElement& parent, const char* name, float value) { parent.AppendChild(Number(name, value)); }

struct Component {
  const char* name;  // not a Ref: a string literal
  float value;
};

// A compound value: one float child per component, in the order given.
std::unique_ptr<XmlElement> Floats(std::string_view name, std::initializer_list<Component> components) {
  auto e = NewElement(name, components.size());
  for (const Component& c : components) AddFloat(*e, c.name, c.value);
  return e;
}

// Serves whole Vector3 values as well as the vector parts of Bounds, Ray and Plane, so a nested
// vector has the same X, Y, Z form as a free one.
std::unique_ptr<XmlElement> Vector3Element(std::string_view name, const Engine::Vector3& v) {
  return Floats(name, {{"X", v.x}, {"Y", v.y}, {"Z", v.z}});
}

// Indexed [row][column] like the matrix itself: entry [1][0] is "M10" and names value(1, 0).
const char* const kMatrixNames[4][4] = {{"M00", "M01", "M02", "M03"},
                                        {"M10", "M11", "M12", "M13"},
                                        {"M20", "M21", "M22", "M23"},
                                        {"M30", "M31", "M32", "M33"}};

// IndexedName("E", 2) gives "E2". The number is for people reading the text; the array readers go
// by the position of the child, not by its name.
std::string IndexedName(const char* prefix, std::size_t index) {
  std::string name = prefix;
  name += std::to_string(index);
  return name;
}

}  // namespace

// The record receives this stream while the constructor is still running, which works because
// document_ is built before the body starts. Until Save returns, the document does not hold the
// SaveData element yet.
XmlSaveStream::XmlSaveStream(const IStreamable& savable) {
  auto e = NewElement("SaveData");
  savable.Save(*e, *this);
  document_.AppendChild(std::move(e));
}

// For "a]]>b" the match is at 1: "a]]" is copied, the section is closed and reopened, and from
// becomes 3, so the tail is ">b". The result is "<![CDATA[a]]]]><![CDATA[>b]]>".
std::string XmlSaveStream::ConvertToCDATA(std::string_view text) {
  std::string out = "<![CDATA[";
  std::size_t from = 0;
  for (std::size_t at = text.find("]]>"); at != std::string_view::npos; at = text.find("]]>", from)) {
    // "]]" ends this section, ">" starts the next one.
    out.append(text.substr(from, at + 2 - from));
    out += "]]><![CDATA[";
    // Steps past "]]" but not past ">", which still has to be copied into the new section. As from
    // grows by at least two each round, the loop ends.
    from = at + 2;
  }
  // Without a match this copies the whole text; an empty text gives "<![CDATA[]]>".
  out.append(text.substr(from));
  out += "]]>";
  return out;
}

// The reserved size is enough when nothing needs escaping; each entity makes the result longer.
// Values for AddAttribute must stay raw, because the writer escapes them: a "&" sent through here
// first would end up as "&amp;amp;".
std::string XmlSaveStream::ValidateString(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  AppendEscapedAttribute(out, str);
  return out;
}

// One overload per number type keeps the exact type up to Number, where the text form is chosen.
Element XmlSaveStream::Create(std::string_view n, std::int32_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::uint8_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::int8_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::int16_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::uint16_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::uint32_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::int64_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, double v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, std::uint64_t v) const { return Number(n, v); }
Element XmlSaveStream::Create(std::string_view n, float v) const { return Number(n, v); }
// True is written as "True". The reader does not accept "1" for it, so the word must not be
// replaced by a digit.
Element XmlSaveStream::Create(std::string_view n, bool v) const { return Number(n, v); }

// The text becomes the element's content, not an attribute. Null strings arrive here as an empty
// view through the header's overloads, so null and empty give the same element and both read back
// as empty.
Element XmlSaveStream::Create(std::string_view propertyName, std::string_view value) const {
  auto e = NewElement(propertyName);
  e->SetValue(std::string(value));
  return e;
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Bounds& value) const {
  auto e = NewElement(propertyName, 2);
  e->AppendChild(Vector3Element("Center", value.center));
  // The full size is stored, not the extents: a box with extents {1, 2, 3} writes Size 2, 4, 6.
  e->AppendChild(Vector3Element("Size", value.size()));
  return e;
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Vector3& value) const {
  return Vector3Element(propertyName, value);
}

// ReadColor accepts the components in another order, so the order here matters for the exact text,
// not for loading.
Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Color& value) const {
  return Floats(propertyName, {{"A", value.a}, {"B", value.b}, {"G", value.g}, {"R", value.r}});
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Matrix4x4& value) const {
  auto e = NewElement(propertyName, 16);
  for (int row = 0; row < 4; ++row) {
    // Going through value(row, column) keeps the names right however the matrix lays out its
    // numbers in memory.
    for (int column = 0; column < 4; ++column) AddFloat(*e, kMatrixNames[row][column], value(row, column));
  }
  return e;
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Plane& value) const {
  auto e = NewElement(propertyName, 2);
  e->AppendChild(Vector3Element("Normal", value.normal));
  AddFloat(*e, "Distance", value.distance);
  return e;
}

// W comes first in the text although it is the last constructor argument: Quaternion(1, 2, 3, 4)
// writes W = 4, then X = 1, Y = 2, Z = 3.
Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Quaternion& value) const {
  return Floats(propertyName, {{"W", value.w}, {"X", value.x}, {"Y", value.y}, {"Z", value.z}});
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Ray& value) const {
  auto e = NewElement(propertyName, 2);
  e->AppendChild(Vector3Element("Origin", value.origin));
  e->AppendChild(Vector3Element("Direction", value.direction));
  return e;
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Rect& value) const {
  return Floats(propertyName, {{"X", value.x}, {"Y", value.y}, {"Width", value.width}, {"Height", value.height}});
}

// Cannot use Floats, since these are integers; the casts fix the type that Number sees to int32.
Element XmlSaveStream::Create(std::string_view propertyName, const Engine::RectInt& value) const {
  auto e = NewElement(propertyName, 4);
  e->AppendChild(Number("X", static_cast<std::int32_t>(value.x)));
  e->AppendChild(Number("Y", static_cast<std::int32_t>(value.y)));
  e->AppendChild(Number("Width", static_cast<std::int32_t>(value.width)));
  e->AppendChild(Number("Height", static_cast<std::int32_t>(value.height)));
  return e;
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Vector2& value) const {
  return Floats(propertyName, {{"X", value.x}, {"Y", value.y}});
}

Element XmlSaveStream::Create(std::string_view propertyName, const Engine::Vector4& value) const {
  return Floats(propertyName, {{"W", value.w}, {"X", value.x}, {"Y", value.y}, {"Z", value.z}});
}

// The caller must append exactly count children: one too many makes the reader throw, and a
// missing one reads as a default item. The count is written as an int32 because GetLength reads it
// as one, and it is present even when it is 0.
Element XmlSaveStream::NewArray(std::string_view propertyName, std::size_t count) const {
  auto e = NewElement(propertyName, count);
  e->AddAttribute(LenghtAttName(), NumberText::Format(static_cast<std::int32_t>(count)));
  return e;
}

template <class V>
Element XmlSaveStream::CreateArray(std::string_view propertyName, const std::vector<V>& values) const {
  Element e = NewArray(propertyName, values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The cast matters for vector<bool>, whose items are not real bool references: it yields a
    // plain bool, so that the bool overload of Create is chosen.
    e->AppendChild(Create(IndexedName(ElementBaseName, i), static_cast<const V&>(values[i])));
  }
  return e;
}

Element XmlSaveStream::Create(std::string_view n, const std::vector<std::int32_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::int8_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::int16_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::uint16_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::uint32_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::int64_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::uint64_t>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<double>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<float>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::string>& v) const { return CreateArray(n, v); }
// A null item still writes its element, without text, so later items keep their position. On
// reading it comes back as an empty string, not as null.
Element XmlSaveStream::Create(std::string_view n, const std::vector<std::optional<std::string>>& v) const {
  return CreateArray(n, v);
}
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Bounds>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Vector3>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Color>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Matrix4x4>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Plane>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Quaternion>& v) const {
  return CreateArray(n, v);
}
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Ray>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Rect>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::RectInt>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Vector2>& v) const { return CreateArray(n, v); }
Element XmlSaveStream::Create(std::string_view n, const std::vector<Engine::Vector4>& v) const { return CreateArray(n, v); }

Element XmlSaveStream::Create(std::string_view n, const std::vector<bool>& v) const { return CreateArray(n, v); }

// Bytes do not go through CreateArray: there is no count attribute, and the number of characters
// gives the length. A byte above 127 takes two bytes of UTF-8, so 0xE9 is stored as C3 A9.
Element XmlSaveStream::Create(std::string_view propertyName, const std::vector<std::uint8_t>& values) const {
  // The writer escapes the attribute (XmlElement.h) exactly as ValidateString does.
  auto e = NewElement(propertyName);
  e->AddAttribute(ValueName(), Utf8::FromLatin1(values));
  return e;
}

Element XmlSaveStream::CreateXml(std::string_view propertyName, std::string_view xmlContent) const {
  auto e = NewElement(propertyName);
  // The CDATA text is already markup, hence SetMarkupValue; set as plain text, the section marks
  // would read back as part of the content. Empty content skips the section altogether.
  if (!xmlContent.empty()) e->SetMarkupValue(ConvertToCDATA(xmlContent));
  return e;
}

// Same count and item names as a string array, so ReadStringArray reads it back.
Element XmlSaveStream::CreateXml(std::string_view propertyName, const std::vector<std::string>& xmlContents) const {
  Element e = NewArray(propertyName, xmlContents.size());
  for (std::size_t i = 0; i < xmlContents.size(); ++i) {
    e->AppendChild(CreateXml(IndexedName(ElementBaseName, i), xmlContents[i]));
  }
  return e;
}

// A null record does not come back as null: ReadSavable always calls its factory and loads from
// the childless element, which gives a record with whatever defaults its Load leaves.
Element XmlSaveStream::CreateSavable(std::string_view propertyName, const IStreamable* savable) {
  auto e = NewElement(propertyName);
  if (savable != nullptr) savable->Save(*e, *this);
  return e;
}

// Unlike a single field, an array slot can keep its null. The placeholder holds the position, so
// {a, null, b} writes I0, ___NoData___, I2 and b is read back into slot 2.
void XmlSaveStream::AppendSlot(IXmlElement& array, std::size_t index, const IStreamable* savable) {
  if (savable == nullptr) {
    array.AppendChild(NewElement(NoData));
    return;
  }
  array.AppendChild(CreateSavable(IndexedName("I", index), savable));
}

}  // namespace Tarvo::Framework::IO
