#include "io/BinaryLoadStream.h"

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

namespace Tarvo::Framework::IO {

Engine::Bounds BinaryLoadStream::ReadBounds() {
  const Engine::Vector3 center = ReadVector3();
  const Engine::Vector3 size = ReadVector3();
  return Engine::Bounds(center, size);
}

Engine::Color BinaryLoadStream::ReadColor() {
  Engine::Color c;
  c.a = ReadFloat();
  c.b = ReadFloat();
  c.g = ReadFloat();
  c.r = ReadFloat();
  return c;
}

Engine::Matrix4x4 BinaryLoadStream::ReadMatrix4x4() {
  Engine::Matrix4x4 m;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) m(row, column) = ReadFloat();
  }
  return m;
}

Engine::Plane BinaryLoadStream::ReadPlane() {
  const Engine::Vector3 normal = ReadVector3();
  const float distance = ReadFloat();
  return Engine::Plane(normal, distance);
}

Engine::Quaternion BinaryLoadStream::ReadQuaternion() {
  Engine::Quaternion q;
  q.w = ReadFloat();
  q.x = ReadFloat();
  q.y = ReadFloat();
  q.z = ReadFloat();
  return q;
}

Engine::Ray BinaryLoadStream::ReadRay() {
  const Engine::Vector3 origin = ReadVector3();
  const Engine::Vector3 direction = ReadVector3();
  return Engine::Ray(origin, direction);
}

Engine::Rect BinaryLoadStream::ReadRect() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float width = ReadFloat();
  const float height = ReadFloat();
  return Engine::Rect(x, y, width, height);
}

Engine::RectInt BinaryLoadStream::ReadRectInt() {
  const std::int32_t x = ReadInt();
  const std::int32_t y = ReadInt();
  const std::int32_t width = ReadInt();
  const std::int32_t height = ReadInt();
  return Engine::RectInt(x, y, width, height);
}

Engine::Vector2 BinaryLoadStream::ReadVector2() {
  Engine::Vector2 v;
  v.x = ReadFloat();
  v.y = ReadFloat();
  return v;
}

Engine::Vector3 BinaryLoadStream::ReadVector3() {
  Engine::Vector3 v;
  v.x = ReadFloat();
  v.y = ReadFloat();
  v.z = ReadFloat();
  return v;
}

Engine::Vector4 BinaryLoadStream::ReadVector4() {
  Engine::Vector4 v;
  v.w = ReadFloat();
  v.x = ReadFloat();
  v.y = ReadFloat();
  v.z = ReadFloat();
  return v;
}

std::int32_t BinaryLoadStream::ReadCount(std::int64_t minItemBytes) {
  const std::int32_t count = ReadInt();
  if (count < 0) throw OverflowException("Negative array count.");
  const std::int64_t left = BytesLeft();
  if (left >= 0 && static_cast<std::int64_t>(count) * minItemBytes > left) throw EndOfStreamException();
  return count;
}

void BinaryLoadStream::ChargeItems(std::int64_t count, std::int64_t extraBytes) {
  if (extraBytes <= 0) return;
  if (count > extraItemBytesLeft_ / extraBytes) throw Engine::FormatException("More items than one load may hold.");
  extraItemBytesLeft_ -= count * extraBytes;
}

template <class V, class F>
std::vector<V> BinaryLoadStream::ReadArray(std::int64_t minItemBytes, F readItem) {
  const std::int32_t count = ReadCount(minItemBytes);
  ChargeItems(count, static_cast<std::int64_t>(sizeof(V)) - minItemBytes);
  std::vector<V> values;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) values.push_back(readItem());
  return values;
}

std::vector<std::int32_t> BinaryLoadStream::ReadIntArray() {
  return ReadArray<std::int32_t>(4, [this] { return ReadInt(); });
}

std::vector<std::uint8_t> BinaryLoadStream::ReadByteArray() {
  const std::int32_t count = ReadInt();
  if (count < 1) return {};
  return ReadBytes(count);
}

