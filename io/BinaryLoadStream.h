// The reader of the binary save form (the table in BinarySaveStream.h). Reading
// past the end of the data throws EndOfStreamException, except ReadBytes (and
// so ReadByteArray), which returns what is left. A malformed string length is a
// FormatException; a negative array count an OverflowException (ReadByteArray:
// an empty array). Counts are checked against the bytes left before anything is
// allocated, and nested records deeper than MaxDepth are refused, so damaged
// data never allocates more than it could hold nor exhausts the stack. An item
// may take more memory than its bytes of data (a string, a record); past
// MaxExtraItemBytes of that excess per stream a read throws FormatException, so a
// small (or inflated) damaged text cannot demand gigabytes.
// Strings that are not valid UTF-8 read with U+FFFD for each bad sequence.
// The operations built on the slots take a value's bytes straight from the
// window of bytes the concrete stream has at hand, when it holds the whole
// value (one check per value, not per field), and through the slots otherwise.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/IStreamable.h"
#include "io/MathTypes.h"
#include "io/Stream.h"

namespace Tarvo::Framework::IO {

class BinaryLoadStream {
 public:
  static constexpr int MaxDepth = 256;
  static constexpr std::int64_t MaxExtraItemBytes = std::int64_t{256} << 20;

  virtual ~BinaryLoadStream() = default;

  // Slots.
  virtual std::int32_t ReadInt() = 0;
  virtual float ReadFloat() = 0;
  virtual bool ReadBoolean() = 0;
  virtual std::optional<std::string> ReadString() = 0;  // nullopt for a null string
  virtual std::uint32_t ReadUInt() = 0;
  virtual double ReadDouble() = 0;
  virtual std::int64_t ReadLong() = 0;
  virtual std::uint64_t ReadULong() = 0;
  virtual std::uint8_t PeekByte() = 0;
  virtual std::int16_t PeekShort() = 0;
  virtual std::int32_t PeekInt() = 0;
  virtual std::uint8_t ReadByte() = 0;
  virtual std::int8_t ReadSByte() = 0;
  virtual std::int16_t ReadShort() = 0;
  virtual std::uint16_t ReadUShort() = 0;
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::vector<std::uint8_t> ReadBytes(std::int32_t count) = 0;
  // Bytes between the position and the end, or -1 when the stream cannot tell.
  virtual std::int64_t BytesLeft() const = 0;
  // Fills out with the next bytes, or throws EndOfStreamException when the data
  // ends first (what was there is then consumed). The array readers take their
  // items through it in bulk; this one goes through ReadBytes, a stream may do better.
  virtual void ReadInto(std::span<std::uint8_t> out);

  Engine::Bounds ReadBounds();
  Engine::Color ReadColor();
  Engine::Matrix4x4 ReadMatrix4x4();
  Engine::Plane ReadPlane();
  Engine::Quaternion ReadQuaternion();
  Engine::Ray ReadRay();
  Engine::Rect ReadRect();
  Engine::RectInt ReadRectInt();
  Engine::Vector2 ReadVector2();
  Engine::Vector3 ReadVector3();
  Engine::Vector4 ReadVector4();

  // Arrays never come back null: a null array reads as an empty one. The
  // arrays of numbers are inline: records read them often, and a vector
  // handed back from a call costs the caller a wait for its bytes.
  std::vector<std::int32_t> ReadIntArray() { return ReadPlainArray<std::int32_t>(); }
  std::vector<std::uint8_t> ReadByteArray();
  std::vector<std::int8_t> ReadSByteArray() { return ReadPlainArray<std::int8_t>(); }
  std::vector<std::int16_t> ReadShortArray() { return ReadPlainArray<std::int16_t>(); }
  std::vector<std::uint16_t> ReadUShortArray() { return ReadPlainArray<std::uint16_t>(); }
  std::vector<std::uint32_t> ReadUIntArray() { return ReadPlainArray<std::uint32_t>(); }
  std::vector<std::int64_t> ReadLongArray() { return ReadPlainArray<std::int64_t>(); }
  std::vector<double> ReadDoubleArray() { return ReadPlainArray<double>(); }
  std::vector<std::uint64_t> ReadULongArray() { return ReadPlainArray<std::uint64_t>(); }
  std::vector<float> ReadFloatArray() { return ReadPlainArray<float>(); }
  std::vector<bool> ReadBooleanArray();
  std::vector<std::optional<std::string>> ReadStringArray();
  std::vector<Engine::Bounds> ReadBoundsArray();
  std::vector<Engine::Color> ReadColorArray();
  std::vector<Engine::Matrix4x4> ReadMatrix4x4Array();
  std::vector<Engine::Plane> ReadPlaneArray();
  std::vector<Engine::Quaternion> ReadQuaternionArray();
  std::vector<Engine::Ray> ReadRayArray();
  std::vector<Engine::Rect> ReadRectArray();
  std::vector<Engine::RectInt> ReadRectIntArray();
  std::vector<Engine::Vector2> ReadVector2Array();
  std::vector<Engine::Vector3> ReadVector3Array();
  std::vector<Engine::Vector4> ReadVector4Array();

