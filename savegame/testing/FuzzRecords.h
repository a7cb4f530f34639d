// The body of the saved-record fuzz target, shared with the regression test
// that replays its inputs. The first byte picks the form (even: binary, odd:
// XML); the rest is read as a SaveDatabase, then written again. Readers may
// throw the library's errors on bad data; anything else (a crash, a sanitizer
// report, another exception) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/SaveUtil.h"
#include "savegame/SaveDatabase.h"

namespace Tarvo::Framework::Testing {

inline void FuzzSavedRecords(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const bool xml = (data[0] & 1) != 0;
  SaveDatabase record;
  try {
    if (xml) {
      IO::SaveUtil::LoadFromXmlContent(record, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
      IO::SaveUtil::LoadFromBinaryContent(std::vector<std::uint8_t>(data + 1, data + size), record);
    }
  } catch (const Engine::Exception&) {
    return;
  }
  try {
    IO::SaveUtil::SaveToBinaryContent(record);
    IO::SaveUtil::SaveToXmlContent(record);
  } catch (const Engine::Exception&) {
    // A field that grew past 65535 bytes is refused on writing.
  }
}

}  // namespace Tarvo::Framework::Testing
