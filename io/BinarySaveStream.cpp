/*
 * Turns compound math values and arrays into calls on a concrete stream's slots. The Fields
 * overloads fix the order of a value's numbers, and the sink decides how they travel: Slots passes
 * each to its own Write, while Packer gathers them and hands a full buffer to WriteBytes. Vector2,
 * Vector3 and Rect bypass Fields, as their memory already matches the saved form. An array's count
 * goes out before its items, and WritePackedArray has to flush its Packer at the end.
 */
#include "io/BinarySaveStream.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/Exceptions.h"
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

namespace Tarvo::Framework::IO {

// Packer copies numbers with memcpy and WriteAsSaved sends whole objects, so a big-endian machine
// would save int32 1 as 00 00 00 01.
static_assert(std::endian::native == std::endian::little, "plain arrays go out as they are in memory");

namespace {

// Each compound value's fields in their saved order, handed to a sink: the
// stream's slots one by one for a single value, a Packer for an array.
template <class Sink>
void Fields(Sink& s, const Engine::Vector2& v) {
  s(v.x);
  s(v.y);
}
template <class Sink>
void Fields(Sink& s, const Engine::Vector3& v) {
  s(v.x);
  s(v.y);
  s(v.z);
}
// Vector4 and Quaternion: w first.
template <class Sink, class V>
  requires std::same_as<V, Engine::Vector4> || std::same_as<V, Engine::Quaternion>
void Fields(Sink& s, const V& v) {
  s(v.w);
  s(v.x);
  s(v.y);
  s(v.z);
}
template <class Sink>
void Fields(Sink& s, const Engine::Color& v) {
  s(v.a);
  s(v.b);
  s(v.g);
  s(v.r);
}
template <class Sink>
void Fields(Sink& s, const Engine::Bounds& v) {
  Fields(s, v.center);
  // The full size is saved, not the extents: extents of 1, 2, 3 go out as 2, 4, 6.
  Fields(s, v.size());
}
template <class Sink>
void Fields(Sink& s, const Engine::Matrix4x4& v) {
  // Going through (row, column) makes the saved order independent of how the matrix stores its
  // cells.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) s(v(row, column));
  }
}
template <class Sink>
void Fields(Sink& s, const Engine::Plane& v) {
  Fields(s, v.normal);
  s(v.distance);
}
template <class Sink>
void Fields(Sink& s, const Engine::Ray& v) {
  Fields(s, v.origin);
  Fields(s, v.direction);
}
template <class Sink>
void Fields(Sink& s, const Engine::Rect& v) {
  s(v.x);
  s(v.y);
  s(v.width);
  s(v.height);
}
template <class Sink>
void Fields(Sink& s, const Engine::RectInt& v) {
  // The cast settles the int32 slot, or four bytes in a Packer, whatever integer type the fields
  // have.
  s(static_cast<std::int32_t>(v.x));
  s(static_cast<std::int32_t>(v.y));
  s(static_cast<std::int32_t>(v.width));
  s(static_cast<std::int32_t>(v.height));
}

// A single value: each field through its slot.
struct Slots {
  BinarySaveStream& out;
  template <class V>
  void operator()(V value) {
    out.Write(value);
  }
};

// Array items, laid out as the slots would write them, go to WriteBytes a
// buffer at a time instead of one slot call per number.
class Packer {
 public:
  explicit Packer(BinarySaveStream& out) : out_(out) {}
  template <class V>
  void operator()(V value) {
    // Flushing before a number that would not fit keeps the copy inside the buffer and the number
    // in one piece. An item may still be split: 85 Bounds of 24 bytes make 2040, two more floats
    // fill the 2048, and the third float flushes.
    if (used_ + sizeof(V) > sizeof(bytes_)) Flush();
    std::memcpy(bytes_ + used_, &value, sizeof(V));
    used_ += sizeof(V);
  }
  // For a bool this non-template overload wins over the template, so the byte is 1 or 0 whatever a
  // bool looks like in memory.
  void operator()(bool value) { (*this)(static_cast<std::uint8_t>(value ? 1 : 0)); }
  void Flush() {
    if (used_ > 0) out_.WriteBytes(std::span<const std::uint8_t>(bytes_, used_));
    used_ = 0;
  }