  // Nested record: reads the presence byte, always calls the factory, loads the
  // new record when the byte was set. An empty slot reads as a fresh record.
  template <class T, RecordFactory<T> F>
  RecordSlot<T> ReadSavable(F&& creator) {
    const bool present = TakeBoolean();
    if constexpr (!ValueRecord<T>) ChargeItems(1, static_cast<std::int64_t>(sizeof(T)));
    RecordSlot<T> record = creator();
    if (present) LoadNested(RecordOf<T>(record));
    return record;
  }
  // Into an existing reference record: loads it when the presence byte is set.
  template <ReferenceRecord T>
  std::shared_ptr<T> ReadSavable(std::shared_ptr<T> data) {
    if (TakeBoolean()) {
      if (!data) throw Engine::ArgumentNullException("data");
      LoadNested(*data);
    }
    return data;
  }
  // Every slot is filled by the factory read above.
  template <class T, RecordFactory<T> F>
  std::vector<RecordSlot<T>> ReadSavableArray(F&& creator) {
    const std::int32_t count = ReadCount(1);
    ChargeItems(count, static_cast<std::int64_t>(sizeof(RecordSlot<T>)) - 1);
    std::vector<RecordSlot<T>> records;
    records.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      const bool present = TakeBoolean();
      if constexpr (!ValueRecord<T>) ChargeItems(1, static_cast<std::int64_t>(sizeof(T)));
      if constexpr (ValueRecord<T>) {
        T& record = records.emplace_back(creator());
        if (present) LoadNested(record);
      } else {
        // Checked while the pointer is at hand, before it is stored.
        std::shared_ptr<T> made = creator();
        T& record = RecordOf<T>(made);
        records.push_back(std::move(made));
        if (present) LoadNested(record);
      }
    }
    return records;
  }

 protected:
  // Reads an array count; negative counts and counts that cannot fit in the
  // bytes left (each item takes at least minItemBytes) fail.
  std::int32_t ReadCount(std::int64_t minItemBytes) {
    std::int32_t count;
    if (const std::uint8_t* bytes = Take(sizeof(count))) {
      std::memcpy(&count, bytes, sizeof(count));
    } else {
      count = ReadInt();
    }
    if (count < 0) ThrowNegativeCount();
    const std::int64_t need = static_cast<std::int64_t>(count) * minItemBytes;
    // Bytes at hand need no asking.
    if (need <= static_cast<std::int64_t>(end_ - begin_)) return count;
    const std::int64_t left = BytesLeft();
    if (left >= 0 && need > left) ThrowEndOfStream();
    return count;
  }
  // The next n bytes, when the window holds them all (the position moves past
  // them); null otherwise, with nothing read.
  const std::uint8_t* Take(std::size_t n) {
    if (end_ - begin_ < n) return nullptr;
    const std::uint8_t* bytes = window_ + begin_;
    begin_ += n;
    return bytes;
  }
  bool TakeBoolean() {
    if (const std::uint8_t* bytes = Take(1)) return *bytes != 0;
    return ReadBoolean();
  }
  // The window: window_[begin_, end_) are the next bytes of the stream, which
  // the concrete stream keeps (empty when it keeps none).
  const std::uint8_t* window_ = nullptr;  // not a Ref: into the concrete stream's buffer or the bytes it reads
  std::size_t begin_ = 0;
  std::size_t end_ = 0;

