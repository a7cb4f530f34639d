/*
 * Checks the e-mail check and the reading of web responses without touching a network. The e-mail
 * rows each pair an address with the expected verdict and a reason that is printed on failure. The
 * response test installs a fake server, issues two requests, pumps them to completion and then
 * compares the decoded texts. The fake is shared state, so the test removes it at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "base/helpers/Utility.h"
#include "engine/platform/Compression.h"
#include "engine/platform/Http.h"

namespace Tarvo::Framework {
namespace {

TEST(Utility, EmailCheck) {
  // Line breaks or tabs inside the pattern would make the dotted-quad branch unmatchable.
  EXPECT_EQ(Utility::MatchEmailPattern().find_first_of("\r\n\t"), std::string::npos);
  // Rows come in near pairs around a limit, such as 255 against 256 in a dotted quad, or one final
  // line feed against two. A changed pattern then fails on the row that names the broken rule.
  struct Row {
    const char* email;
    bool valid;
    const char* why;
  };
  const Row rows[] = {
      {"john.smith@example.com", true, "dotted user part"},
      {"a@example.com", true, "one-letter user part"},
      {"ab@example.io", true, "two-letter last label"},
      {"user_name@mail-server.co", true, "underscore and hyphen"},
      {"\xD8\xB9\xD9\x84\xDB\x8C@example.com", true, "Persian letters are word characters"},
      {"\xDB\xB1\xDB\xB2@example.com", true, "Persian digits are decimal digits"},
      {"jos\xC3\xA9.m@example.com", true, "Latin letter with accent"},
      {"a\xCC\x81" "b@example.com", true, "combining mark"},
      {"x@a.example.com", false, "one-character label before the last"},
      {"john+tag@example.com", false, "plus sign in the user part"},
      {"john@example.c", false, "one-character last label"},
      {"john@192.168.0.1", true, "dotted-quad host"},
      {"john@255.250.199.0", true, "dotted quad at its bounds"},
      {"john@256.1.1.1", false, "a number over 255"},
      {"john@1.2.3", false, "three numbers"},
      {"john@example.com\n", true, "end anchor before a final line feed"},
      {"john@example.com\n\n", false, "two line feeds"},
      {"@example.com", false, "no user part"},
      {"john@", false, "no host"},
      {"john@example.toolonglabelxxxxxxxxxxxxxxxx", false, "last label over 24 characters"},
      {"\xE2\x85\xA0\xE2\x85\xA1@example.com", false, "letter numbers are no word characters"},
      {"", false, "empty"},
  };
  for (const Row& row : rows) EXPECT_EQ(Utility::IsEmailValid(std::string_view(row.email)), row.valid) << row.why;
  // An absent address is a case of its own, rejected before the pattern is consulted, unlike the
  // empty string above.
  EXPECT_FALSE(Utility::IsEmailValid(std::nullopt));
}

TEST(UtilityWeb, GzippedResponseOfAFakeServerReadsAsUtf8) {
  const std::string persian = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
  // The handler captures the text by reference, so it must be removed before this test returns.
  Engine::Http::SetFakeForTests([&](const Engine::WebRequest& request) {
    Engine::FakeResponse r;
    const Engine::Bytes plain(persian.begin(), persian.end());
    // The address picks the form of the body: "list.gz" contains "gz" and is compressed,
    // "list.xml" is sent as it is. The handler sets only the body, so GetText has to tell the two
    // apart from the content.
    r.body = request.Url().find("gz") != std::string::npos ? Engine::Compression::Gzip(plain) : plain;
    return r;
  });
  auto gz = Engine::Http::Get("http://127.0.0.1/list.gz");
  auto plain = Engine::Http::Get("http://127.0.0.1/list.xml");
  // Both requests are completed by this one call; the texts are read only after it.
  Engine::Http::Pump();
  ASSERT_TRUE(gz->IsDone());
  EXPECT_EQ(Utility::GetText(*gz), persian);
  EXPECT_EQ(Utility::GetText(*plain), persian);
  Engine::Http::SetFakeForTests(nullptr);
  Engine::Http::Shutdown();
}

}  // namespace
}  // namespace Tarvo::Framework