 private:
  BinarySaveStream& out_;
  std::size_t used_ = 0;
  std::uint8_t bytes_[2048];
};

// Values whose fields lie in memory in their saved order, four-byte floats
// with no gap: their bytes are their saved form, so one WriteBytes writes a
// value, or a whole array, as the slots would field by field.
template <class V>
constexpr bool kLaidOutAsSaved = false;
template <>
constexpr bool kLaidOutAsSaved<Engine::Vector2> = true;
template <>
constexpr bool kLaidOutAsSaved<Engine::Vector3> = true;
template <>
constexpr bool kLaidOutAsSaved<Engine::Rect> = true;

// Reordering or widening a field stops the build here instead of silently changing the saved
// bytes.
static_assert(std::is_trivially_copyable_v<Engine::Vector2> && sizeof(Engine::Vector2) == 8 &&
              offsetof(Engine::Vector2, y) == 4);
static_assert(std::is_trivially_copyable_v<Engine::Vector3> && sizeof(Engine::Vector3) == 12 &&
              offsetof(Engine::Vector3, y) == 4 && offsetof(Engine::Vector3, z) == 8);
static_assert(std::is_trivially_copyable_v<Engine::Rect> && sizeof(Engine::Rect) == 16 && offsetof(Engine::Rect, y) == 4 &&
              offsetof(Engine::Rect, width) == 8 && offsetof(Engine::Rect, height) == 12);

template <class V>
void WriteAsSaved(BinarySaveStream& out, const V& value) {
  // A type not marked above fails to compile, so a value that needs Fields can't go out raw by
  // mistake.
  static_assert(kLaidOutAsSaved<V>);
  out.WriteBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&value), sizeof(V)));
}

}  // namespace

// Fields takes its sink by non-const reference, so the Slots must be a named local.
void BinarySaveStream::Write(const Engine::Bounds& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Color& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Matrix4x4& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Plane& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Quaternion& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Ray& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Rect& value) { WriteAsSaved(*this, value); }
void BinarySaveStream::Write(const Engine::RectInt& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Vector2& value) { WriteAsSaved(*this, value); }
void BinarySaveStream::Write(const Engine::Vector3& value) { WriteAsSaved(*this, value); }
void BinarySaveStream::Write(const Engine::Vector4& value) { Slots s{*this}; Fields(s, value); }

template <class V>
void BinarySaveStream::WritePackedArray(const std::vector<V>& values) {
  if constexpr (kLaidOutAsSaved<V>) {
    WritePlainArray(values);
    return;
  }
  // Written directly, before the Packer holds anything, so the count comes first; an array that is
  // too long throws before a byte goes out.
  WriteCount(values.size());
  Packer packer(*this);
  for (const auto& v : values) {
    // Of the arrays sent here, only vector<bool> has arithmetic items; there is no Fields overload
    // for them.
    if constexpr (std::is_arithmetic_v<V>) {
      packer(v);
    } else {
      Fields(packer, v);
    }
  }
  // Packer has no destructor that sends the rest: without this call, an array of 2048 bytes or
  // less would be saved as a count with no items.
  packer.Flush();
}

// vector<bool> has no array of bools to point at, so WritePlainArray can't take it. {true, false}
// becomes 02 00 00 00 01 00.
void BinarySaveStream::Write(const std::vector<bool>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Bounds>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Color>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Matrix4x4>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Plane>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Quaternion>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Ray>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Rect>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::RectInt>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Vector2>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Vector3>& values) { WritePackedArray(values); }
void BinarySaveStream::Write(const std::vector<Engine::Vector4>& values) { WritePackedArray(values); }

// Null items stay apart from empty ones: after the count, null, "" and "a" are 00, then 01 00,
// then 01 01 61.
void BinarySaveStream::Write(const std::vector<std::optional<std::string>>& values) {
  WriteCount(values.size());
  for (const auto& v : values) Write(v);
}

void BinarySaveStream::Write(const std::vector<std::string>& values) {
  WriteCount(values.size());
  for (const auto& v : values) Write(v);
}

// Reached from WriteCount for a count above 2147483647.
void BinarySaveStream::ThrowTooLong() { throw Engine::ArgumentOutOfRangeException("Array too long for its count."); }

}  // namespace Tarvo::Framework::IO
