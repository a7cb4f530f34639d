// Byte streams under the binary save streams: an in-memory stream and a file
// stream, both seekable. Read returns fewer bytes than asked at the end of the
// data (0 at the end); Write past the end grows the data (a gap left by a seek
// past the end reads as zeros). Seeking before the start is an IOException; any
// operation after Close is an InvalidOperationException, except that a
// MemoryStream still hands out its bytes (ToArray) once closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace Tarvo::Framework::IO {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

// base + offset as a position (base: 0, the position or the length, as the
// origin says). Before the start or past what 64 bits hold is an IOException:
// offsets may come from stored data.
std::int64_t SeekTarget(std::int64_t base, std::int64_t offset);

class Stream {
 public:
  virtual ~Stream() = default;
  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
  virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
  virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Length() const = 0;
  virtual void Close() = 0;
};

class MemoryStream final : public Stream {
 public:
  MemoryStream() = default;  // empty, readable and writable
  explicit MemoryStream(std::vector<std::uint8_t> bytes, bool writable = true);

  bool CanRead() const override { return !closed_; }
  bool CanWrite() const override { return !closed_ && writable_; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;
  void Close() override { closed_ = true; }

  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t> ToArray() const { return data_; }
  std::vector<std::uint8_t> TakeData() { return std::move(data_); }

 private:
  void CheckOpen() const;
  std::vector<std::uint8_t> data_;
  std::size_t position_ = 0;
  bool writable_ = true;
  bool closed_ = false;
};

// A read-only stream over bytes it does not own: the caller keeps them alive
// and unchanged while the stream is in use. Loading from bytes in memory reads
// them where they are instead of copying them first. Writing is a
// NotSupportedException.
class ByteViewStream final : public Stream {
 public:
  explicit ByteViewStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool CanRead() const override { return !closed_; }
  bool CanWrite() const override { return false; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;
  void Close() override { closed_ = true; }

  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  void CheckOpen() const;
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

// A buffered file stream. Open fails with an IOException naming the path.
class FileStream final : public Stream {
 public:
  enum class Mode { Read, CreateNew, Truncate };
  FileStream(const std::string& path, Mode mode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool CanRead() const override { return file_ != nullptr && mode_ == Mode::Read; }
  bool CanWrite() const override { return file_ != nullptr && mode_ != Mode::Read; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;
  // Flushes; a failed flush (disk full) is an IOException.
  void Close() override;

 private:
  void CheckOpen() const;
  std::FILE* file_ = nullptr;  // not a Ref: owned, closed by Close and the destructor
  Mode mode_;
  std::string path_;
  std::int64_t readLength_ = 0;  // a file opened for reading is not changed under us
};

}  // namespace Tarvo::Framework::IO
