// libFuzzer target: the entity database's saved records in both forms. The first
// byte picks the form; crashing inputs go to savegame/testdata/fuzz.
#include "savegame/testing/FuzzRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tarvo::Framework::Testing::FuzzSavedRecords(data, size);
  return 0;
}
