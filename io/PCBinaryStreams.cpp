// PCBinarySaveStream and PCBinaryLoadStream: little-endian values over a Stream.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>

#include "io/Exceptions.h"
#include "io/PCBinaryLoadStream.h"
#include "io/PCBinarySaveStream.h"
#include "io/Utf8.h"

namespace Tarvo::Framework::IO {

// Put and Get copy values with memcpy in the machine's own byte order, so a big-endian build would
// write and read them reversed.
static_assert(std::endian::native == std::endian::little, "the save form is little-endian; add byte swapping");

namespace {

constexpr const char* kBadFileName = "Invalie fileName.";

// The error_code overload turns a failed lookup into false instead of a filesystem exception. A
// directory also gives false.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Saved strings are mostly ASCII: their words are checked here, loads that
// overlap rather than a byte loop for the ends, before the full check is called.
[[gnu::always_inline]] inline bool IsAscii(const char* text, std::size_t n) {
  // Bit 7 of each of the eight bytes; ASCII leaves them all clear.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  if (n >= 8) {
    std::uint64_t any = 0;
    std::uint64_t word = 0;
    // Stops short of the last word, which is loaded from n - 8 and may overlap the one before. For
    // n = 20 the loads start at 0, 8 and 12; for n = 8 the loop does not run.
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&word, text + i, 8);
      any |= word;
    }
    std::memcpy(&word, text + n - 8, 8);
    return ((any | word) & kHighBits) == 0;
  }
  // Two overlapping halves cover 4 to 7 bytes: for n = 5 they are bytes 0-3 and 1-4.
  if (n >= 4) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, text, 4);
    std::memcpy(&tail, text + n - 4, 4);
    return ((head | tail) & 0x80808080u) == 0;
  }
  // At most 3 bytes are left. Empty text reads nothing and counts as ASCII.
  unsigned bits = 0;
  for (std::size_t i = 0; i < n; ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & 0x80u) == 0;
}

[[gnu::always_inline]] inline bool IsValidUtf8(std::string_view text) {
  return IsAscii(text.data(), text.size()) || Utf8::IsValid(text);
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

void PCBinarySaveStream::Flush() {
  // With nothing buffered this returns without a check for a closed stream, so callers that must
  // refuse one call Open themselves.
  if (buffered_ == 0) return;
  const std::size_t n = buffered_;
  // Cleared before the write: if Write throws, a later Flush or the destructor's Close does not
  // send the same bytes again.
  buffered_ = 0;
  Open().Write(std::span<const std::uint8_t>(buffer_, n));
}

void PCBinarySaveStream::Close() {
  if (!stream_) return;
  // This copy keeps the byte stream alive past the reset below. Flush must run while stream_ is
  // still set, because it writes through Open.
  std::shared_ptr<Stream> stream = stream_;
  Flush();
  stream_.reset();
  room_ = 0;
  stream->Close();
}

void PCBinarySaveStream::MakeRoom() {
  // Refuses a closed stream, which Flush alone would let pass with an empty buffer. Afterwards the
  // whole buffer is free, so PutAfterFlush can copy without another check.
  Open();
  Flush();
}

Stream& PCBinarySaveStream::Open() const {
  if (!stream_) throw Engine::InvalidOperationException("Cannot write to a closed stream.");
  return *stream_;
}

void PCBinarySaveStream::Write(const std::optional<std::string_view>& value) {
  if (!value) {
    // A null string is the single byte 0; an empty one is 1 followed by length 0, so the two stay
    // distinct.
    Write(false);
    return;
  }
  // Both checks come before the first byte, so a refused string leaves the output as it was.
  if (!IsValidUtf8(*value)) throw Engine::ArgumentException("String is not valid UTF-8.");
  if (value->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Engine::ArgumentOutOfRangeException("String too long.");
  }
  // Presence, then the length in 7-bit groups, lowest first, then the bytes:
  // straight into the buffer when it has room for them all.
  const std::size_t size = value->size();
  auto length = static_cast<std::uint32_t>(size);
  // 6 is the presence byte plus at most five length bytes. A closed stream has no room, so it
  // falls through to Put, which throws.
  if (room_ - buffered_ >= size + 6) {
    std::uint8_t* at = buffer_ + buffered_;
    *at++ = 1;
    // The cast keeps the low 8 bits, and 0x80 marks that more groups follow. Length 300 gives
    // 0xAC, then 0x02.
    for (; length >= 0x80; length >>= 7) *at++ = static_cast<std::uint8_t>(length | 0x80);
    *at++ = static_cast<std::uint8_t>(length);
    CopyIn(at, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(value->data()), size));
    buffered_ = static_cast<std::size_t>(at - buffer_) + size;
    return;
  }
  // Same byte layout, written piece by piece so that the buffer can be flushed in between.
  Put(std::uint8_t{1});
  for (; length >= 0x80; length >>= 7) Put(static_cast<std::uint8_t>(length | 0x80));
  Put(static_cast<std::uint8_t>(length));
  WriteBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(value->data()), size));
}

