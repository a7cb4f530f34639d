#include "savegame/RecordFields.h"

#include <cassert>

#include "engine/core/Exceptions.h"
#include "io/Exceptions.h"

namespace Tarvo::Framework {

using IO::SeekOrigin;

void RecordFieldWriter::Field(std::uint8_t tag, const std::function<void(IO::BinarySaveStream&)>& writeContent) {
  assert(tag != 0 && "tag 0 ends the record");
  stream_.Write(tag);
  const std::int64_t lengthAt = stream_.Position();
  stream_.Write(static_cast<std::uint8_t>(0));
  writeContent(stream_);
  const std::int64_t end = stream_.Position();
  const std::int64_t n = end - lengthAt - 1;
  if (n > MaxContentLength) {
    throw Engine::InvalidOperationException("A saved field is longer than 65535 bytes.");
  }
  stream_.Seek(lengthAt, SeekOrigin::Begin);
  // An empty content also takes the wide form: a short length of 0 would read as
  // the marker of the wide one.
  if (n > 0 && n < 255) {
    stream_.Write(static_cast<std::uint8_t>(n));
    // Back to where the content ended, not the end of the stream: inside an
    // outer field's second writing, the stream still holds the first one beyond.
    stream_.Seek(end, SeekOrigin::Begin);
    return;
  }
  stream_.Write(static_cast<std::uint8_t>(0));
  stream_.Write(static_cast<std::uint16_t>(n));
  if (n == 0) return;
  writeContent(stream_);
  assert(stream_.Position() == end + 2 && "field content must be written the same way twice");
}

void RecordFieldWriter::End() { stream_.Write(static_cast<std::uint8_t>(0)); }

void RecordFieldReader::Read(IO::BinaryLoadStream& stream, const FieldReader& readField) {
  try {
    std::uint8_t tag = stream.ReadByte();
    while (tag != 0) {
      std::int64_t length = stream.ReadByte();
      if (length == 0) length = stream.ReadUShort();
      const std::int64_t start = stream.Position();
      readField(tag, stream);
      const std::int64_t next = start + length;
      const std::int64_t left = stream.BytesLeft();
      // A length running past the data ends the record here.
      if (left >= 0 && next > stream.Position() + left) return;
      stream.Seek(next, SeekOrigin::Begin);
      tag = stream.ReadByte();
    }
  } catch (const IO::EndOfStreamException&) {
    // A record cut off ends like tag 0.
  }
}

}  // namespace Tarvo::Framework
