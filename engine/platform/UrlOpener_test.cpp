#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testsupport/TempFolder.h"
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

// The desktop opener is started with the address as its one argument, no shell
// between (so '&' and ';' stay characters), and is reaped on a thread of its own
// while the caller goes on at once. A stand-in opener on PATH notes what it got.
TEST_F(UrlOpenerTest, TheDesktopOpenerGetsTheAddressAsItIsAndIsNotWaitedFor) {
  Testing::TempFolder bin;
  ASSERT_FALSE(bin.Path().empty());
  const std::string noted = bin.Path() + "/noted.txt";
  {
    std::ofstream script(bin.Path() + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << noted << ".part\" && mv \"" << noted << ".part\" \"" << noted << "\"\n";
  }
  ASSERT_EQ(chmod((bin.Path() + "/xdg-open").c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath != nullptr ? oldPath : "";
  setenv("PATH", (bin.Path() + ":" + saved).c_str(), 1);
  const std::string url = "https://example.com/a?b=1&c=2;d=$(id)";
  const bool started = UrlOpener::OpenWithDesktop(url);
  setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(started);
  std::string got;
  for (int i = 0; i < 500 && got.empty(); ++i) {
    got = Files::ReadText(noted).value_or("");
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(got, url);
}

}  // namespace
}  // namespace Engine