std::int64_t PCBinarySaveStream::Seek(std::int64_t offset, SeekOrigin origin) {
  // Buffered bytes belong at the old position, so they must go out before the byte stream moves.
  Flush();
  return Open().Seek(offset, origin);
}

std::int64_t PCBinarySaveStream::Position() const {
  // The byte stream stands where the buffer's first byte will go.
  return Open().Position() + static_cast<std::int64_t>(buffered_);
}

void PCBinarySaveStream::WriteBytesTheLongWay(std::span<const std::uint8_t> bytes) {
  Open();
  // WriteBytes has already taken the non-empty spans that fit, so on an open stream this branch
  // serves the empty span.
  if (bytes.size() <= kBufferSize - buffered_) {
    if (!bytes.empty()) std::memcpy(buffer_ + buffered_, bytes.data(), bytes.size());
    buffered_ += bytes.size();
    return;
  }
  // Earlier bytes go first to keep the order; the span then goes straight to the byte stream,
  // whatever its size.
  Flush();
  stream_->Write(bytes);
}

// ---------------------------------------------------------------------------
// Reader

PCBinaryLoadStream::PCBinaryLoadStream(const std::string& fileName) {
  // BytesLeft compares window_ with buffer_ to tell buffered reading from a view, so this must be
  // set even while the window is empty.
  window_ = buffer_;
  if (fileName.empty()) throw Engine::ArgumentException(kBadFileName);
  if (!IsFile(fileName)) throw FileNotFoundException(kBadFileName);
  stream_ = std::make_shared<FileStream>(fileName, FileStream::Mode::Read);
}

PCBinaryLoadStream::PCBinaryLoadStream(std::shared_ptr<Stream> stream) {
  window_ = buffer_;
  if (!stream) throw Engine::ArgumentNullException("Stream is null.");
  if (!stream->CanRead()) throw Engine::ArgumentException("Stream is not readable.");
  stream_ = std::move(stream);
  auto* view = dynamic_cast<ByteViewStream*>(stream_.get());
  // A position beyond the bytes would make end_ - begin_ wrap around. Such a view is read through
  // the buffer instead; a negative position turns huge in the cast and fails the test too.
  if (view != nullptr && static_cast<std::uint64_t>(view->Position()) <= view->Bytes().size()) {
    const std::span<const std::uint8_t> bytes = view->Bytes();
    bufferStart_ = 0;
    begin_ = static_cast<std::size_t>(view->Position());
    end_ = bytes.size();
    window_ = bytes.data();
    // Position subtracts the unread window from the stream position, so the view must stand at its
    // end: 100 bytes entered at 20 give 100 - 80 = 20.
    view->Seek(0, SeekOrigin::End);
  }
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
  // Moving leaves stream_ null, so a second Close returns at once even if this one throws.
  std::shared_ptr<Stream> stream = std::move(stream_);
  // An empty window sends the inline reads to ReadExactly, where Open refuses the closed stream.
  begin_ = end_ = 0;
  window_ = buffer_;
  stream->Close();
}

Stream& PCBinaryLoadStream::Open() const {
  if (!stream_) throw Engine::InvalidOperationException("Cannot read from a closed stream.");
  return *stream_;
}

std::size_t PCBinaryLoadStream::ReadSome(std::span<std::uint8_t> out) {
  Stream& s = Open();
  std::size_t done = 0;
  while (done < out.size()) {
    if (begin_ < end_) {
      const std::size_t n = std::min(end_ - begin_, out.size() - done);
      std::memcpy(out.data() + done, window_ + begin_, n);
      begin_ += n;
      done += n;
      continue;
    }
    // With 1000 bytes in the window, a read of 10000 copies those and then fetches the other 9000
    // directly.
    if (out.size() - done >= kBufferSize) {
      // Large reads bypass the buffer.
      const std::size_t n = s.Read(out.subspan(done));
      if (n == 0) break;
      done += n;
      // The position after the read, with an empty window, keeps bufferStart_ + begin_ equal to
      // the reading position.
      bufferStart_ = s.Position();
      begin_ = end_ = 0;
      continue;
    }
    // Must be taken before Read moves the stream on, since it is the position of the buffer's
    // first byte.
    bufferStart_ = s.Position();
    begin_ = 0;
    window_ = buffer_;
    end_ = s.Read(std::span<std::uint8_t>(buffer_, kBufferSize));
    if (end_ == 0) break;
  }
  return done;
}

