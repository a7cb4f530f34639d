#include "io/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "io/Exceptions.h"

namespace Tarvo::Framework::IO {

namespace {

std::int64_t NewPosition(std::int64_t offset, SeekOrigin origin, std::int64_t position, std::int64_t length) {
  std::int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position; break;
    case SeekOrigin::End: base = length; break;
  }
  return SeekTarget(base, offset);
}

}  // namespace

std::int64_t SeekTarget(std::int64_t base, std::int64_t offset) {
  std::int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) {
    throw IOException("An attempt was made to move the position before the beginning of the stream.");
  }
  return target;
}

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes, bool writable)
    : data_(std::move(bytes)), writable_(writable) {}

void MemoryStream::CheckOpen() const {
  if (closed_) throw Engine::InvalidOperationException("Cannot access a closed Stream.");
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
  CheckOpen();
  if (position_ >= data_.size()) return 0;
  const std::size_t n = std::min(buffer.size(), data_.size() - position_);
  std::memcpy(buffer.data(), data_.data() + position_, n);
  position_ += n;
  return n;
}

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
  CheckOpen();
  if (!writable_) throw Engine::NotSupportedException("Stream does not support writing.");
  if (bytes.empty()) return;
  // A gap left by a seek past the end reads as zeros; then what overlaps the
  // data is overwritten and the rest appended (grown without zero-filling first).
  if (position_ > data_.size()) data_.resize(position_);
  const std::size_t overlap = std::min(bytes.size(), data_.size() - position_);
  if (overlap > 0) std::memcpy(data_.data() + position_, bytes.data(), overlap);
  data_.insert(data_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(overlap), bytes.end());
  position_ += bytes.size();
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
  CheckOpen();
  const std::int64_t target = NewPosition(offset, origin, Position(), Length());
  if (static_cast<std::uint64_t>(target) > std::numeric_limits<std::uint32_t>::max()) {
    throw IOException("Stream was too long.");
  }
  position_ = static_cast<std::size_t>(target);
  return target;
}

std::int64_t MemoryStream::Position() const { return static_cast<std::int64_t>(position_); }
std::int64_t MemoryStream::Length() const { return static_cast<std::int64_t>(data_.size()); }

void ByteViewStream::CheckOpen() const {
  if (closed_) throw Engine::InvalidOperationException("Cannot access a closed Stream.");
}

std::size_t ByteViewStream::Read(std::span<std::uint8_t> buffer) {
  CheckOpen();
  if (position_ >= bytes_.size()) return 0;
  const std::size_t n = std::min(buffer.size(), bytes_.size() - position_);
  std::memcpy(buffer.data(), bytes_.data() + position_, n);
  position_ += n;
  return n;
}

void ByteViewStream::Write(std::span<const std::uint8_t>) {
  CheckOpen();
  throw Engine::NotSupportedException("Stream does not support writing.");
}

std::int64_t ByteViewStream::Seek(std::int64_t offset, SeekOrigin origin) {
  CheckOpen();
  const std::int64_t target = NewPosition(offset, origin, Position(), Length());
  position_ = static_cast<std::size_t>(target);
  return target;
}

std::int64_t ByteViewStream::Position() const { return static_cast<std::int64_t>(position_); }
std::int64_t ByteViewStream::Length() const { return static_cast<std::int64_t>(bytes_.size()); }

FileStream::FileStream(const std::string& path, Mode mode) : mode_(mode), path_(path) {
  const char* how = mode == Mode::Read ? "rb" : (mode == Mode::CreateNew ? "wbx" : "wb");
  file_ = std::fopen(path.c_str(), how);
  if (file_ == nullptr) throw IOException("Could not open file \"" + path + "\": " + std::strerror(errno));
  if (mode == Mode::Read && fseeko(file_, 0, SEEK_END) == 0) {
    readLength_ = static_cast<std::int64_t>(ftello(file_));
    fseeko(file_, 0, SEEK_SET);
  }
}

FileStream::~FileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileStream::CheckOpen() const {
  if (file_ == nullptr) throw Engine::InvalidOperationException("Cannot access a closed file.");
}

std::size_t FileStream::Read(std::span<std::uint8_t> buffer) {
  CheckOpen();
  if (mode_ != Mode::Read) throw Engine::NotSupportedException("Stream does not support reading.");
  return std::fread(buffer.data(), 1, buffer.size(), file_);
}

void FileStream::Write(std::span<const std::uint8_t> bytes) {
  CheckOpen();
  if (mode_ == Mode::Read) throw Engine::NotSupportedException("Stream does not support writing.");
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw IOException("Could not write file \"" + path_ + "\"");
  }
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  CheckOpen();
  const std::int64_t target = NewPosition(offset, origin, Position(), Length());
  if (fseeko(file_, static_cast<off_t>(target), SEEK_SET) != 0) throw IOException("Seek failed on \"" + path_ + "\"");
  return target;
}

std::int64_t FileStream::Position() const {
  CheckOpen();
  return static_cast<std::int64_t>(ftello(file_));
}

std::int64_t FileStream::Length() const {
  CheckOpen();
  if (mode_ == Mode::Read) return readLength_;
  const off_t here = ftello(file_);
  fseeko(file_, 0, SEEK_END);
  const off_t end = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return static_cast<std::int64_t>(std::max(end, here));
}

void FileStream::Close() {
  if (file_ == nullptr) return;
  const bool ok = std::fflush(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok || !closed) throw IOException("Could not write file \"" + path_ + "\"");
}

}  // namespace Tarvo::Framework::IO
