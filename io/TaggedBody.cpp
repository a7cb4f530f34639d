#include "io/TaggedBody.h"

#include "engine/core/Exceptions.h"
#include "io/Exceptions.h"

namespace Tarvo::Framework::IO {

namespace {

std::uint64_t MaxLength(TagLength width) {
  switch (width) {
    case TagLength::Byte: return 0xFF;
    case TagLength::UShort: return 0xFFFF;
    case TagLength::UInt: return 0xFFFFFFFF;
  }
  return 0;
}

void WriteLength(BinarySaveStream& stream, TagLength width, std::uint64_t length) {
  switch (width) {
    case TagLength::Byte: stream.Write(static_cast<std::uint8_t>(length)); return;
    case TagLength::UShort: stream.Write(static_cast<std::uint16_t>(length)); return;
    case TagLength::UInt: stream.Write(static_cast<std::uint32_t>(length)); return;
  }
}

std::uint64_t ReadLength(BinaryLoadStream& stream, TagLength width) {
  switch (width) {
    case TagLength::Byte: return stream.ReadByte();
    case TagLength::UShort: return stream.ReadUShort();
    case TagLength::UInt: return stream.ReadUInt();
  }
  return 0;
}

}  // namespace

void TaggedBodyWriter::Field(std::uint8_t id, const std::function<void(BinarySaveStream&)>& writeValue) {
  if (id == 0) throw Engine::ArgumentException("Field id 0 ends the body.");
  stream_.Write(id);
  const std::int64_t start = stream_.Position();
  WriteLength(stream_, width_, 0);
  writeValue(stream_);
  const std::int64_t after = stream_.Position();
  const auto length = static_cast<std::uint64_t>(after - start - static_cast<std::int64_t>(width_));
  if (length > MaxLength(width_)) {
    throw Engine::InvalidOperationException("Field value too long for its length prefix.");
  }
  stream_.Seek(start, SeekOrigin::Begin);
  WriteLength(stream_, width_, length);
  stream_.Seek(0, SeekOrigin::End);
}

void TaggedBodyWriter::End() { stream_.Write(static_cast<std::uint8_t>(0)); }

void TaggedBodyReader::Read(BinaryLoadStream& stream, const FieldReader& readField, TagLength width) {
  try {
    std::uint8_t id = stream.ReadByte();
    while (id != 0) {
      const std::uint64_t length = ReadLength(stream, width);
      const std::int64_t start = stream.Position();
      readField(id, stream);
      const std::int64_t next = start + static_cast<std::int64_t>(length);
      // A field running past the end of the data ends the body here, however far
      // its length points: a damaged 32-bit length can name an offset that no
      // byte stream would seek to.
      const std::int64_t left = stream.BytesLeft();
      if (left >= 0 && next > stream.Position() + left) return;
      stream.Seek(next, SeekOrigin::Begin);
      id = stream.ReadByte();
    }
  } catch (const EndOfStreamException&) {
    // A body cut off ends like id 0.
  }
}

}  // namespace Tarvo::Framework::IO
