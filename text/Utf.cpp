#include "text/Utf.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Tarvo::Framework::Text::Utf {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

namespace {

// Decodes the sequence at p[i] (an ill-formed one as one U+FFFD for its first
// byte) and returns the bytes it took.
std::size_t DecodeOne(const unsigned char* p, std::size_t n, std::size_t i, char16_t*& w) {
  const unsigned char b0 = p[i];
  if (b0 < 0x80) {
    *w++ = b0;
    return 1;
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
    return 1;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (!IsContinuation(p[i + k])) {
      *w++ = kReplacement;
      return 1;
    }
    cp = (cp << 6) | (p[i + k] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    *w++ = kReplacement;
    return 1;
  }
  if (cp < 0x10000) {
    *w++ = static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    *w++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *w++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
  return len;
}

}  // namespace

void DecodeInto(std::string_view utf8, std::u16string& out) {
  // Never more UTF-16 units than UTF-8 bytes: size once, write, then cut back.
  out.resize(utf8.size());
  out.resize(DecodeTo(utf8, out.data()));
}

std::size_t DecodeTo(std::string_view utf8, char16_t* out) {
  char16_t* w = out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  // While four bytes can be read: the common well-formed shapes first, four
  // ASCII bytes or two two-byte sequences (Arabic script) at a time.
  while (i + 4 <= n) {
    const std::uint32_t b0 = p[i], b1 = p[i + 1], b2 = p[i + 2], b3 = p[i + 3];
    if (((b0 | b1 | b2 | b3) & 0x80) == 0) {
      w[0] = static_cast<char16_t>(b0);
      w[1] = static_cast<char16_t>(b1);
      w[2] = static_cast<char16_t>(b2);
      w[3] = static_cast<char16_t>(b3);
      w += 4;
      i += 4;
      continue;
    }
    // A lead of 0xC2..0xDF and a continuation byte, twice.
    const bool twoByte = (b0 & 0xE0) == 0xC0 && (b0 & 0x1E) != 0 && (b1 & 0xC0) == 0x80;
    if (twoByte && (b2 & 0xE0) == 0xC0 && (b2 & 0x1E) != 0 && (b3 & 0xC0) == 0x80) {
      w[0] = static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
      w[1] = static_cast<char16_t>(((b2 & 0x1F) << 6) | (b3 & 0x3F));
      w += 2;
      i += 4;
      continue;
    }
    if (twoByte) {
      *w++ = static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
      i += 2;
      continue;
    }
    if (b0 < 0x80) {
      *w++ = static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    i += DecodeOne(p, n, i, w);
  }
  while (i < n) i += DecodeOne(p, n, i, w);
  return static_cast<std::size_t>(w - out);
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  DecodeInto(utf8, out);
  return out;
}

namespace {

// The bytes of one BMP code point that is no surrogate, first byte lowest,
// selected rather than branched to: in mixed text the length changes at every
// word, which a branch would mispredict.
inline std::uint32_t EncodeBmp(std::uint32_t c) {
  const std::uint32_t two = 0x80C0 | (c >> 6) | ((c << 8) & 0x3F00);
  const std::uint32_t three = 0x8080E0 | (c >> 12) | ((c << 2) & 0x3F00) | ((c << 16) & 0x3F0000);
  const std::uint32_t multi = c < 0x800 ? two : three;
  return c < 0x80 ? c : multi;
}

inline std::uint32_t EncodedLength(std::uint32_t c) {
  return 1 + static_cast<std::uint32_t>(c >= 0x80) + static_cast<std::uint32_t>(c >= 0x800);
}

constexpr bool IsSurrogate(std::uint32_t c) { return (c & 0xF800) == 0xD800; }

// Writes utf16[i] (with its low half when it starts a pair) at w; returns the
// units read.
std::size_t EncodeOne(std::u16string_view utf16, std::size_t i, char*& w) {
  std::uint32_t c = utf16[i];
  if (c < 0x80) {
    *w++ = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    *w++ = static_cast<char>(0xC0 | (c >> 6));
    *w++ = static_cast<char>(0x80 | (c & 0x3F));
    return 1;
  }
  if (IsHighSurrogate(static_cast<char16_t>(c)) && i + 1 < utf16.size() &&
      IsLowSurrogate(utf16[i + 1])) {
    const std::uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
    *w++ = static_cast<char>(0xF0 | (cp >> 18));
    *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (IsSurrogate(c)) c = kReplacement;
  *w++ = static_cast<char>(0xE0 | (c >> 12));
  *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  *w++ = static_cast<char>(0x80 | (c & 0x3F));
  return 1;
}

}  // namespace

std::size_t Utf8Length(std::u16string_view utf16) {
  // Without surrogates each unit's length follows from its value alone. In
  // blocks with 32-bit sums (at most 2 extra bytes a unit), which vectorize.
  const std::size_t n = utf16.size();
  std::size_t bytes = n;
  std::uint32_t surrogates = 0;
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  for (std::size_t start = 0; start < n; start += kBlock) {
    const std::size_t stop = std::min(n, start + kBlock);
    std::uint32_t extra = 0;
    for (std::size_t i = start; i < stop; ++i) {
      const std::uint32_t c = utf16[i];
      extra += static_cast<std::uint32_t>(c >= 0x80) + static_cast<std::uint32_t>(c >= 0x800);
      surrogates |= static_cast<std::uint32_t>((c & 0xF800) == 0xD800);
    }
    bytes += extra;
  }
  if (surrogates == 0) return bytes;
  bytes = 0;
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

namespace {

// Encodes the units from i up to stop, storing four bytes for every unit of which
// its length count: the caller makes sure four bytes of room remain at each
// unit's start. Surrogates take the exact path.
char* EncodeWide(std::u16string_view utf16, std::size_t& i, std::size_t stop, char* w) {
  while (i < stop) {
    const std::uint32_t c = utf16[i];
    if (IsSurrogate(c)) {
      i += EncodeOne(utf16, i, w);
      continue;
    }
    const std::uint32_t bytes = EncodeBmp(c);
    std::memcpy(w, &bytes, 4);
    w += EncodedLength(c);
    ++i;
  }
  return w;
}

}  // namespace

void EncodeInto(std::u16string_view utf16, std::string& out) {
  out.resize(Utf8Length(utf16));
  char* w = out.data();
  const std::size_t n = utf16.size();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Each of the last three units takes at least one byte, so before them
    // four bytes of room always remain.
    w = EncodeWide(utf16, i, n > 3 ? n - 3 : 0, w);
  }
  while (i < n) i += EncodeOne(utf16, i, w);
}

std::size_t EncodeTo(std::u16string_view utf16, char* out) {
  char* w = out;
  const std::size_t n = utf16.size();
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // A unit at index k starts at most at byte 3k: its four bytes end within
    // the room, the last unit's one to spare included.
    w = EncodeWide(utf16, i, n, w);
  }
  while (i < n) i += EncodeOne(utf16, i, w);
  return static_cast<std::size_t>(w - out);
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  EncodeInto(utf16, out);
  return out;
}

}  // namespace Tarvo::Framework::Text::Utf
