// UTF-8 helpers of the save streams: validation, repair of bad input (each bad
// sequence becomes U+FFFD, as the platform's decoder reads it), and the
// one-character-per-byte text of the XML byte-array form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvo::Framework::IO::Utf8 {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValid(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD; valid text is returned unchanged.
std::string Repair(std::string_view text);
// Drops a leading byte-order mark (EF BB BF).
std::string_view SkipBom(std::string_view text);
// Each byte as the character of that code (U+0000..U+00FF), UTF-8 encoded.
std::string FromLatin1(std::span<const std::uint8_t> bytes);
// The reverse: nullopt when a character is above U+00FF or the text is not UTF-8.
std::optional<std::vector<std::uint8_t>> ToLatin1(std::string_view text);

}  // namespace Tarvo::Framework::IO::Utf8
