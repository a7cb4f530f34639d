// UTF-8 <-> UTF-16 conversion for the text-shaping code, which counts and
// reorders UTF-16 code units while every interface speaks UTF-8.
// Never fails: an ill-formed UTF-8 byte and an unpaired surrogate each become
// U+FFFD. The "Into" forms reuse the target's capacity (no allocation once the
// buffer is large enough), which keeps conversions free of per-call allocations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tarvo::Framework::Text::Utf {

// The two halves of a UTF-16 surrogate pair, high first in memory order.
constexpr bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Replaces the content of `out` with the UTF-16 form of `utf8`.
void DecodeInto(std::string_view utf8, std::u16string& out);
std::u16string ToUtf16(std::string_view utf8);

// Number of UTF-8 bytes EncodeInto writes for `utf16`.
std::size_t Utf8Length(std::u16string_view utf16);
// Replaces the content of `out` with the UTF-8 form of `utf16`.
void EncodeInto(std::u16string_view utf16, std::string& out);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Tarvo::Framework::Text::Utf
