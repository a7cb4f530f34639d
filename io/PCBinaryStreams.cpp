// PCBinarySaveStream and PCBinaryLoadStream: little-endian values over a Stream.
#include <bit>
#include <cstring>
#include <filesystem>
#include <limits>

#include "io/Exceptions.h"
#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

static_assert(std::endian::native == std::endian::little, "the save form is little-endian; add byte swapping");

namespace {

constexpr const char* kBadFileName = "Invalie fileName.";

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

// ---------------------------------------------------------------------------
// Writer

PCBinarySaveStream::PCBinarySaveStream(const std::string& fileName, bool overwrite) {
  if (fileName.empty()) throw Engine::ArgumentException(kBadFileName);
  if (Exists(fileName)) {
    if (!overwrite) throw IOException("Can not overwite file.");
    std::error_code ec;
    std::filesystem::remove(fileName, ec);
    if (ec) throw IOException("Can not overwite file.");
  }
  stream_ = std::make_shared<FileStream>(fileName, FileStream::Mode::CreateNew);
}

PCBinarySaveStream::PCBinarySaveStream(std::shared_ptr<Stream> stream) {
  if (!stream) throw Engine::ArgumentNullException("Stream is null.");
  if (!stream->CanWrite()) throw Engine::ArgumentException("Stream is not writable.");
  stream_ = std::move(stream);
}

PCBinarySaveStream::~PCBinarySaveStream() {
  try {
    Close();
  } catch (const std::exception&) {
    // A failing close in a destructor has nobody to tell; Close() reports it.
  }
}

void PCBinarySaveStream::Close() {
  if (!stream_) return;
  std::shared_ptr<Stream> stream = std::move(stream_);
  stream->Close();
}

Stream& PCBinarySaveStream::Open() const {
  if (!stream_) throw Engine::InvalidOperationException("Cannot write to a closed stream.");
  return *stream_;
}

template <class V>
void PCBinarySaveStream::Put(V value) {
  std::uint8_t bytes[sizeof(V)];
  std::memcpy(bytes, &value, sizeof(V));
  Open().Write(bytes);
}

void PCBinarySaveStream::Write(const std::optional<std::string>& value) {
  if (!value) {
    Write(false);
    return;
  }
  if (!Utf8::IsValid(*value)) throw Engine::ArgumentException("String is not valid UTF-8.");
  if (value->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Engine::ArgumentOutOfRangeException("String too long.");
  }
  // Presence, 7-bit groups lowest first, then the bytes: one Write to the stream.
  std::uint8_t head[6];
  std::size_t n = 0;
  head[n++] = 1;
  auto length = static_cast<std::uint32_t>(value->size());
  while (length >= 0x80) {
    head[n++] = static_cast<std::uint8_t>(length | 0x80);
    length >>= 7;
  }
  head[n++] = static_cast<std::uint8_t>(length);
  Stream& s = Open();
  s.Write(std::span<const std::uint8_t>(head, n));
  s.Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(value->data()), value->size()));
}

std::int64_t PCBinarySaveStream::Seek(std::int64_t offset, SeekOrigin origin) { return Open().Seek(offset, origin); }
std::int64_t PCBinarySaveStream::Position() const { return Open().Position(); }
void PCBinarySaveStream::WriteBytes(std::span<const std::uint8_t> bytes) { Open().Write(bytes); }

// ---------------------------------------------------------------------------
// Reader

PCBinaryLoadStream::PCBinaryLoadStream(const std::string& fileName) {
  if (fileName.empty()) throw Engine::ArgumentException(kBadFileName);
  if (!IsFile(fileName)) throw FileNotFoundException(kBadFileName);
  stream_ = std::make_shared<FileStream>(fileName, FileStream::Mode::Read);
}

PCBinaryLoadStream::PCBinaryLoadStream(std::shared_ptr<Stream> stream) {
  if (!stream) throw Engine::ArgumentNullException("Stream is null.");
  if (!stream->CanRead()) throw Engine::ArgumentException("Stream is not readable.");
  stream_ = std::move(stream);
}

PCBinaryLoadStream::~PCBinaryLoadStream() {
  try {
    Close();
  } catch (const std::exception&) {
    // Nothing was written; a failing close loses nothing.
  }
}

void PCBinaryLoadStream::Close() {
  if (!stream_) return;
  std::shared_ptr<Stream> stream = std::move(stream_);
  stream->Close();
}

Stream& PCBinaryLoadStream::Open() const {
  if (!stream_) throw Engine::InvalidOperationException("Cannot read from a closed stream.");
  return *stream_;
}

void PCBinaryLoadStream::ReadExactly(std::span<std::uint8_t> buffer) {
  Stream& s = Open();
  std::size_t done = 0;
  while (done < buffer.size()) {
    const std::size_t n = s.Read(buffer.subspan(done));
    if (n == 0) throw EndOfStreamException();
    done += n;
  }
}

template <class V>
V PCBinaryLoadStream::Get() {
  std::uint8_t bytes[sizeof(V)];
  ReadExactly(bytes);
  V value;
  std::memcpy(&value, bytes, sizeof(V));
  return value;
}

template <class V>
V PCBinaryLoadStream::Peek() {
  const V value = Get<V>();
  Open().Seek(-static_cast<std::int64_t>(sizeof(V)), SeekOrigin::Current);
  return value;
}

std::optional<std::string> PCBinaryLoadStream::ReadString() {
  if (!ReadBoolean()) return std::nullopt;
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift == 35) throw Engine::FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
    const std::uint8_t b = ReadByte();
    length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Engine::FormatException("Invalid string length.");
  }
  const std::int64_t left = BytesLeft();
  if (left >= 0 && static_cast<std::int64_t>(length) > left) throw EndOfStreamException();
  std::string text(length, '\0');
  ReadExactly(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  if (!Utf8::IsValid(text)) return Utf8::Repair(text);
  return text;
}

std::int64_t PCBinaryLoadStream::Seek(std::int64_t offset, SeekOrigin origin) { return Open().Seek(offset, origin); }
std::int64_t PCBinaryLoadStream::Position() const { return Open().Position(); }

std::vector<std::uint8_t> PCBinaryLoadStream::ReadBytes(std::int32_t count) {
  if (count < 0) throw Engine::ArgumentOutOfRangeException("count");
  std::size_t want = static_cast<std::size_t>(count);
  const std::int64_t left = BytesLeft();
  if (left >= 0 && static_cast<std::int64_t>(want) > left) want = static_cast<std::size_t>(left);
  std::vector<std::uint8_t> bytes(want);
  std::size_t done = 0;
  Stream& s = Open();
  while (done < bytes.size()) {
    const std::size_t n = s.Read(std::span<std::uint8_t>(bytes).subspan(done));
    if (n == 0) break;
    done += n;
  }
  bytes.resize(done);
  return bytes;
}

std::int64_t PCBinaryLoadStream::BytesLeft() const {
  const Stream& s = Open();
  const std::int64_t left = s.Length() - s.Position();
  return left < 0 ? 0 : left;
}

}  // namespace Tarvo::Framework::IO
