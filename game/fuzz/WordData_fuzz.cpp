// libFuzzer target over the stored word data; crashing inputs go to
// game/testdata/fuzz_words, which game_test replays.
#include "game/fuzz/WordData_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzWordData(data, size);
  return 0;
}
