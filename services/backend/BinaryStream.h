// The primitive reader and writer a tagged tree is read from and written to.
// Little-endian numbers, IEEE floats, strings as a base-128 UTF-8 byte length
// and the bytes. ReadBytes and ReadChars read their signed 32-bit count first;
// the array writers write it first. A reader throws EndOfStreamException when
// the bytes end and InvalidDataException for a malformed length or character;
// Remaining() lets callers refuse counts that cannot fit before allocating.
// A 128-bit decimal passes through as its 16 bytes; no value kind carries one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

namespace Quorv::Encoding {

// A 128-bit decimal as its 16 bytes in the platform's order (low, middle and high
// 32-bit parts of the number, then the flags with scale and sign), kept unread.
struct Decimal {
  std::array<std::uint8_t, 16> Bytes{};
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

class IBinaryReader {
 public:
  virtual ~IBinaryReader() = default;
  virtual bool ReadBoolean() = 0;
  virtual std::uint8_t ReadByte() = 0;
  virtual Engine::Bytes ReadBytes() = 0;
  virtual char16_t ReadChar() = 0;
  virtual std::u16string ReadChars() = 0;
  virtual double ReadDouble() = 0;
  virtual std::int16_t ReadInt16() = 0;
  virtual std::int32_t ReadInt32() = 0;
  virtual std::int64_t ReadInt64() = 0;
  virtual std::int8_t ReadSByte() = 0;
  virtual float ReadSingle() = 0;
  virtual std::string ReadString() = 0;
  virtual std::uint16_t ReadUInt16() = 0;
  virtual std::uint32_t ReadUInt32() = 0;
  virtual std::uint64_t ReadUInt64() = 0;
  virtual Decimal ReadDecimal() = 0;
  // Bytes not yet read.
  virtual std::size_t Remaining() const = 0;
};

class IBinaryWriter {
 public:
  virtual ~IBinaryWriter() = default;
  virtual void Write(std::string_view value) = 0;
  virtual void Write(float value) = 0;
  virtual void Write(std::uint64_t value) = 0;
  virtual void Write(std::int64_t value) = 0;
  virtual void Write(std::uint32_t value) = 0;
  virtual void Write(std::int32_t value) = 0;
  virtual void Write(std::uint16_t value) = 0;
  virtual void Write(std::int16_t value) = 0;
  virtual void Write(double value) = 0;
  virtual void Write(std::u16string_view chars) = 0;  // count of code units, then UTF-8
  virtual void Write(char16_t value) = 0;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;  // count, then the bytes
  virtual void Write(std::int8_t value) = 0;
  virtual void Write(std::uint8_t value) = 0;
  virtual void Write(bool value) = 0;
  virtual void Write(const Decimal& value) = 0;
};

}  // namespace Quorv::Encoding
