// libFuzzer target: XML text through the document model and the XML save-form
// reader. Crashing inputs go to io/testdata/fuzz_xml.
#include "io/testing/FuzzBodies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Tarvo::Framework::IO::Testing::FuzzXmlLoad(data, size);
  return 0;
}
