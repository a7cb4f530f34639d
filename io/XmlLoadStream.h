// The reader of the XML save form (the table in XmlSaveStream.h). Missing or
// unparsable values read as 0, false, the empty string or zero components.
// Array readers make GetLength(e) items and fill the k-th from the k-th child
// whatever its name; a child beyond the count throws IndexOutOfRangeException
// and a negative count OverflowException. Items the count promises but no child
// holds keep their default; damaged counts could make a small text allocate
// without bound, so past MaxSparseBytes of such items per stream the read throws
// FormatException. A byte-array character above 255 throws OverflowException.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/Exceptions.h"
#include "io/IStreamable.h"
#include "io/IXmlDocument.h"
#include "io/MathTypes.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::IO {

class XmlLoadStream {
 public:
  // Memory that items without a child may take, over all the arrays one stream reads.
  static constexpr std::int64_t MaxSparseBytes = std::int64_t{16} << 20;

  explicit XmlLoadStream(IXmlDocument& document) : document_(&document) {}
  IXmlDocument& Document() { return *document_; }

  // The value attribute's text (normal name, then the long one), or nullopt.
  static std::optional<std::string_view> GetValue(const IXmlElement& e);
  // The count attribute as an int32; 0 when missing or unparsable.
  std::int32_t GetLength(const IXmlElement& e) const;

  std::int32_t ReadInt(IXmlElement& e);
  std::uint8_t ReadByte(IXmlElement& e);
  std::int8_t ReadSByte(IXmlElement& e);
  std::int16_t ReadShort(IXmlElement& e);
  std::uint16_t ReadUShort(IXmlElement& e);
  std::uint32_t ReadUInt(IXmlElement& e);
  std::int64_t ReadLong(IXmlElement& e);
  double ReadDouble(IXmlElement& e);
  std::uint64_t ReadULong(IXmlElement& e);
  float ReadFloat(IXmlElement& e);
  bool ReadBoolean(IXmlElement& e);
  // The text; else the value attribute; else the empty string.
  std::string ReadString(IXmlElement& e);
  Engine::Bounds ReadBounds(IXmlElement& e);
  Engine::Color ReadColor(IXmlElement& e);
  Engine::Matrix4x4 ReadMatrix4x4(IXmlElement& e);
  Engine::Plane ReadPlane(IXmlElement& e);
  Engine::Quaternion ReadQuaternion(IXmlElement& e);
  Engine::Ray ReadRay(IXmlElement& e);
  Engine::Rect ReadRect(IXmlElement& e);
  Engine::RectInt ReadRectInt(IXmlElement& e);
  Engine::Vector2 ReadVector2(IXmlElement& e);
  Engine::Vector3 ReadVector3(IXmlElement& e);
  Engine::Vector4 ReadVector4(IXmlElement& e);

  std::vector<std::int32_t> ReadIntArray(IXmlElement& e);
  std::vector<std::uint8_t> ReadByteArray(IXmlElement& e);
  std::vector<std::int8_t> ReadSByteArray(IXmlElement& e);
  std::vector<std::int16_t> ReadShortArray(IXmlElement& e);
  std::vector<std::uint16_t> ReadUShortArray(IXmlElement& e);
  std::vector<std::uint32_t> ReadUIntArray(IXmlElement& e);
  std::vector<std::int64_t> ReadLongArray(IXmlElement& e);
  std::vector<double> ReadDoubleArray(IXmlElement& e);
  std::vector<std::uint64_t> ReadULongArray(IXmlElement& e);
  std::vector<float> ReadFloatArray(IXmlElement& e);
  std::vector<bool> ReadBooleanArray(IXmlElement& e);
  // Items without a child are null.
  std::vector<std::optional<std::string>> ReadStringArray(IXmlElement& e);
  std::vector<Engine::Bounds> ReadBoundsArray(IXmlElement& e);
  std::vector<Engine::Color> ReadColorArray(IXmlElement& e);
  std::vector<Engine::Matrix4x4> ReadMatrix4x4Array(IXmlElement& e);
  std::vector<Engine::Plane> ReadPlaneArray(IXmlElement& e);
  std::vector<Engine::Quaternion> ReadQuaternionArray(IXmlElement& e);
  std::vector<Engine::Ray> ReadRayArray(IXmlElement& e);
  std::vector<Engine::Rect> ReadRectArray(IXmlElement& e);
  std::vector<Engine::RectInt> ReadRectIntArray(IXmlElement& e);
  std::vector<Engine::Vector2> ReadVector2Array(IXmlElement& e);
  std::vector<Engine::Vector3> ReadVector3Array(IXmlElement& e);
  std::vector<Engine::Vector4> ReadVector4Array(IXmlElement& e);

  // Always calls the factory, then loads the new record from e.
  template <class T>
  RecordSlot<T> ReadSavable(IXmlElement& e, const CreateIStreamable<T>& creator) {
    RecordSlot<T> record = creator();
    RecordIn(record).Load(e, *this);
    return record;
  }
  // Slot k from the k-th child; a "___NoData___" child leaves the slot empty
  // (a value record keeps its default).
  template <class T>
  std::vector<RecordSlot<T>> ReadSavableArray(IXmlElement& e, const CreateIStreamable<T>& creator) {
    const std::size_t count = CheckedLength(e, sizeof(RecordSlot<T>));
    std::vector<RecordSlot<T>> records(count);
    std::size_t k = 0;
    for (IXmlElement& child : e.Children()) {
      if (k >= count) throw IndexOutOfRangeException();
      if (child.Name() != XmlSaveStream::NoData) records[k] = ReadSavable<T>(child, creator);
      ++k;
    }
    return records;
  }

 private:
  // GetLength(e), refused when negative or when its missing items overrun the budget.
  std::size_t CheckedLength(IXmlElement& e, std::size_t itemBytes);
  template <class V, class F>
  std::vector<V> ReadArray(IXmlElement& e, F readItem);
  // An array of what the single-value reader Read gives.
  template <auto Read>
  auto ReadArrayOf(IXmlElement& e) {
    using V = std::invoke_result_t<decltype(Read), XmlLoadStream&, IXmlElement&>;
    return ReadArray<V>(e, [this](IXmlElement& c) { return (this->*Read)(c); });
  }

  IXmlDocument* document_;  // not a Ref: a stream is made for one load of the caller's document
  std::int64_t sparseBytesLeft_ = MaxSparseBytes;
};

}  // namespace Tarvo::Framework::IO
