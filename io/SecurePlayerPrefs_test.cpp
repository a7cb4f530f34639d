#include "io/SecurePlayerPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Prefs.h"
#include "io/testing/Golden.h"

namespace Tarvo::Framework::IO {
namespace {

std::map<std::string, std::string> ReadEntryGolden() {
  std::map<std::string, std::string> fields;
  std::istringstream in(Testing::ReadGoldenText("secure_entry.txt"));
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return fields;
}

class SecurePrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetEcho(false);
    Engine::Prefs::OpenInMemory();
    Engine::Prefs::DeleteAll();
    SecurePlayerPrefs::SetHasBeenEdited(false);
  }
  void TearDown() override { Engine::Log::SetEcho(true); }
};

TEST_F(SecurePrefs, GoldenEntryWithFixedIv) {
  auto g = ReadEntryGolden();
  const std::vector<std::uint8_t> iv = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(SecurePlayerPrefs::Encrypt(g["text"], g["password"], iv), g["cipher"]);
  EXPECT_EQ(SecurePlayerPrefs::HashKey(g["key"]), g["hashed"]);
  EXPECT_EQ(SecurePlayerPrefs::GetCheckSumKey(g["hashed"]), g["checksumKey"]);

  // The entries as another build stored them read back.
  Engine::Prefs::SetString(g["hashed"], g["cipher"]);
  Engine::Prefs::SetString(g["checksumKey"], g["checksum"]);
  EXPECT_EQ(SecurePlayerPrefs::GetString(g["key"], g["password"]), g["text"]);
  EXPECT_FALSE(SecurePlayerPrefs::HasBeenEdited());
}

TEST_F(SecurePrefs, RoundTripStoresOnlyHashedKeyCipherAndChecksum) {
  SecurePlayerPrefs::SetString("Profile", "سلام <data/>", "pw");
  EXPECT_FALSE(Engine::Prefs::HasKey("Profile"));
  const std::string hashed = SecurePlayerPrefs::HashKey("Profile");
  EXPECT_TRUE(Engine::Prefs::HasKey(hashed));
  EXPECT_TRUE(Engine::Prefs::HasKey("CHECKSUM" + hashed));
  EXPECT_EQ(Engine::Prefs::GetString(hashed).find("data"), std::string::npos);
  SecurePlayerPrefs::SetHasBeenEdited(true);
  EXPECT_EQ(SecurePlayerPrefs::GetString("Profile", "pw"), "سلام <data/>");
  EXPECT_FALSE(SecurePlayerPrefs::HasBeenEdited());
  EXPECT_TRUE(SecurePlayerPrefs::HasKey("Profile"));
  EXPECT_FALSE(SecurePlayerPrefs::HasKey("Other"));
}

TEST_F(SecurePrefs, EditedOutsideIsDetectedByTheChecksum) {
  SecurePlayerPrefs::SetString("K", "value", "pw");
  const std::string hashed = SecurePlayerPrefs::HashKey("K");
  // Another valid cipher text of another value, put in by hand.
  Engine::Prefs::SetString(hashed, SecurePlayerPrefs::Encrypt("cheat", "pw"));
  EXPECT_EQ(SecurePlayerPrefs::GetString("K", "pw"), "cheat");  // still decrypted and returned
  EXPECT_TRUE(SecurePlayerPrefs::HasBeenEdited());

  SecurePlayerPrefs::SetString("K", "value", "pw");
  Engine::Prefs::DeleteKey("CHECKSUM" + hashed);
  EXPECT_EQ(SecurePlayerPrefs::GetString("K", "pw"), "value");
  EXPECT_TRUE(SecurePlayerPrefs::HasBeenEdited());
}

TEST_F(SecurePrefs, MissingEntries) {
  EXPECT_EQ(SecurePlayerPrefs::GetString("Never", "pw"), "");
  EXPECT_TRUE(SecurePlayerPrefs::HasBeenEdited());
  SecurePlayerPrefs::SetHasBeenEdited(false);
  EXPECT_EQ(SecurePlayerPrefs::GetString("Never", "dflt", "pw"), "dflt");
  EXPECT_FALSE(SecurePlayerPrefs::HasBeenEdited());
  EXPECT_EQ(SecurePlayerPrefs::TryGetString("Never", "pw"), std::nullopt);
}

TEST_F(SecurePrefs, WrongPasswordFailsAndChangesNothingStored) {
  SecurePlayerPrefs::SetString("K", "value", "right");
  const std::string hashed = SecurePlayerPrefs::HashKey("K");
  const std::string before = Engine::Prefs::GetString(hashed);
  int failures = 0;
  for (const char* wrong : {"wrong", "", "Right", "right "}) {
    const std::optional<std::string> read = SecurePlayerPrefs::TryGetString("K", wrong);
    if (!read) ++failures;
    EXPECT_NE(read, std::optional<std::string>("value"));
  }
  EXPECT_GE(failures, 3);  // a wrong key passes the padding check about once in 256
  EXPECT_EQ(Engine::Prefs::GetString(hashed), before);
  EXPECT_EQ(SecurePlayerPrefs::GetString("K", "right"), "value");
}

TEST_F(SecurePrefs, CipherTextForm) {
  const std::string a = SecurePlayerPrefs::Encrypt("abc", "pw");
  const std::string b = SecurePlayerPrefs::Encrypt("abc", "pw");
  EXPECT_NE(a, b);  // a fresh IV each time
  EXPECT_EQ(a.size(), 24u);
  EXPECT_EQ(SecurePlayerPrefs::Encrypt("", "pw").size(), 24u);
  EXPECT_EQ(Engine::Base64::Decode(SecurePlayerPrefs::Encrypt(std::string(8, 'x'), "pw"))->size(), 8u + 16u);
  std::string text = "junk";
  EXPECT_TRUE(SecurePlayerPrefs::TryDecrypt(a, "pw", text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(SecurePlayerPrefs::TryDecrypt(b, "pw", text));
  EXPECT_EQ(text, "abc");
  for (const char* bad : {"", "not base64!", "AQIDBAUGBwg=", "AQIDBAUGBwjojjrPVYkZ"}) {
    text = "junk";
    EXPECT_FALSE(SecurePlayerPrefs::TryDecrypt(bad, "pw", text)) << bad;
    EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace Tarvo::Framework::IO
