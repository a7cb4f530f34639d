// The body of the profile fuzz target, shared with the regression test that
// replays its inputs: what a cloud hands back (compressed profile XML) and the
// profile's binary form. The first byte picks the form (0: compressed text as a
// cloud delivers it, 1: XML, 2: binary, 3: save data in XML); the rest is read
// into a game profile and written again. Readers may throw the library's errors
// on bad data; anything else (a crash, a sanitizer report, another exception)
// is a finding. Save data is read with game profiles, as a save game would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "io/SaveUtil.h"
#include "savegame/ProfileRecords.h"
#include "savegame/LocalCalendar.h"
#include "savegame/testing/TestProfile.h"

namespace Tarvo::Framework::Testing {

inline void FuzzProfiles(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  TestProfile profile;
  try {
    switch (data[0] % 4) {
      case 0: IO::SaveUtil::DecompressXml(profile, text); break;
      case 1: IO::SaveUtil::LoadFromXmlContent(profile, text); break;
      case 2: IO::SaveUtil::LoadFromBinaryContent(std::vector<std::uint8_t>(data + 1, data + size), profile); break;
      default: {
        struct Factory {
          Factory() { IO::SaveData::SetProfileFactory([] { return std::make_shared<TestProfile>(); }); }
          ~Factory() { IO::SaveData::SetProfileFactory(nullptr); }
        } factory;
        IO::SaveData saveData;
        IO::SaveUtil::LoadFromXmlContent(saveData, text);
        IO::SaveUtil::SaveToBinaryContent(saveData);
        return;
      }
    }
    profile.Validate();
  } catch (const Engine::Exception&) {
    return;
  }
  try {
    IO::SaveUtil::SaveToBinaryContent(profile);
    IO::SaveUtil::CompressXml(profile);
    IO::LocalCalendar::ToLocal(profile.LastSaveDateTime().ToSystem(), true);
  } catch (const Engine::Exception&) {
    // A field that grew past 65535 bytes is refused on writing; a date off the calendar is refused.
  }
}

}  // namespace Tarvo::Framework::Testing
