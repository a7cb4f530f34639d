#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

std::vector<std::uint8_t> FromText(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, Rfc4648Vectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(FromText(c.plain)), c.encoded);
    EXPECT_EQ(Base64::Decode(c.encoded), FromText(c.plain)) << c.encoded;
  }
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, DecodeSkipsWhiteSpaceAndRefusesTheRest) {
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), FromText("foobar"));
  const char* bad[] = {"Zm9", "Zm9vY", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zg=a", "=Zg="};
  for (const char* text : bad) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

}  // namespace
}  // namespace Engine
