// The writer of the binary save form. All numbers little-endian, no alignment,
// no padding. The virtual operations are the slots that a concrete stream
// implements; every other operation is built on them, so every byte goes
// through a slot. Arrays of numbers and compound values go through WriteBytes
// in bulk, laid out exactly as the one-value slots would write them.
//
//   value                bytes
//   -------------------  ------------------------------------------------------
//   int/uint/float        4            long/ulong/double     8
//   short/ushort          2            byte/sbyte/bool       1 (bool 1 or 0)
//   string               presence byte (0 = null, ends the value; 1), then the
//                        UTF-8 length as unsigned LEB128, then the bytes
//   Vector2/3            x, y(, z)     Vector4, Quaternion   w, x, y, z
//   Color                a, b, g, r    Bounds                centre xyz, size xyz
//   Ray                  origin, dir   Plane                 normal xyz, distance
//   Rect                 x, y, w, h    RectInt               x, y, w, h (int32)
//   Matrix4x4            m00 m01 m02 m03 m10 ... m33 (row by row)
//   array                int32 count (0 for null), then the items
//   nested record        presence byte (0 = empty slot), then the record's body
//
// A string that is not valid UTF-8 fails the write (ArgumentException).
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/IStreamable.h"
#include "io/MathTypes.h"
#include "io/Stream.h"

namespace Tarvo::Framework::IO {

class BinarySaveStream {
 public:
  virtual ~BinarySaveStream() = default;

  // Slots.
  virtual void Write(std::int32_t value) = 0;
  virtual void Write(float value) = 0;
  virtual void Write(bool value) = 0;
  // nullopt: a null string. By reference: a caller's temporary is then read
  // field by field, never copied into the call as a whole just after it was made.
  virtual void Write(const std::optional<std::string_view>& value) = 0;
  virtual void Write(std::uint32_t value) = 0;
  virtual void Write(std::int64_t value) = 0;
  virtual void Write(std::uint64_t value) = 0;
  virtual void Write(double value) = 0;
  virtual void Write(std::uint8_t value) = 0;
  virtual void Write(std::int8_t value) = 0;
  virtual void Write(std::int16_t value) = 0;
  virtual void Write(std::uint16_t value) = 0;
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  virtual std::int64_t Position() const = 0;
  // The bytes as they are, no count.
  virtual void WriteBytes(std::span<const std::uint8_t> bytes) = 0;

  void Write(const std::optional<std::string>& value) {
    Write(value ? std::optional<std::string_view>(*value) : std::optional<std::string_view>());
  }
  // A present string (never null).
  void Write(std::string_view value) { Write(std::optional<std::string_view>(value)); }
  void Write(const std::string& value) { Write(std::optional<std::string_view>(value)); }
  // A null pointer is a null string.
  void Write(const char* value) {
    Write(value ? std::optional<std::string_view>(value) : std::optional<std::string_view>());
  }

  void Write(const Engine::Bounds& value);
  void Write(const Engine::Color& value);
  void Write(const Engine::Matrix4x4& value);
  void Write(const Engine::Plane& value);
  void Write(const Engine::Quaternion& value);
  void Write(const Engine::Ray& value);
  void Write(const Engine::Rect& value);
  void Write(const Engine::RectInt& value);
  void Write(const Engine::Vector2& value);
  void Write(const Engine::Vector3& value);
  void Write(const Engine::Vector4& value);

  // Arrays: an empty vector stands for both the null and the empty array
  // (count 0). Those of numbers are inline: records write them often.
  void Write(const std::vector<std::int32_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::uint8_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::int8_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::int16_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::uint16_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::uint32_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::int64_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<double>& values) { WritePlainArray(values); }
  void Write(const std::vector<std::uint64_t>& values) { WritePlainArray(values); }
  void Write(const std::vector<float>& values) { WritePlainArray(values); }
  void Write(const std::vector<bool>& values);
  void Write(const std::vector<std::optional<std::string>>& values);
  void Write(const std::vector<std::string>& values);
  void Write(const std::vector<Engine::Bounds>& values);
  void Write(const std::vector<Engine::Color>& values);
  void Write(const std::vector<Engine::Matrix4x4>& values);
  void Write(const std::vector<Engine::Plane>& values);
  void Write(const std::vector<Engine::Quaternion>& values);
  void Write(const std::vector<Engine::Ray>& values);
  void Write(const std::vector<Engine::Rect>& values);
  void Write(const std::vector<Engine::RectInt>& values);
  void Write(const std::vector<Engine::Vector2>& values);
  void Write(const std::vector<Engine::Vector3>& values);
  void Write(const std::vector<Engine::Vector4>& values);

  // Nested records. A null pointer is an empty slot (presence byte 0). The
  // typed forms call the record's Save on its own type, so that of a final
  // record class is called directly.
  void WriteSavable(const IStreamable* savable) { WriteRecord(savable); }
  template <ReferenceRecord T>
  void Write(const std::shared_ptr<T>& savable) { WriteRecord(savable.get()); }
  // A value record is never absent: always presence byte 1.
  template <ValueRecord T>
  void Write(const T& savable) { WriteRecord(&savable); }

  template <ReferenceRecord T>
  void Write(const std::vector<std::shared_ptr<T>>& savables) {
    WriteCount(savables.size());
    for (const auto& s : savables) WriteRecord(s.get());
  }
  template <ValueRecord T>
  void Write(const std::vector<T>& savables) {
    WriteCount(savables.size());
    for (const auto& s : savables) WriteRecord(&s);
  }

 protected:
  // An array longer than an int32 count can tell is refused (ArgumentOutOfRangeException).
  void WriteCount(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) ThrowTooLong();
    Write(static_cast<std::int32_t>(count));
  }

 private:
  template <class R>
  void WriteRecord(const R* savable) {
    if (savable == nullptr) {
      Write(false);
      return;
    }
    Write(true);
    if constexpr (requires { savable->Save(*this); }) {
      savable->Save(*this);
    } else {
      static_cast<const IStreamable*>(savable)->Save(*this);
    }
  }
  [[noreturn]] static void ThrowTooLong();
  // Numbers are saved as they lie in memory (little-endian, no padding): one
  // WriteBytes for the whole array.
  template <class V>
  void WritePlainArray(const std::vector<V>& values) {
    static_assert(std::endian::native == std::endian::little, "plain arrays go out as they are in memory");
    WriteCount(values.size());
    if (values.empty()) return;
    WriteBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(values.data()),
                                             values.size() * sizeof(V)));
  }
  template <class V>
  void WritePackedArray(const std::vector<V>& values);
};

}  // namespace Tarvo::Framework::IO
