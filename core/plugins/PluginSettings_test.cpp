/*
 * These tests drive the settings store and the groups on top of it, from typed reads and writes to
 * encrypted secrets and group creation. The store and the GameSecrets instance are process-wide,
 * so a test that needs a new start resets them itself before it writes. The log capture shows both
 * what must be reported and what must not appear.
 */
#include "core/plugins/PluginSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "core/testing/CoreTestSupport.h"
#include "engine/core/Assets.h"
#include "engine/core/Exceptions.h"
#include "io/SecurePlayerPrefs.h"

namespace Tarvo::Plugins {
namespace {

using Engine::LogLevel;

class AdNetworkSettings : public PluginSettings {
 public:
  // Capitals and a blank in the name let the switch test tell the lower-cased key from the name
  // itself.
  std::string Name() const override { return "Tapsell Plus"; }
};

class PluginSettingsTest : public Tarvo::Framework::Testing::CoreFixture {
 protected:
  static SettingsManager& Store() { return *SettingsManager::Instance(); }
  // Call this before the first Store(), since the store looks for its asset only when it is first
  // loaded.
  static void UseTestFile() { Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/core/testdata"); }
};

TEST_F(PluginSettingsTest, TypedReadsFromTheAssetFile) {
  UseTestFile();
  EXPECT_EQ(Store().GetInt("answer", 3), 12);
  EXPECT_EQ(Store().GetInt("missing", 3), 3);
  EXPECT_TRUE(Store().GetBool("flag", false)) << "either case, blanks around";
  EXPECT_FLOAT_EQ(Store().GetFloat("ratio", 0), 0.5f);
  EXPECT_EQ(Store().GetString("note", ""), "line one\nline two");
  EXPECT_EQ(Store().GetString("missing", "d"), "d");
  // The key is present but its text is no number, so the default is not used and the read throws.
  EXPECT_THROW(Store().GetInt("note", 0), Engine::FormatException);
  EXPECT_THROW(Store().GetBool("answer", false), Engine::FormatException);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Plug-in settings 'TarvoSettings': 1 line(s) that are not entries skipped"));
}

TEST_F(PluginSettingsTest, SettingADefaultOnAnAbsentKeyAddsNothing) {
  struct Case {
    const char* name;
    std::function<void(SettingsManager&)> set;
    bool added;
    const char* text;
  };
  // Each typed write is tried with the value an absent key reads as and with a different one. For
  // text the absent value is nullopt, so the empty string counts as different and is added.
  const Case cases[] = {
      {"b0", [](SettingsManager& s) { s.Set("b0", false); }, false, ""},
      {"b1", [](SettingsManager& s) { s.Set("b1", true); }, true, "True"},
      {"i0", [](SettingsManager& s) { s.Set("i0", 0); }, false, ""},
      {"i1", [](SettingsManager& s) { s.Set("i1", -12); }, true, "-12"},
      {"f0", [](SettingsManager& s) { s.Set("f0", 0.0f); }, false, ""},
      {"f1", [](SettingsManager& s) { s.Set("f1", 1.5f); }, true, "1.5"},
      {"s0", [](SettingsManager& s) { s.Set("s0", std::optional<std::string>()); }, false, ""},
      {"s1", [](SettingsManager& s) { s.Set("s1", ""); }, true, ""},
  };
  for (const Case& c : cases) {
    c.set(Store());
    EXPECT_EQ(Store().Contains(c.name), c.added) << c.name;
    if (c.added) {
      EXPECT_EQ(Store().GetString(c.name, "?"), c.text) << c.name;
    }
  }
  // The key now holds "True", so false differs from it and is written out as "False"; the key is
  // not removed.
  Store().Set("b1", false);
  EXPECT_EQ(Store().GetString("b1", "?"), "False");
  Store().Set("s1", std::optional<std::string>());
  EXPECT_FALSE(Store().Contains("s1")) << "the absent text removes a present key";
}

TEST_F(PluginSettingsTest, PluginSwitchLivesUnderTheLowerCasedName) {
  AdNetworkSettings group;
  EXPECT_FALSE(group.IsEnabled());
  group.SetIsEnabled(true);
  EXPECT_EQ(Store().GetString("tapsell plus", ""), "True");
  EXPECT_FALSE(Store().Contains("Tapsell Plus"));
  EXPECT_TRUE(group.IsEnabled());
}

TEST_F(PluginSettingsTest, SecretsAreEncryptedUnderTheStoresKeyAndNeverLogged) {
  GameSecrets& secrets = GameSecrets::Instance();
  EXPECT_EQ(&GameSecrets::Instance(), &secrets);
  EXPECT_EQ(secrets.SaveSecretKey(), "") << "no asset: empty";

  // Both resets are needed: the old secrets object still holds the old store and has cached empty
  // keys from it.
  GameSecrets::ResetForTests();
  SettingsManager::ResetForTests();
  // The key goes in before the first use of the secrets, which cache it when they first read it.
  Store().Set("GS_ENCRYPTION", "store-held key");
  GameSecrets& fresh = GameSecrets::Instance();
  fresh.SetSaveSecretKey("the save password");
  const std::string stored = Store().GetString("GS_SECRET", "");
  EXPECT_NE(stored, "the save password") << "held encrypted";
  std::string plain;
  EXPECT_TRUE(Tarvo::Framework::IO::SecurePlayerPrefs::TryDecrypt(stored, "store-held key", plain));
  EXPECT_EQ(plain, "the save password");

  // Only the secrets object is dropped here. The store stays, so the new object has an empty cache
  // and must decrypt the stored text.
  GameSecrets::ResetForTests();
  EXPECT_EQ(GameSecrets::Instance().SaveSecretKey(), "the save password") << "read back through the store";

  GameSecrets::Instance().SetString("Empty", "");
  EXPECT_EQ(Store().GetString("Empty", "?"), "");
  EXPECT_EQ(GameSecrets::Instance().GetString("Empty"), "");
  Store().Set("Damaged", "not a cipher text");
  EXPECT_EQ(GameSecrets::Instance().GetString("Damaged"), "");
  for (const auto& entry : logs.entries()) {
    EXPECT_EQ(entry.message.find("store-held key"), std::string::npos);
    EXPECT_EQ(entry.message.find("the save password"), std::string::npos);
  }
}

TEST_F(PluginSettingsTest, GetSettingsMakesEachRegisteredGroupOnceAndSkipsOnesThatFail) {
  Settings::RegisterType<AdNetworkSettings>();
  // The return type is spelled out because a lambda that only throws would be deduced as void and
  // would not fit Factory.
  Settings::RegisterType([]() -> std::shared_ptr<Settings> { throw std::runtime_error("no network"); });
  const auto& groups = Settings::GetSettings();
  // Three factories are registered, counting the built-in one; the throwing one leaves no gap, so
  // two groups remain.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->Name(), "Game Secrets");
  EXPECT_EQ(groups[1]->Name(), "Tapsell Plus");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "no network"));
  EXPECT_EQ(&Settings::GetSettings(), &groups);
  EXPECT_EQ(Settings::GetSettings()[1], groups[1]);
}

}  // namespace
}  // namespace Tarvo::Plugins
