// The stored form of a word asset: its two editor byte blocks in one file,
// written by the asset builder and read when an asset is found by name or path.
//
//   presence byte 1, then a tagged body with 4-byte lengths:
//     tag 1  _Data    byte array (int32 count, bytes)
//     tag 2  _Source  byte array
//   tag 0
//
// Decode answers nullopt for bytes that are not such a file; a missing block is empty.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct WordAssetFile {
  std::vector<std::uint8_t> Data;
  std::vector<std::uint8_t> Source;

  std::vector<std::uint8_t> Encode() const;
  static std::optional<WordAssetFile> Decode(const std::vector<std::uint8_t>& bytes);
};
