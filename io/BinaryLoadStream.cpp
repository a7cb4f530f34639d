/*
 * Turns saved bytes into the engine's math values, singly or as arrays, with one Decode overload
 * per type fixing the field order for both. A single value is decoded by Cursor from the stream's
 * window, or by Slots through the virtual reads when the window is too short. An array first has
 * its count checked and its memory charged, then Unpacker pulls its bytes in blocks through
 * ReadInto and hands Decode one field at a time. The byte sizes passed to the readers must equal
 * what Decode consumes. The throwing helpers serve the checks in the header's inline code.
 */
#include "io/BinaryLoadStream.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>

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

static_assert(std::endian::native == std::endian::little, "plain arrays come in as they lie in memory");

namespace {

// An empty tag that picks the Decode overload, since C++ cannot overload on the return type alone.
template <class T>
struct Of {};

// Each compound value built from its fields in their saved order, taken from a
// source: the stream's slots one by one for a single value, an Unpacker for an
// array. Planes and rays go through their constructors, as made values do.
template <class Source>
Engine::Vector2 Decode(Source& s, Of<Engine::Vector2>) {
  Engine::Vector2 v;
  v.x = s.Float();
  v.y = s.Float();
  return v;
}
template <class Source>
Engine::Vector3 Decode(Source& s, Of<Engine::Vector3>) {
  Engine::Vector3 v;
  v.x = s.Float();
  v.y = s.Float();
  v.z = s.Float();
  return v;
}
// Vector4 and Quaternion: w first.
template <class Source, class V>
  requires std::same_as<V, Engine::Vector4> || std::same_as<V, Engine::Quaternion>
V Decode(Source& s, Of<V>) {
  V v;
  v.w = s.Float();
  v.x = s.Float();
  v.y = s.Float();
  v.z = s.Float();
  return v;
}
template <class Source>
Engine::Color Decode(Source& s, Of<Engine::Color>) {
  Engine::Color c;
  // The channels lie in the order a, b, g, r, so reading r first would swap red with alpha and
  // green with blue.
  c.a = s.Float();
  c.b = s.Float();
  c.g = s.Float();
  c.r = s.Float();
  return c;
}
template <class Source>
Engine::Bounds Decode(Source& s, Of<Engine::Bounds>) {
  // Reads go into named locals, here and below, because C++ leaves the evaluation order of
  // constructor arguments open: two reads inside the call could swap center and size.
  const Engine::Vector3 center = Decode(s, Of<Engine::Vector3>{});
  const Engine::Vector3 size = Decode(s, Of<Engine::Vector3>{});
  return Engine::Bounds(center, size);
}
template <class Source>
Engine::Matrix4x4 Decode(Source& s, Of<Engine::Matrix4x4>) {
  Engine::Matrix4x4 m;
  for (int row = 0; row < 4; ++row) {
    // Filled row by row through the (row, column) operator, so the saved order holds however the
    // matrix lays out its memory.
    for (int column = 0; column < 4; ++column) m(row, column) = s.Float();
  }
  return m;
}
template <class Source>
Engine::Plane Decode(Source& s, Of<Engine::Plane>) {
  const Engine::Vector3 normal = Decode(s, Of<Engine::Vector3>{});
  const float distance = s.Float();
  return Engine::Plane(normal, distance);
}
template <class Source>
Engine::Ray Decode(Source& s, Of<Engine::Ray>) {
  const Engine::Vector3 origin = Decode(s, Of<Engine::Vector3>{});
  const Engine::Vector3 direction = Decode(s, Of<Engine::Vector3>{});
  return Engine::Ray(origin, direction);
}
template <class Source>
Engine::Rect Decode(Source& s, Of<Engine::Rect>) {
  const float x = s.Float();
  const float y = s.Float();
  const float width = s.Float();
  const float height = s.Float();
  return Engine::Rect(x, y, width, height);
}
template <class Source>
Engine::RectInt Decode(Source& s, Of<Engine::RectInt>) {
  const std::int32_t x = s.Int();
  const std::int32_t y = s.Int();
  const std::int32_t width = s.Int();
  const std::int32_t height = s.Int();
  return Engine::RectInt(x, y, width, height);
}
template <class Source>
bool Decode(Source& s, Of<bool>) {
  // Taken as a byte and compared, so any nonzero value gives true; copying an arbitrary byte into
  // a bool would be undefined behavior.
  return s.Byte() != 0;
}

// A single value: each field through its slot.
struct Slots {
  BinaryLoadStream& in;
  float Float() { return in.ReadFloat(); }
  std::int32_t Int() { return in.ReadInt(); }
  std::uint8_t Byte() { return in.ReadByte(); }
};

// A single value whose bytes are all at hand.
struct Cursor {
  const std::uint8_t* at;  // not a Ref: into the stream's window, for one value
  template <class V>
  V Get() {
    V value;
    // The window gives no alignment, so the bytes are copied rather than read through a cast
    // pointer. Nothing is checked here: Take has already vouched for the whole value.
    std::memcpy(&value, at, sizeof(V));
    at += sizeof(V);
    return value;
  }
  float Float() { return Get<float>(); }
  std::int32_t Int() { return Get<std::int32_t>(); }
  std::uint8_t Byte() { return Get<std::uint8_t>(); }
};

// The items of an array, read a buffer at a time through ReadInto instead of
// one slot call per number. Every field is 4 bytes wide (1 for bools), so a
// buffer always ends on a field's end.
class Unpacker {
 public:
  // The byte total must be that of the whole array. It caps every refill, so data that follows the
  // array stays in the stream.
  Unpacker(BinaryLoadStream& in, std::int64_t bytes) : in_(in), left_(bytes) {}
  float Float() { return Get<float>(); }
  std::int32_t Int() { return Get<std::int32_t>(); }
  std::uint8_t Byte() { return Get<std::uint8_t>(); }

