#include "io/BinarySaveStream.h"

#include <bit>
#include <concepts>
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
  Fields(s, v.size());
}
template <class Sink>
void Fields(Sink& s, const Engine::Matrix4x4& v) {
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
    if (used_ + sizeof(V) > sizeof(bytes_)) Flush();
    std::memcpy(bytes_ + used_, &value, sizeof(V));
    used_ += sizeof(V);
  }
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

}  // namespace

void BinarySaveStream::Write(const Engine::Bounds& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Color& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Matrix4x4& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Plane& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Quaternion& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Ray& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Rect& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::RectInt& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Vector2& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Vector3& value) { Slots s{*this}; Fields(s, value); }
void BinarySaveStream::Write(const Engine::Vector4& value) { Slots s{*this}; Fields(s, value); }

// Numbers are saved as they lie in memory (little-endian, no padding): one
// WriteBytes for the whole array.
template <class V>
void BinarySaveStream::WritePlainArray(const std::vector<V>& values) {
  WriteCount(values.size());
  if (values.empty()) return;
  WriteBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(values.data()),
                                           values.size() * sizeof(V)));
}

template <class V>
void BinarySaveStream::WritePackedArray(const std::vector<V>& values) {
  WriteCount(values.size());
  Packer packer(*this);
  for (const auto& v : values) {
    if constexpr (std::is_arithmetic_v<V>) {
      packer(v);
    } else {
      Fields(packer, v);
    }
  }
  packer.Flush();
}

void BinarySaveStream::Write(const std::vector<std::int32_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<std::int8_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<std::int16_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<std::uint16_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<std::uint32_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<std::int64_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<double>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<std::uint64_t>& values) { WritePlainArray(values); }
void BinarySaveStream::Write(const std::vector<float>& values) { WritePlainArray(values); }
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

void BinarySaveStream::Write(const std::vector<std::optional<std::string>>& values) {
  WriteCount(values.size());
  for (const auto& v : values) Write(v);
}

void BinarySaveStream::Write(const std::vector<std::string>& values) {
  WriteCount(values.size());
  for (const auto& v : values) Write(v);
}

void BinarySaveStream::Write(const std::vector<std::uint8_t>& values) {
  WriteCount(values.size());
  WriteBytes(values);
}


void BinarySaveStream::WriteCount(std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Engine::ArgumentOutOfRangeException("Array too long for its count.");
  }
  Write(static_cast<std::int32_t>(count));
}

}  // namespace Tarvo::Framework::IO