std::vector<std::int8_t> BinaryLoadStream::ReadSByteArray() {
  return ReadArray<std::int8_t>(1, [this] { return ReadSByte(); });
}
std::vector<std::int16_t> BinaryLoadStream::ReadShortArray() {
  return ReadArray<std::int16_t>(2, [this] { return ReadShort(); });
}
std::vector<std::uint16_t> BinaryLoadStream::ReadUShortArray() {
  return ReadArray<std::uint16_t>(2, [this] { return ReadUShort(); });
}
std::vector<std::uint32_t> BinaryLoadStream::ReadUIntArray() {
  return ReadArray<std::uint32_t>(4, [this] { return ReadUInt(); });
}
std::vector<std::int64_t> BinaryLoadStream::ReadLongArray() {
  return ReadArray<std::int64_t>(8, [this] { return ReadLong(); });
}
std::vector<double> BinaryLoadStream::ReadDoubleArray() {
  return ReadArray<double>(8, [this] { return ReadDouble(); });
}
std::vector<std::uint64_t> BinaryLoadStream::ReadULongArray() {
  return ReadArray<std::uint64_t>(8, [this] { return ReadULong(); });
}
std::vector<float> BinaryLoadStream::ReadFloatArray() {
  return ReadArray<float>(4, [this] { return ReadFloat(); });
}
std::vector<bool> BinaryLoadStream::ReadBooleanArray() {
  return ReadArray<bool>(1, [this] { return ReadBoolean(); });
}
std::vector<std::optional<std::string>> BinaryLoadStream::ReadStringArray() {
  return ReadArray<std::optional<std::string>>(1, [this] { return ReadString(); });
}
std::vector<Engine::Bounds> BinaryLoadStream::ReadBoundsArray() {
  return ReadArray<Engine::Bounds>(24, [this] { return ReadBounds(); });
}
std::vector<Engine::Color> BinaryLoadStream::ReadColorArray() {
  return ReadArray<Engine::Color>(16, [this] { return ReadColor(); });
}
std::vector<Engine::Matrix4x4> BinaryLoadStream::ReadMatrix4x4Array() {
  return ReadArray<Engine::Matrix4x4>(64, [this] { return ReadMatrix4x4(); });
}
std::vector<Engine::Plane> BinaryLoadStream::ReadPlaneArray() {
  return ReadArray<Engine::Plane>(16, [this] { return ReadPlane(); });
}
std::vector<Engine::Quaternion> BinaryLoadStream::ReadQuaternionArray() {
  return ReadArray<Engine::Quaternion>(16, [this] { return ReadQuaternion(); });
}
std::vector<Engine::Ray> BinaryLoadStream::ReadRayArray() {
  return ReadArray<Engine::Ray>(24, [this] { return ReadRay(); });
}
std::vector<Engine::Rect> BinaryLoadStream::ReadRectArray() {
  return ReadArray<Engine::Rect>(16, [this] { return ReadRect(); });
}
std::vector<Engine::RectInt> BinaryLoadStream::ReadRectIntArray() {
  return ReadArray<Engine::RectInt>(16, [this] { return ReadRectInt(); });
}
std::vector<Engine::Vector2> BinaryLoadStream::ReadVector2Array() {
  return ReadArray<Engine::Vector2>(8, [this] { return ReadVector2(); });
}
std::vector<Engine::Vector3> BinaryLoadStream::ReadVector3Array() {
  return ReadArray<Engine::Vector3>(12, [this] { return ReadVector3(); });
}
std::vector<Engine::Vector4> BinaryLoadStream::ReadVector4Array() {
  return ReadArray<Engine::Vector4>(16, [this] { return ReadVector4(); });
}

void BinaryLoadStream::LoadNested(IStreamable& record) {
  if (depth_ >= MaxDepth) throw Engine::FormatException("Saved records are nested too deeply.");
  ++depth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  record.Load(*this);
}

}  // namespace Tarvo::Framework::IO
