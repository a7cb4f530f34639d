// libFuzzer target: the binary load stream and the records read through it.
// The first byte picks the reader; crashing inputs go to io/testdata/fuzz_binary.
#include "io/testing/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tarvo::Framework::IO::Testing::FuzzBinaryLoad(data, size);
  return 0;
}
