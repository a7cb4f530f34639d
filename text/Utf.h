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
// Writes the UTF-16 form of `utf8` at `out`, which holds utf8.size() units;
// returns the units written. For a buffer kept at its largest: no fill.
std::size_t DecodeTo(std::string_view utf8, char16_t* out);
std::u16string ToUtf16(std::string_view utf8);

// Number of UTF-8 bytes EncodeInto writes for `utf16`.
std::size_t Utf8Length(std::u16string_view utf16);
// Replaces the content of `out` with the UTF-8 form of `utf16`.
void EncodeInto(std::u16string_view utf16, std::string& out);
// The room EncodeTo needs for `units` code units: three bytes a unit and one
// to spare (it stores four bytes at a time).
constexpr std::size_t MaxUtf8Length(std::size_t units) { return 3 * units + 1; }
// Writes the UTF-8 form of `utf16` at `out`, which holds
// MaxUtf8Length(utf16.size()) bytes; returns the bytes written. For a buffer
// kept at its largest: no length pass, no fill.
std::size_t EncodeTo(std::u16string_view utf16, char* out);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Tarvo::Framework::Text::Utf
