// Reading the Persian word lists the set-up installs from Debian:
//   myspell-fa   /usr/share/hunspell/fa_IR.dic: a count line, then one word a
//                line (an affix flag after '/' is cut off)
//   aspell-fa    /usr/share/aspell/fa-{common,generic,scientific}.cwl.gz: gzip
//                of aspell's prefix-compressed word list (see DecodePrezip)
// Words come back as UTF-8 in file order. A missing or unreadable file is
// nullopt; damaged compressed data too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace WordLists {

std::optional<std::vector<std::string>> ReadHunspellDic(const std::string& path);
std::optional<std::vector<std::string>> ReadAspellCwl(const std::string& path);

// aspell's prefix compression:
//   data    0x02 line* (0x1F 0xFF at the end, optional)
//   line    prefix byte(s), then the rest of the word
//   prefix  0x00..0x1D: keep that many bytes of the previous word;
//           0x1E, then 0xFF bytes adding 255 each, then a byte 0x00..0xFE added: 30 + the sum
//   rest    bytes 0x20..0xFF, or 0x1F followed by any byte taken as it is
// A prefix longer than the previous word, or an unknown header, is nullopt.
std::optional<std::vector<std::string>> DecodePrezip(const std::vector<std::uint8_t>& data);

}  // namespace WordLists
