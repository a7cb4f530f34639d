#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/testing/LogCapture.h"

namespace Engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlatformForTests(); }
  void TearDown() override { ResetPlatformForTests(); }
};

TEST_F(UrlOpenerTest, AcceptsTheWebMailAndStoreSchemesOnly) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.com/app", true},
      {"HTTP://example.com", true},
      {"mailto:someone@example.com?subject=Hi", true},
      {"market://details?id=com.example.game", true},
      {"bazaar://details?id=com.example.game", true},
      {"myket://comment?id=com.example.game", true},
      {"iranapps://app/com.example.game", true},
      {"cando://details?id=com.example.game", true},
      {"parshub://search?q=com.example.game", true},
      {"amzn://apps/android?p=com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"-x https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"example.com", false},
      {"https:", false},
      {"", false},
      {"1http://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST_F(UrlOpenerTest, RecordsAcceptedAddressesAndRefusesTheRestWithoutLoggingThem) {
  Testing::LogCapture logs;
  {
    RecordingUrlOpener opener;
    EXPECT_TRUE(UrlOpener::Open("https://example.com/x"));
    EXPECT_FALSE(UrlOpener::Open("file:///secret-path"));
    EXPECT_TRUE(UrlOpener::Open("mailto:a@example.com"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/x", "mailto:a@example.com"}));
  }
  for (const auto& e : logs.entries()) EXPECT_EQ(e.message.find("secret-path"), std::string::npos);
  // After the recorder, tests are back on the refusing backend: nothing starts.
  EXPECT_FALSE(UrlOpener::Open("https://example.com/x"));
}

}  // namespace
}  // namespace Engine