  // Counts count items of extraBytes memory each beyond their data against the
  // budget. A count is below 2^31 and extraBytes a type's size, so the product
  // cannot overflow (and needs no division, which one record each would pay).
  void ChargeItems(std::int64_t count, std::int64_t extraBytes) {
    assert(count >= 0 && count <= std::numeric_limits<std::int32_t>::max() && extraBytes < (std::int64_t{1} << 31) &&
           "an array count and a type's size");
    if (extraBytes <= 0) return;
    const std::int64_t bytes = count * extraBytes;
    if (bytes > extraItemBytesLeft_) ThrowOverBudget();
    extraItemBytesLeft_ -= bytes;
  }

 private:
  // The record a factory's slot holds; a factory that handed back none is a
  // programmer's error (InvalidOperationException).
  template <class T>
  static T& RecordOf(RecordSlot<T>& slot) {
    if constexpr (ValueRecord<T>) {
      return slot;
    } else {
      if (!slot) ThrowNoRecord();
      return *slot;
    }
  }
  // Loads one nested record, at most MaxDepth deep. Called on the record's own
  // type, so a final record class's Load is called directly.
  template <class R>
  void LoadNested(R& record) {
    if (depth_ >= MaxDepth) ThrowTooDeep();
    ++depth_;
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    if constexpr (requires { record.Load(*this); }) {
      record.Load(*this);
    } else {
      static_cast<IStreamable&>(record).Load(*this);
    }
  }
  [[noreturn]] static void ThrowNoRecord();
  [[noreturn]] static void ThrowTooDeep();
  [[noreturn]] static void ThrowNegativeCount();
  [[noreturn]] static void ThrowEndOfStream();
  [[noreturn]] static void ThrowOverBudget();
  // Numbers are saved as they lie in memory (little-endian, no padding): the
  // whole array comes in with one copy.
  template <class V>
  std::vector<V> ReadPlainArray() {
    static_assert(std::endian::native == std::endian::little, "plain arrays come in as they lie in memory");
    // An array wholly at hand, count and values, is taken in one step, its
    // values copied straight into the new array, which is not zeroed first.
    if (end_ - begin_ >= sizeof(std::int32_t)) {
      std::int32_t count;
      std::memcpy(&count, window_ + begin_, sizeof(count));
      const std::size_t first = begin_ + sizeof(count);
      if (count >= 0 && static_cast<std::size_t>(count) <= (end_ - first) / sizeof(V)) {
        const std::uint8_t* at = window_ + first;
        begin_ = first + static_cast<std::size_t>(count) * sizeof(V);
        return std::vector<V>(Unaligned<V>{at}, Unaligned<V>{window_ + begin_});
      }
    }
    const std::int32_t count = ReadCount(sizeof(V));
    if (count == 0) return {};
    std::vector<V> values(static_cast<std::size_t>(count));
    ReadInto(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(values.data()), values.size() * sizeof(V)));
    return values;
  }
  template <class V>
  std::vector<V> ReadPackedArray(std::int64_t itemBytes);
  // The values of type V that lie one after another from at, at any
  // alignment, as a random-access range of values read out one by one.
  template <class V>
  struct Unaligned {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = V;
    const std::uint8_t* at;  // not a Ref: into the window, for one copy
    V operator*() const {
      V value;
      std::memcpy(&value, at, sizeof(V));
      return value;
    }
    V operator[](difference_type n) const { return *(*this + n); }
    Unaligned& operator+=(difference_type n) {
      at += n * static_cast<difference_type>(sizeof(V));
      return *this;
    }
    Unaligned& operator-=(difference_type n) { return *this += -n; }
    Unaligned& operator++() { return *this += 1; }
    Unaligned& operator--() { return *this -= 1; }
    Unaligned operator++(int) {
      Unaligned before = *this;
      ++*this;
      return before;
    }
    Unaligned operator--(int) {
      Unaligned before = *this;
      --*this;
      return before;
    }
    friend Unaligned operator+(Unaligned i, difference_type n) { return i += n; }
    friend Unaligned operator+(difference_type n, Unaligned i) { return i += n; }
    friend Unaligned operator-(Unaligned i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Unaligned& a, const Unaligned& b) {
      return (a.at - b.at) / static_cast<difference_type>(sizeof(V));
    }
    friend auto operator<=>(const Unaligned&, const Unaligned&) = default;
  };
  template <class V>
  V ReadCompound(std::size_t bytes);

  int depth_ = 0;
  std::int64_t extraItemBytesLeft_ = MaxExtraItemBytes;
};

}  // namespace Tarvo::Framework::IO
