// The fuzz body shared by the libFuzzer target and the regression test: stored
// word data read the ways the game reads it. The first byte picks the reader:
// an asset file, a dictionary block, an answer list block, a queue chunk entry
// (hex text). Every reader must end or fail cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "game/words/WordAssetFile.h"
#include "game/words/WordRecords.h"
#include "io/SaveUtil.h"

inline void FuzzWordData(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  try {
    switch (data[0] % 4) {
      case 0: (void)WordAssetFile::Decode(bytes); break;
      case 1: {
        WordDictionaryData record;
        Tarvo::Framework::IO::SaveUtil::LoadFromBinaryContent(bytes, record);
        break;
      }
      case 2: {
        WordSetData record;
        Tarvo::Framework::IO::SaveUtil::LoadFromBinaryContent(bytes, record);
        break;
      }
      default: {
        WordSetData record;
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        Tarvo::Framework::IO::SaveUtil::LoadFromBinaryString(text, record);
        break;
      }
    }
  } catch (const std::exception&) {
    // A refused input is a clean failure.
  }
}
