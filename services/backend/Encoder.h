// Encoder: a service record to the bytes that travel and back. A message is the
// record's tree behind a 16-bit version, compressed as raw DEFLATE, followed by
// its uncompressed length (4 bytes, little-endian). Stateless apart from the
// limits, which guard Decode against what outside bytes ask for: a raw length
// above MaxMessageBytes is refused before anything is allocated, and the tree
// and record lists a decode builds may take at most DecodeMemoryBytes.
//
// Errors: Decode throws InvalidDataException (EndOfStreamException for data
// that ends too soon) or InvalidCastException; Encode throws what WriteTo
// throws. Nothing is logged here; the caller decides.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "engine/core/Bytes.h"
#include "services/backend/BinaryStream.h"
#include "services/backend/DecodeBudget.h"
#include "services/backend/IStreamable.h"
#include "services/backend/StreamObject.h"

namespace Quorv::Encoding {

static_assert(std::endian::native == std::endian::little, "the stream copies numbers in the host's byte order");

class Encoder {
 public:
  struct Limits {
    std::size_t MaxMessageBytes = 8u << 20;
    // What one decode may build. The largest real replies (a league or a division with
    // its members, some hundreds of records) need well under 1 MB; 4 MB leaves room
    // for lists four times longer, and a short message naming a list of nested
    // records that fills the budget decodes in a fraction of a second, not seconds.
    std::size_t DecodeMemoryBytes = 4u << 20;
  };
  static Limits GetLimits();
  static void SetLimits(Limits limits);

  // A little-endian reader over bytes it does not own (they must outlive it).
  class DBinaryReader final : public IBinaryReader {
   public:
    explicit DBinaryReader(std::span<const std::uint8_t> bytes) : _Reader(bytes) {}
    bool ReadBoolean() override { return Next(1)[0] != 0; }
    std::uint8_t ReadByte() override { return Next(1)[0]; }
    Engine::Bytes ReadBytes() override;
    char16_t ReadChar() override;
    std::u16string ReadChars() override;
    double ReadDouble() override { return Number<double>(); }
    std::int16_t ReadInt16() override { return Number<std::int16_t>(); }
    std::int32_t ReadInt32() override { return Number<std::int32_t>(); }
    std::int64_t ReadInt64() override { return Number<std::int64_t>(); }
    std::int8_t ReadSByte() override { return static_cast<std::int8_t>(Next(1)[0]); }
    float ReadSingle() override { return Number<float>(); }
    std::string ReadString() override;
    std::uint16_t ReadUInt16() override { return Number<std::uint16_t>(); }
    std::uint32_t ReadUInt32() override { return Number<std::uint32_t>(); }
    std::uint64_t ReadUInt64() override { return Number<std::uint64_t>(); }
    Decimal ReadDecimal() override {
      Decimal value;
      std::memcpy(value.Bytes.data(), Next(value.Bytes.size()), value.Bytes.size());
      return value;
    }
    std::size_t Remaining() const override { return _Reader.size() - position_; }

   private:
    const std::uint8_t* Next(std::size_t count) {
      if (count > Remaining()) throw EndOfStreamException("unexpected end of the message");
      const std::uint8_t* at = _Reader.data() + position_;
      position_ += count;
      return at;
    }
    template <class T>
    T Number() {
      T value;
      std::memcpy(&value, Next(sizeof(T)), sizeof(T));
      return value;
    }
    char16_t ReadUtf8Unit(char16_t* second);

    std::span<const std::uint8_t> _Reader;
    std::size_t position_ = 0;
  };

  // A little-endian writer appending to a buffer it owns.
  class DBinaryWriter final : public IBinaryWriter {
   public:
    void Write(std::string_view value) override;
    void Write(float value) override { Number(value); }
    void Write(std::uint64_t value) override { Number(value); }
    void Write(std::int64_t value) override { Number(value); }
    void Write(std::uint32_t value) override { Number(value); }
    void Write(std::int32_t value) override { Number(value); }
    void Write(std::uint16_t value) override { Number(value); }
    void Write(std::int16_t value) override { Number(value); }
    void Write(double value) override { Number(value); }
    void Write(std::u16string_view chars) override;
    void Write(char16_t value) override;
    void Write(std::span<const std::uint8_t> bytes) override;
    void Write(std::int8_t value) override { _Writer.push_back(static_cast<std::uint8_t>(value)); }
    void Write(std::uint8_t value) override { _Writer.push_back(value); }
    void Write(bool value) override { _Writer.push_back(value ? 1 : 0); }
    void Write(const Decimal& value) override { _Writer.insert(_Writer.end(), value.Bytes.begin(), value.Bytes.end()); }

    Engine::Bytes& Buffer() { return _Writer; }

   private:
    template <class T>
    void Number(T value) {
      const std::size_t at = _Writer.size();
      _Writer.resize(at + sizeof(T));
      std::memcpy(_Writer.data() + at, &value, sizeof(T));
    }
    Engine::Bytes _Writer;
  };

  // The wrapper bytes of the record (which may change it: "emptied on save").
  static Engine::Bytes Encode(IStreamable& ds);

  template <class T>
  static T Decode(const Engine::Bytes& content, std::uint16_t& version) {
    const DecodeBudget::Scope budget(GetLimits().DecodeMemoryBytes);
    T record{};
    DictionaryStream root = ReadMessage(content);
    version = root.Version;
    record.Load(root);
    return record;
  }
  template <class T>
  static T Decode(const Engine::Bytes& content) {
    std::uint16_t version = 0;
    return Decode<T>(content, version);
  }

  // The layers apart, for tests and benchmarks: the uncompressed message of a
  // tree, and the tree of an uncompressed message.
  static Engine::Bytes WriteMessage(DictionaryStream& root);
  static DictionaryStream ParseMessage(std::span<const std::uint8_t> message);
  // Inflates the wrapper (within the limits) and parses it.
  static DictionaryStream ReadMessage(const Engine::Bytes& content);
};

}  // namespace Quorv::Encoding