 private:
  template <class V>
  V Get() {
    // Both offsets start at 0, so the first read always refills. An item may straddle two buffers:
    // with 24-byte Bounds, 2048 bytes hold 85 items and two floats of the 86th, whose other four
    // floats come from the next buffer.
    if (at_ + sizeof(V) > filled_) Refill();
    V value;
    std::memcpy(&value, bytes_ + at_, sizeof(V));
    at_ += sizeof(V);
    return value;
  }
  void Refill() {
    filled_ = static_cast<std::size_t>(std::min<std::int64_t>(left_, sizeof(bytes_)));
    // Met only if Decode asks for more bytes than the constructor was told of.
    if (filled_ == 0) throw EndOfStreamException();
    in_.ReadInto(std::span<std::uint8_t>(bytes_, filled_));
    left_ -= static_cast<std::int64_t>(filled_);
    at_ = 0;
  }

  BinaryLoadStream& in_;
  std::int64_t left_;
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  std::uint8_t bytes_[2048];
};

}  // namespace

// From the window when it holds all the value's bytes, else field by field
// through the slots (which then meet the end of the data where it lies).
template <class V>
V BinaryLoadStream::ReadCompound(std::size_t bytes) {
  // Take moves the position past the whole value at once, so nothing may read from the stream
  // while the cursor is in use.
  if (const std::uint8_t* at = Take(bytes)) {
    Cursor c{at};
    return Decode(c, Of<V>{});
  }
  Slots s{*this};
  return Decode(s, Of<V>{});
}

// The number is the saved size, here six floats of 4 bytes. One too small would let the cursor run
// past the bytes taken; one too large would skip data of the next value.
Engine::Bounds BinaryLoadStream::ReadBounds() { return ReadCompound<Engine::Bounds>(24); }
Engine::Color BinaryLoadStream::ReadColor() { return ReadCompound<Engine::Color>(16); }
Engine::Matrix4x4 BinaryLoadStream::ReadMatrix4x4() { return ReadCompound<Engine::Matrix4x4>(64); }
Engine::Plane BinaryLoadStream::ReadPlane() { return ReadCompound<Engine::Plane>(16); }
Engine::Quaternion BinaryLoadStream::ReadQuaternion() { return ReadCompound<Engine::Quaternion>(16); }
Engine::Ray BinaryLoadStream::ReadRay() { return ReadCompound<Engine::Ray>(24); }
Engine::Rect BinaryLoadStream::ReadRect() { return ReadCompound<Engine::Rect>(16); }
Engine::RectInt BinaryLoadStream::ReadRectInt() { return ReadCompound<Engine::RectInt>(16); }
Engine::Vector2 BinaryLoadStream::ReadVector2() { return ReadCompound<Engine::Vector2>(8); }
Engine::Vector3 BinaryLoadStream::ReadVector3() { return ReadCompound<Engine::Vector3>(12); }
Engine::Vector4 BinaryLoadStream::ReadVector4() { return ReadCompound<Engine::Vector4>(16); }

void BinaryLoadStream::ReadInto(std::span<std::uint8_t> out) {
  // ReadBytes counts in a 32-bit signed integer, so larger spans go in pieces of 2^30 bytes: 2.5
  // GiB takes two full pieces and one of half that size.
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  while (!out.empty()) {
    const std::size_t want = std::min(out.size(), kChunk);
    const std::vector<std::uint8_t> bytes = ReadBytes(static_cast<std::int32_t>(want));
    // ReadBytes signals the end of the data by a short result, not by throwing, so the size has to
    // be compared before the copy.
    if (bytes.size() != want) throw EndOfStreamException();
    std::memcpy(out.data(), bytes.data(), want);
    out = out.subspan(want);
  }
}

