#include "text/Utf.h"

#include <cstdint>

namespace Tarvo::Framework::Text::Utf {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void DecodeInto(std::string_view utf8, std::u16string& out) {
  // Never more UTF-16 units than UTF-8 bytes: size once, write, then cut back.
  out.resize(utf8.size());
  char16_t* w = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b0 = p[i];
    if (b0 < 0x80) {
      *w++ = b0;
      ++i;
      continue;
    }
    // Lead byte: sequence length and the lowest code point it may encode
    // (shorter encodings are overlong and rejected).
    std::size_t len = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4, cp = b0 & 0x07, min = 0x10000;
    }
    if (len == 0 || i + len > n) {
      *w++ = kReplacement;
      ++i;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      if (!IsContinuation(p[i + k])) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *w++ = kReplacement;
      ++i;
      continue;
    }
    if (cp < 0x10000) {
      *w++ = static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    i += len;
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  DecodeInto(utf8, out);
  return out;
}

std::size_t Utf8Length(std::u16string_view utf16) {
  std::size_t bytes = 0;
  const std::size_t n = utf16.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = utf16[i];
    if (c < 0x80) {
      bytes += 1;
    } else if (c < 0x800) {
      bytes += 2;
    } else if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(utf16[i + 1])) {
      bytes += 4;
      ++i;
    } else {
      bytes += 3;  // BMP character, or an unpaired surrogate written as U+FFFD
    }
  }
  return bytes;
}

void EncodeInto(std::u16string_view utf16, std::string& out) {
  out.resize(Utf8Length(utf16));
  char* w = out.data();
  const std::size_t n = utf16.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = utf16[i];
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
      continue;
    }
    if (c < 0x800) {
      *w++ = static_cast<char>(0xC0 | (c >> 6));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
      continue;
    }
    if (IsHighSurrogate(static_cast<char16_t>(c)) && i + 1 < n && IsLowSurrogate(utf16[i + 1])) {
      const std::uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      *w++ = static_cast<char>(0xF0 | (cp >> 18));
      *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *w++ = static_cast<char>(0x80 | (cp & 0x3F));
      ++i;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
    *w++ = static_cast<char>(0xE0 | (c >> 12));
    *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  EncodeInto(utf16, out);
  return out;
}

}  // namespace Tarvo::Framework::Text::Utf
