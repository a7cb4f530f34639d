// The binary save stream over a file or a byte stream. The stream owns the
// underlying byte stream from then on: Close (or destruction) closes it, also
// one the caller passed in (a MemoryStream still gives its bytes afterwards).
// Constructor errors: "Invalie fileName." (ArgumentException) for an empty name,
// "Can not overwite file." (IOException) for an existing file without
// overwrite, "Stream is null." (ArgumentNullException), "Stream is not
// writable." (ArgumentException); nothing is opened when they fail.
// Writes are buffered: Flush or Close hands them to the byte stream.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "io/BinarySaveStream.h"

namespace Tarvo::Framework::IO {

class PCBinarySaveStream final : public BinarySaveStream {
 public:
  PCBinarySaveStream(const std::string& fileName, bool overwrite);
  explicit PCBinarySaveStream(std::shared_ptr<Stream> stream);
  ~PCBinarySaveStream() override;
  PCBinarySaveStream(const PCBinarySaveStream&) = delete;
  PCBinarySaveStream& operator=(const PCBinarySaveStream&) = delete;

  using BinarySaveStream::Write;
  void Write(std::int32_t value) override { Put(value); }
  void Write(float value) override { Put(value); }
  void Write(bool value) override { Put(static_cast<std::uint8_t>(value ? 1 : 0)); }
  void Write(const std::optional<std::string_view>& value) override;
  void Write(std::uint32_t value) override { Put(value); }
  void Write(std::int64_t value) override { Put(value); }
  void Write(std::uint64_t value) override { Put(value); }
  void Write(double value) override { Put(value); }
  void Write(std::uint8_t value) override { Put(value); }
  void Write(std::int8_t value) override { Put(value); }
  void Write(std::int16_t value) override { Put(value); }
  void Write(std::uint16_t value) override { Put(value); }
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  void WriteBytes(std::span<const std::uint8_t> bytes) override {
    // A closed stream has no room, and an empty write goes the long way, so both are refused there.
    if (bytes.size() - 1 < room_ - buffered_) {
      CopyIn(buffer_ + buffered_, bytes);
      buffered_ += bytes.size();
      return;
    }
    WriteBytesTheLongWay(bytes);
  }

  void Flush();
  // Flushes and closes the underlying byte stream; later writes are InvalidOperationException.
  void Close();

 private:
  static constexpr std::size_t kBufferSize = 8192;
  // One compare a value: room_ is 0 once closed, so a closed stream's writes
  // all take MakeRoom, which refuses them.
  template <class V>
  void Put(V value) {
    if (room_ - buffered_ < sizeof(V)) return PutAfterFlush(value);
    std::memcpy(buffer_ + buffered_, &value, sizeof(V));
    buffered_ += sizeof(V);
  }
  // The slow path apart, so that the slots need no stack frame.
  template <class V>
  [[gnu::noinline]] void PutAfterFlush(V value) {
    MakeRoom();
    std::memcpy(buffer_ + buffered_, &value, sizeof(V));
    buffered_ += sizeof(V);
  }
  // Small values (a compound value, a short array) are copied inline rather
  // than by a call; their bytes were written long before, so wide loads are quick.
  static void CopyIn(std::uint8_t* to, std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    const std::uint8_t* from = bytes.data();
    if (n >= 8 && n <= 16) {
      CopyEnds<8>(to, from, n);
    } else if (n > 16 && n <= 32) {
      CopyEnds<16>(to, from, n);
    } else {
      std::memcpy(to, from, n);
    }
  }
  // n bytes (width <= n <= 2 * width) as a head and a tail that overlap.
  template <std::size_t width>
  static void CopyEnds(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    std::uint8_t head[width];
    std::uint8_t tail[width];
    std::memcpy(head, from, width);
    std::memcpy(tail, from + n - width, width);
    std::memcpy(to, head, width);
    std::memcpy(to + n - width, tail, width);
  }
  [[gnu::noinline]] void WriteBytesTheLongWay(std::span<const std::uint8_t> bytes);
  // Flushes the buffer (InvalidOperationException when closed). Out of line,
  // so that each slot stays a few instructions.
  [[gnu::noinline]] void MakeRoom();
  Stream& Open() const;

  std::shared_ptr<Stream> stream_;
  std::size_t buffered_ = 0;
  std::size_t room_ = kBufferSize;  // the buffer's usable size: kBufferSize while open, 0 once closed
  std::uint8_t buffer_[kBufferSize];
};

}  // namespace Tarvo::Framework::IO
