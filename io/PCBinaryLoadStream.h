// The binary load stream over a file or a byte stream; it owns the byte stream
// from then on and closes it on Close or destruction. Constructor errors:
// "Invalie fileName." (ArgumentException for an empty name,
// FileNotFoundException for a missing file), "Stream is null."
// (ArgumentNullException), "Stream is not readable." (ArgumentException).
// Over a ByteViewStream it reads the viewed bytes where they are, unbuffered.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "io/BinaryLoadStream.h"

namespace Tarvo::Framework::IO {

class PCBinaryLoadStream final : public BinaryLoadStream {
 public:
  explicit PCBinaryLoadStream(const std::string& fileName);
  explicit PCBinaryLoadStream(std::shared_ptr<Stream> stream);
  ~PCBinaryLoadStream() override;
  PCBinaryLoadStream(const PCBinaryLoadStream&) = delete;
  PCBinaryLoadStream& operator=(const PCBinaryLoadStream&) = delete;

  std::int32_t ReadInt() override { return Get<std::int32_t>(); }
  float ReadFloat() override { return Get<float>(); }
  bool ReadBoolean() override { return Get<std::uint8_t>() != 0; }
  std::optional<std::string> ReadString() override;
  std::uint32_t ReadUInt() override { return Get<std::uint32_t>(); }
  double ReadDouble() override { return Get<double>(); }
  std::int64_t ReadLong() override { return Get<std::int64_t>(); }
  std::uint64_t ReadULong() override { return Get<std::uint64_t>(); }
  std::uint8_t PeekByte() override { return Peek<std::uint8_t>(); }
  std::int16_t PeekShort() override { return Peek<std::int16_t>(); }
  std::int32_t PeekInt() override { return Peek<std::int32_t>(); }
  std::uint8_t ReadByte() override { return Get<std::uint8_t>(); }
  std::int8_t ReadSByte() override { return Get<std::int8_t>(); }
  std::int16_t ReadShort() override { return Get<std::int16_t>(); }
  std::uint16_t ReadUShort() override { return Get<std::uint16_t>(); }
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  std::vector<std::uint8_t> ReadBytes(std::int32_t count) override;
  std::int64_t BytesLeft() const override;
  void ReadInto(std::span<std::uint8_t> out) override {
    if (end_ - begin_ >= out.size() && !out.empty()) {
      std::memcpy(out.data(), window_ + begin_, out.size());
      begin_ += out.size();
      return;
    }
    ReadExactly(out);
  }

  void Close();

 private:
  static constexpr std::size_t kBufferSize = 8192;
  template <class V>
  V Get() {
    V value;
    if (end_ - begin_ >= sizeof(V)) {
      std::memcpy(&value, window_ + begin_, sizeof(V));
      begin_ += sizeof(V);
      return value;
    }
    std::uint8_t bytes[sizeof(V)];
    ReadExactly(bytes);
    std::memcpy(&value, bytes, sizeof(V));
    return value;
  }
  template <class V>
  V Peek() {
    const V value = Get<V>();
    Seek(-static_cast<std::int64_t>(sizeof(V)), SeekOrigin::Current);
    return value;
  }
  // A string's length, 7 bits a byte, lowest first (FormatException when malformed).
  std::uint32_t ReadLength();
  // Fills the whole buffer or throws EndOfStreamException.
  void ReadExactly(std::span<std::uint8_t> out);
  // Up to out.size() bytes; fewer at the end of the data.
  std::size_t ReadSome(std::span<std::uint8_t> out);
  Stream& Open() const;

  std::shared_ptr<Stream> stream_;
  // The window (BinaryLoadStream's window_[begin_, end_)) holds the bytes
  // from bufferStart_ + begin_ on: the buffer, or the whole of a
  // ByteViewStream's bytes, whose stream position then stands at their end.
  std::int64_t bufferStart_ = 0;
  std::uint8_t buffer_[kBufferSize];
};

}  // namespace Tarvo::Framework::IO
