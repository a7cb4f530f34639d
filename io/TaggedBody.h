// Tagged record bodies: fields that a newer or older reader can skip.
//
//   per field   id (1 byte, non-zero) | length | value
//   end         id 0
//
// The length counts the value only. Its width belongs to the record family:
// 2 bytes (unsigned 16-bit, the standard), 1 byte or 4 bytes (unsigned 32-bit).
// The writer patches the length after the value and refuses a value too long
// for it (InvalidOperationException) instead of letting the length wrap. The
// reader skips unknown ids, always resumes right after the field whatever the
// field's reader consumed, and takes the end of the data (also inside a field)
// as the end of the body. Each field moves the reader forward, so damaged
// lengths can never make it loop.
#pragma once

#include <cstdint>
#include <functional>

#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"

namespace Tarvo::Framework::IO {

enum class TagLength { Byte = 1, UShort = 2, UInt = 4 };

class TaggedBodyWriter {
 public:
  explicit TaggedBodyWriter(BinarySaveStream& stream, TagLength width = TagLength::UShort)
      : stream_(stream), width_(width) {}

  // Writes one field: id, length placeholder, writeValue(stream), patched length.
  void Field(std::uint8_t id, const std::function<void(BinarySaveStream&)>& writeValue);
  // Writes the closing id 0.
  void End();

 private:
  BinarySaveStream& stream_;
  TagLength width_;
};

class TaggedBodyReader {
 public:
  // Called for each field with its id; read the value of a known id, ignore the rest.
  using FieldReader = std::function<void(std::uint8_t id, BinaryLoadStream& stream)>;

  // Reads fields until id 0 or the end of the data. Errors other than the end
  // of the data pass to the caller.
  static void Read(BinaryLoadStream& stream, const FieldReader& readField, TagLength width = TagLength::UShort);
};

}  // namespace Tarvo::Framework::IO
