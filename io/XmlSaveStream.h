// The writer of the XML save form: each Create makes one free element holding
// one value under the record's field key; the record appends it to its own
// element. Numbers use the invariant text of NumberText.h.
//
//   value                 element content
//   --------------------  -----------------------------------------------------
//   numbers, bool         attribute V = number text
//   string                the text (null or empty: no text)
//   XML content           "<![CDATA[" content "]]>" (null or empty: no text)
//   byte array            attribute V = one character per byte (code 0..255)
//   Vector2/3, Vector4    children X, Y(, Z) / W, X, Y, Z; Quaternion W, X, Y, Z
//   Color                 children A, B, G, R
//   Bounds / Ray / Plane  Center, Size / Origin, Direction / Normal, Distance
//   Rect, RectInt         children X, Y, Width, Height
//   Matrix4x4             children M00, M01, ... M33 (row by row)
//   array                 attribute Lgh = count; children E0, E1, ...
//   nested record         the record's own children (empty slot: no children)
//   record array          attribute Lgh; children I0, I1, ... or "___NoData___"
//
// With UseBigValueName the attributes are "Value" and "Lenght" instead.
// Creating never fails.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/IStreamable.h"
#include "io/MathTypes.h"
#include "io/XmlDocument.h"

namespace Tarvo::Framework::IO {

class XmlSaveStream {
 public:
  static constexpr const char* NoData = "___NoData___";
  static constexpr const char* ElementBaseName = "E";

  XmlSaveStream() = default;
  // Also makes the element "SaveData", has the record save itself into it and
  // appends it to the document.
  explicit XmlSaveStream(const IStreamable& savable);

  IXmlDocument& Document() { return document_; }

  static bool UseBigValueName() { return useBigValueName_; }
  static void SetUseBigValueName(bool value) { useBigValueName_ = value; }
  static const char* ValueName() { return useBigValueName_ ? "Value" : "V"; }
  static const char* LenghtAttName() { return useBigValueName_ ? "Lenght" : "Lgh"; }
  // The text as one CDATA section; a "]]>" inside is split across two sections
  // so that the text reads back whole.
  static std::string ConvertToCDATA(std::string_view text);
  // The text with & " ' < > as the five predefined entity references.
  static std::string ValidateString(std::string_view str);

  using Element = std::unique_ptr<IXmlElement>;

  Element Create(std::string_view propertyName, std::int32_t value) const;
  Element Create(std::string_view propertyName, std::uint8_t value) const;
  Element Create(std::string_view propertyName, std::int8_t value) const;
  Element Create(std::string_view propertyName, std::int16_t value) const;
  Element Create(std::string_view propertyName, std::uint16_t value) const;
  Element Create(std::string_view propertyName, std::uint32_t value) const;
  Element Create(std::string_view propertyName, std::int64_t value) const;
  Element Create(std::string_view propertyName, double value) const;
  Element Create(std::string_view propertyName, std::uint64_t value) const;
  Element Create(std::string_view propertyName, float value) const;
  Element Create(std::string_view propertyName, bool value) const;
  Element Create(std::string_view propertyName, std::string_view value) const;
  Element Create(std::string_view propertyName, const std::string& value) const {
    return Create(propertyName, std::string_view(value));
  }
  Element Create(std::string_view propertyName, const char* value) const {
    return Create(propertyName, value ? std::string_view(value) : std::string_view());
  }
  Element Create(std::string_view propertyName, const std::optional<std::string>& value) const {
    return Create(propertyName, value ? std::string_view(*value) : std::string_view());
  }
  Element Create(std::string_view propertyName, const Engine::Bounds& value) const;
  Element Create(std::string_view propertyName, const Engine::Vector3& value) const;
  Element Create(std::string_view propertyName, const Engine::Color& value) const;
  Element Create(std::string_view propertyName, const Engine::Matrix4x4& value) const;
  Element Create(std::string_view propertyName, const Engine::Plane& value) const;
  Element Create(std::string_view propertyName, const Engine::Quaternion& value) const;
  Element Create(std::string_view propertyName, const Engine::Ray& value) const;
  Element Create(std::string_view propertyName, const Engine::Rect& value) const;
  Element Create(std::string_view propertyName, const Engine::RectInt& value) const;
  Element Create(std::string_view propertyName, const Engine::Vector2& value) const;
  Element Create(std::string_view propertyName, const Engine::Vector4& value) const;

  Element Create(std::string_view propertyName, const std::vector<std::int32_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::uint8_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::int8_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::int16_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::uint16_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::uint32_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::int64_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::uint64_t>& values) const;
  Element Create(std::string_view propertyName, const std::vector<double>& values) const;
  Element Create(std::string_view propertyName, const std::vector<float>& values) const;
  Element Create(std::string_view propertyName, const std::vector<bool>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::string>& values) const;
  Element Create(std::string_view propertyName, const std::vector<std::optional<std::string>>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Bounds>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Vector3>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Color>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Matrix4x4>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Plane>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Quaternion>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Ray>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Rect>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::RectInt>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Vector2>& values) const;
  Element Create(std::string_view propertyName, const std::vector<Engine::Vector4>& values) const;

  Element CreateXml(std::string_view propertyName, std::string_view xmlContent) const;
  Element CreateXml(std::string_view propertyName, const std::vector<std::string>& xmlContents) const;

  // Nested records; a null pointer gives an element without children.
  Element CreateSavable(std::string_view propertyName, const IStreamable* savable);
  template <ReferenceRecord T>
  Element Create(std::string_view propertyName, const std::shared_ptr<T>& savable) {
    return CreateSavable(propertyName, savable.get());
  }
  template <ValueRecord T>
  Element Create(std::string_view propertyName, const T& savable) {
    return CreateSavable(propertyName, &savable);
  }
  template <ReferenceRecord T>
  Element Create(std::string_view propertyName, const std::vector<std::shared_ptr<T>>& savables) {
    Element e = NewArray(propertyName, savables.size());
    for (std::size_t i = 0; i < savables.size(); ++i) AppendSlot(*e, i, savables[i].get());
    return e;
  }
  template <ValueRecord T>
  Element Create(std::string_view propertyName, const std::vector<T>& savables) {
    Element e = NewArray(propertyName, savables.size());
    for (std::size_t i = 0; i < savables.size(); ++i) AppendSlot(*e, i, &savables[i]);
    return e;
  }

 private:
  Element NewArray(std::string_view propertyName, std::size_t count) const;
  void AppendSlot(IXmlElement& array, std::size_t index, const IStreamable* savable);
  template <class V>
  Element CreateArray(std::string_view propertyName, const std::vector<V>& values) const;

  XmlDocument document_;
  static inline bool useBigValueName_ = false;
};

}  // namespace Tarvo::Framework::IO