void BinaryLoadStream::ThrowNegativeCount() { throw OverflowException("Negative array count."); }

void BinaryLoadStream::ThrowEndOfStream() { throw EndOfStreamException(); }

// ReadSavable gets here only when the presence byte is set, ReadSavableArray for any slot whose
// factory gives null.
void BinaryLoadStream::ThrowNoRecord() {
  throw Engine::InvalidOperationException("The record factory returned no record.");
}

// Thrown with 256 records already open, that is, on entering the 257th level.
void BinaryLoadStream::ThrowTooDeep() { throw Engine::FormatException("Saved records are nested too deeply."); }

// The budget is shared by all reads of one stream and is never refilled, so many modest arrays can
// exhaust it together.
void BinaryLoadStream::ThrowOverBudget() { throw Engine::FormatException("More items than one load may hold."); }

template <class V>
std::vector<V> BinaryLoadStream::ReadPackedArray(std::int64_t itemBytes) {
  const std::int32_t count = ReadCount(itemBytes);
  // Charges only what an item takes in memory beyond its saved bytes; a type of equal size costs
  // nothing. This must precede the reserve, which allocates for the full count.
  ChargeItems(count, static_cast<std::int64_t>(sizeof(V)) - itemBytes);
  std::vector<V> values;
  values.reserve(static_cast<std::size_t>(count));
  // The product is computed in 64 bits, as itemBytes is 64 bits wide. For a count of 0 the
  // unpacker is never asked to read.
  Unpacker unpacker(*this, count * itemBytes);
  for (std::int32_t i = 0; i < count; ++i) values.push_back(Decode(unpacker, Of<V>{}));
  return values;
}

std::vector<std::uint8_t> BinaryLoadStream::ReadByteArray() {
  const std::int32_t count = ReadInt();
  // Skips ReadCount on purpose of the contract: zero and negative counts give an empty array, and
  // a count beyond the data gives the bytes that are left.
  if (count < 1) return {};
  return ReadBytes(count);
}

std::vector<bool> BinaryLoadStream::ReadBooleanArray() { return ReadPackedArray<bool>(1); }

std::vector<std::optional<std::string>> BinaryLoadStream::ReadStringArray() {
  // An item is taken to need at least 1 byte of data, so a count above the bytes left fails before
  // the allocation.
  const std::int32_t count = ReadCount(1);
  using Item = std::optional<std::string>;
  // Covers the item objects themselves. Where one takes 40 bytes, 39 are charged, so the budget of
  // 256 MiB admits about 6.8 million items.
  ChargeItems(count, static_cast<std::int64_t>(sizeof(Item)) - 1);
  std::vector<Item> values;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) values.push_back(ReadString());
  return values;
}

// The sizes here must match those of the single readers above, since both run the same Decode.
std::vector<Engine::Bounds> BinaryLoadStream::ReadBoundsArray() { return ReadPackedArray<Engine::Bounds>(24); }
std::vector<Engine::Color> BinaryLoadStream::ReadColorArray() { return ReadPackedArray<Engine::Color>(16); }
std::vector<Engine::Matrix4x4> BinaryLoadStream::ReadMatrix4x4Array() { return ReadPackedArray<Engine::Matrix4x4>(64); }
std::vector<Engine::Plane> BinaryLoadStream::ReadPlaneArray() { return ReadPackedArray<Engine::Plane>(16); }
std::vector<Engine::Quaternion> BinaryLoadStream::ReadQuaternionArray() {
  return ReadPackedArray<Engine::Quaternion>(16);
}
std::vector<Engine::Ray> BinaryLoadStream::ReadRayArray() { return ReadPackedArray<Engine::Ray>(24); }
std::vector<Engine::Rect> BinaryLoadStream::ReadRectArray() { return ReadPackedArray<Engine::Rect>(16); }
std::vector<Engine::RectInt> BinaryLoadStream::ReadRectIntArray() { return ReadPackedArray<Engine::RectInt>(16); }
std::vector<Engine::Vector2> BinaryLoadStream::ReadVector2Array() { return ReadPackedArray<Engine::Vector2>(8); }
std::vector<Engine::Vector3> BinaryLoadStream::ReadVector3Array() { return ReadPackedArray<Engine::Vector3>(12); }
std::vector<Engine::Vector4> BinaryLoadStream::ReadVector4Array() { return ReadPackedArray<Engine::Vector4>(16); }

}  // namespace Tarvo::Framework::IO
