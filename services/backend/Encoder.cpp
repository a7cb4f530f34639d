#include "services/backend/Encoder.h"


#include "engine/platform/Compression.h"

namespace Quorv::Encoding {
namespace {

Encoder::Limits& CurrentLimits() {
  static Encoder::Limits limits;
  return limits;
}

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

void AppendUtf8(Engine::Bytes& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

Encoder::Limits Encoder::GetLimits() { return CurrentLimits(); }

void Encoder::SetLimits(Limits limits) { CurrentLimits() = limits; }

// --- reader -----------------------------------------------------------------------------

Engine::Bytes Encoder::DBinaryReader::ReadBytes() {
  const std::int32_t count = ReadInt32();
  if (count < 0) throw InvalidDataException("negative array count");
  const std::uint8_t* at = Next(static_cast<std::size_t>(count));
  return Engine::Bytes(at, at + count);
}

// One UTF-8 sequence as UTF-16: one unit, or a pair with the low half in *second.
char16_t Encoder::DBinaryReader::ReadUtf8Unit(char16_t* second) {
  const std::uint8_t lead = ReadByte();
  if (lead < 0x80) return lead;
  std::size_t extra = 0;
  char32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0 && second != nullptr) {
    extra = 3;
    c = lead & 0x07;
  } else {
    throw InvalidDataException("invalid UTF-8 in a character");
  }
  const std::uint8_t* tail = Next(extra);
  for (std::size_t i = 0; i < extra; ++i) {
    if (!IsContinuation(tail[i])) throw InvalidDataException("invalid UTF-8 in a character");
    c = (c << 6) | (tail[i] & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || IsSurrogate(c)) throw InvalidDataException("invalid UTF-8 in a character");
  if (c < 0x10000) return static_cast<char16_t>(c);
  c -= 0x10000;
  *second = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  return static_cast<char16_t>(0xD800 | (c >> 10));
}

char16_t Encoder::DBinaryReader::ReadChar() { return ReadUtf8Unit(nullptr); }

std::u16string Encoder::DBinaryReader::ReadChars() {
  const std::int32_t count = ReadInt32();
  if (count < 0) throw InvalidDataException("negative array count");
  // Every code unit takes at least one byte.
  if (static_cast<std::size_t>(count) > Remaining()) throw EndOfStreamException("array count past the end of the data");
  DecodeBudget::Charge(static_cast<std::size_t>(count), sizeof(char16_t));
  std::u16string out;
  out.reserve(static_cast<std::size_t>(count));
  while (out.size() < static_cast<std::size_t>(count)) {
    char16_t low = 0;
    out.push_back(ReadUtf8Unit(&low));
    if (low == 0) continue;
    if (out.size() == static_cast<std::size_t>(count)) throw InvalidDataException("a character pair split by the count");
    out.push_back(low);
  }
  return out;
}

std::string Encoder::DBinaryReader::ReadString() {
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift == 35) throw InvalidDataException("malformed string length");
    const std::uint8_t b = ReadByte();
    if (shift == 28 && b > 0x0F) throw InvalidDataException("malformed string length");
    length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  if (length > 0x7FFFFFFFu) throw InvalidDataException("negative string length");
  const std::uint8_t* at = Next(length);
  return std::string(reinterpret_cast<const char*>(at), length);
}

// --- writer -----------------------------------------------------------------------------

void Encoder::DBinaryWriter::Write(std::string_view value) {
  auto length = static_cast<std::uint32_t>(value.size());
  while (length >= 0x80) {
    _Writer.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  _Writer.push_back(static_cast<std::uint8_t>(length));
  _Writer.insert(_Writer.end(), value.begin(), value.end());
}

void Encoder::DBinaryWriter::Write(char16_t value) {
  if (IsSurrogate(value)) throw InvalidDataException("a lone surrogate cannot be written as a character");
  AppendUtf8(_Writer, value);
}

void Encoder::DBinaryWriter::Write(std::u16string_view chars) {
  Write(static_cast<std::int32_t>(chars.size()));
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char16_t c = chars[i];
    if (!IsSurrogate(c)) {
      AppendUtf8(_Writer, c);
      continue;
    }
    const bool pair = c < 0xDC00 && i + 1 < chars.size() && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF;
    if (!pair) throw InvalidDataException("a lone surrogate cannot be written as a character");
    AppendUtf8(_Writer, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
    ++i;
  }
}

void Encoder::DBinaryWriter::Write(std::span<const std::uint8_t> bytes) {
  Write(static_cast<std::int32_t>(bytes.size()));
  _Writer.insert(_Writer.end(), bytes.begin(), bytes.end());
}

// --- messages ---------------------------------------------------------------------------

Engine::Bytes Encoder::WriteMessage(DictionaryStream& root) {
  DBinaryWriter writer;
  root.WriteTo(writer);
  return std::move(writer.Buffer());
}

DictionaryStream Encoder::ParseMessage(std::span<const std::uint8_t> message) {
  DBinaryReader reader(message);
  DictionaryStream root;
  root.ReadFrom(reader);
  return root;
}

Engine::Bytes Encoder::Encode(IStreamable& ds) {
  DictionaryStream root;
  ds.Save(root);
  const Engine::Bytes message = WriteMessage(root);
  Engine::Bytes out = Engine::Compression::DeflateRaw(message, 2);
  const auto length = static_cast<std::uint32_t>(message.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  return out;
}

DictionaryStream Encoder::ReadMessage(const Engine::Bytes& content) {
  if (content.size() < 4) throw EndOfStreamException("message shorter than its length trailer");
  std::int32_t length = 0;
  std::memcpy(&length, content.data() + content.size() - 4, 4);
  if (length < 0) throw InvalidDataException("negative message length");
  if (static_cast<std::size_t>(length) > GetLimits().MaxMessageBytes) {
    throw InvalidDataException("message length " + std::to_string(length) + " above the limit of " +
                               std::to_string(GetLimits().MaxMessageBytes) + " bytes");
  }
  std::string why;
  // The trailer lies behind the end of the DEFLATE data, which stops before it.
  std::optional<Engine::Bytes> message =
      Engine::Compression::InflateRawPrefix(content, static_cast<std::size_t>(length), &why);
  if (!message) throw InvalidDataException("message does not inflate: " + why);
  // A stream that ends early leaves zeros up to the stated length.
  message->resize(static_cast<std::size_t>(length), 0);
  return ParseMessage(*message);
}

}  // namespace Quorv::Encoding
