// The tagged binary framing of the entity database's saved records:
//
//   per field   tag (1 byte, non-zero) | length | content
//               length: n as one byte when n < 255, else 0 then n as uint16 (LE)
//   end         tag 0
//
// The writer writes the content in place and patches the length; a content of
// 255 bytes or more is written a second time, two bytes further on, after the
// wide length. A content above 65535 bytes cannot be framed: the writer refuses
// it (InvalidOperationException) instead of writing a wrong length.
// The reader skips tags it does not know, resumes after each field whatever the
// field's reader consumed, and takes the end of the data (also inside a field)
// as the end of the record: a truncated record keeps the fields read so far.
// Other read errors reach the caller. Every field moves the reader forward, so a
// damaged length can never make it loop.
#pragma once

#include <cstdint>
#include <functional>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"

namespace Tarvo::Framework {

class RecordFieldWriter {
 public:
  static constexpr std::int64_t MaxContentLength = 0xFFFF;

  explicit RecordFieldWriter(IO::BinarySaveStream& stream) : stream_(stream) {}

  // writeContent must write the same bytes each time it is called.
  void Field(std::uint8_t tag, const std::function<void(IO::BinarySaveStream&)>& writeContent);
  void End();

 private:
  IO::BinarySaveStream& stream_;
};

class RecordFieldReader {
 public:
  // Called with each tag; reads the content of a known tag, ignores the others.
  using FieldReader = std::function<void(std::uint8_t tag, IO::BinaryLoadStream& stream)>;

  static void Read(IO::BinaryLoadStream& stream, const FieldReader& readField);
};

}  // namespace Tarvo::Framework
