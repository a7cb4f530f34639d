// libFuzzer target: profiles as clouds deliver them and in their saved forms.
// The first byte picks the form; crashing inputs go to savegame/testdata/fuzz_profiles.
#include "savegame/testing/FuzzProfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tarvo::Framework::Testing::FuzzProfiles(data, size);
  return 0;
}