void PCBinaryLoadStream::ReadExactly(std::span<std::uint8_t> out) {
  if (ReadSome(out) != out.size()) throw EndOfStreamException();
}

std::uint32_t PCBinaryLoadStream::ReadLength() {
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift == 35) throw Engine::FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
    const std::uint8_t b = ReadByte();
    // The fifth group holds the top 4 bits of 32; more would be cut off and read as another length.
    if (shift == 28 && b > 0x0F) {
      throw Engine::FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
    }
    // The bytes 0xAC, 0x02 give 44 + (2 << 7) = 300.
    length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  // Five groups can reach 32 bits; the limit here is the one the writer enforces.
  if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Engine::FormatException("Invalid string length.");
  }
  return length;
}

std::optional<std::string> PCBinaryLoadStream::ReadString() {
  if (!ReadBoolean()) return std::nullopt;
  std::uint32_t length = 0;
  // Mostly a length below 128, in one byte.
  if (begin_ < end_ && window_[begin_] < 0x80) {
    length = window_[begin_++];
  } else {
    length = ReadLength();
  }
  if (end_ - begin_ >= length) {
    // Checked where it lies (bytes written long ago, so read at full speed), then made in place.
    const std::string_view text(reinterpret_cast<const char*>(window_ + begin_), length);
    // Advanced before the check, so the next read starts after the string even when its text has
    // to be repaired.
    begin_ += length;
    if (IsValidUtf8(text)) return std::optional<std::string>(std::in_place, text);
    return Utf8::Repair(text);
  }
  const std::int64_t left = BytesLeft();
  // Checked before allocating: a length of 2000000000 with 100 bytes left throws without reserving
  // that memory.
  if (left >= 0 && static_cast<std::int64_t>(length) > left) throw EndOfStreamException();
  std::string text(length, '\0');
  ReadExactly(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  if (!IsValidUtf8(text)) return Utf8::Repair(text);
  return text;
}

std::int64_t PCBinaryLoadStream::Seek(std::int64_t offset, SeekOrigin origin) {
  Stream& s = Open();
  std::int64_t base = 0;
  // The logical position, not the stream's own, which is ahead by the unread part of the window.
  if (origin == SeekOrigin::Current) base = Position();
  if (origin == SeekOrigin::End) base = s.Length();
  const std::int64_t target = SeekTarget(base, offset);
  // Inside the buffer: move within it (peeks and tagged fields mostly land here).
  if (target >= bufferStart_ && target <= bufferStart_ + static_cast<std::int64_t>(end_) && end_ > 0) {
    begin_ = static_cast<std::size_t>(target - bufferStart_);
    return target;
  }
  // The bytes held no longer match the new position. A view leaves its window here too and is read
  // through the buffer from then on.
  begin_ = end_ = 0;
  window_ = buffer_;
  const std::int64_t position = s.Seek(target, SeekOrigin::Begin);
  bufferStart_ = position;
  return position;
}

std::int64_t PCBinaryLoadStream::Position() const {
  // After a refill to 8192 with 100 bytes used, this is 8192 - 8092 = 100.
  return Open().Position() - static_cast<std::int64_t>(end_ - begin_);
}

std::vector<std::uint8_t> PCBinaryLoadStream::ReadBytes(std::int32_t count) {
  if (count < 0) throw Engine::ArgumentOutOfRangeException("count");
  std::size_t want = static_cast<std::size_t>(count);
  const std::int64_t left = BytesLeft();
  // A count beyond the data is cut before allocating, and the result is shorter; ReadInto throws
  // in that case.
  if (left >= 0 && static_cast<std::int64_t>(want) > left) want = static_cast<std::size_t>(left);
  std::vector<std::uint8_t> bytes(want);
  // ReadSome may still stop early, so the vector is trimmed to what arrived.
  bytes.resize(ReadSome(bytes));
  return bytes;
}

std::int64_t PCBinaryLoadStream::BytesLeft() const {
  // A view's window runs to the end of its bytes.
  if (window_ != buffer_) return static_cast<std::int64_t>(end_ - begin_);
  const std::int64_t left = Open().Length() - Position();
  // A position past the end counts as nothing left.
  return left < 0 ? 0 : left;
}

}  // namespace Tarvo::Framework::IO
