/*
 * Checks the key list against the Persian and English dictionaries on disk and against the keys
 * the game's sources use. The fixture points the asset folders at the source tree, so the real
 * text files are loaded. One test goes from the list to the dictionaries, another scans the source
 * files and goes from the code to both, and the last reads properties while switching the
 * language.
 */
#include "game/pages/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/localization/Dictionary.h"
#include "core/localization/Localization.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/Assets.h"

namespace {

using Tarvo::Framework::Dictionary;
using Tarvo::Framework::Localization;
using Tarvo::Framework::LocalizationLanguage;

class TextsTest : public Tarvo::Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The selected language and the asset folders are shared static state, so both are cleared
    // before and after each test.
    Localization::ResetForTests();
    Engine::Assets::ClearFolders();
    Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
  }
  void TearDown() override {
    Localization::ResetForTests();
    Engine::Assets::ClearFolders();
    CoreFixture::TearDown();
  }
};

// Keys named in the game's code: Texts properties and keys passed to GetText as literals.
std::set<std::string> KeysReadByCode() {
  // The lazy group leaves a trailing _Key to the optional part, so both Texts::BTN_Yes and
  // Texts::BTN_Yes_Key yield BTN_Yes.
  const std::regex property(R"(Texts::([A-Za-z0-9_]+?)(_Key)?\b)");
  const std::regex literal(R"(GetText\(\s*"([^"]+)\")");
  std::set<std::string> keys;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(WG_SOURCE_DIR) + "/game")) {
    const std::string name = entry.path().filename().string();
    // Headers and test sources are skipped, so a key used only there isn't collected.
    if (entry.path().extension() != ".cpp" || name.find("_test") != std::string::npos) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (const std::regex* re : {&property, &literal}) {
      for (auto it = std::sregex_iterator(source.begin(), source.end(), *re); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1];
        // Keys and Get are methods of Texts that the pattern also matches, not text keys.
        if (key != "Keys" && key != "Get") keys.insert(key);
      }
    }
  }
  return keys;
}

TEST_F(TextsTest, EveryKeyHasAPersianAndAnEnglishText) {
  ASSERT_EQ(Texts::Keys().size(), 51u);
  // A set drops repeats, so an equal size shows that no key is listed twice. Adding or removing a
  // key means changing both counts.
  EXPECT_EQ(std::set<std::string_view>(Texts::Keys().begin(), Texts::Keys().end()).size(), 51u);
  EXPECT_NE(std::find(Texts::Keys().begin(), Texts::Keys().end(), "TITLE_PLayer"), Texts::Keys().end());
  for (const char* path : {"Texts/Fa", "Texts/En"}) {
    const std::shared_ptr<Dictionary> dictionary = Dictionary::Load(path);
    // Stops the test here, since the checks below dereference the dictionary.
    ASSERT_NE(dictionary, nullptr) << path;
    for (std::string_view key : Texts::Keys()) {
      EXPECT_TRUE(dictionary->HasKey(key)) << path << ": " << key;
      EXPECT_FALSE(dictionary->GetValue(key).empty()) << path << ": " << key;
    }
  }
  EXPECT_EQ(Dictionary::Load("Texts/Fa")->Language, LocalizationLanguage::Persian);
  EXPECT_EQ(Dictionary::Load("Texts/En")->Language, LocalizationLanguage::English);
}

TEST_F(TextsTest, EveryKeyTheCodeReadsIsAGameKeyInBothDictionaries) {
  const std::set<std::string> read = KeysReadByCode();
  // Without a minimum, a scan that found nothing would let the loop below pass without checking a
  // single key.
  EXPECT_GE(read.size(), 7u) << "the round's question and caption keys at least";
  const std::shared_ptr<Dictionary> fa = Dictionary::Load("Texts/Fa");
  const std::shared_ptr<Dictionary> en = Dictionary::Load("Texts/En");
  ASSERT_TRUE(fa && en);
  for (const std::string& key : read) {
    EXPECT_NE(std::find(Texts::Keys().begin(), Texts::Keys().end(), key), Texts::Keys().end()) << key;
    EXPECT_TRUE(fa->HasKey(key)) << key;
    EXPECT_TRUE(en->HasKey(key)) << key;
  }
}

TEST_F(TextsTest, PropertiesFollowTheSelectedLanguageAndFormatKeysKeepTheirPlaceholder) {
  // The localization instance is created before a language is selected.
  Localization::Instance();
  Localization::SetSelectedLanguage(LocalizationLanguage::Persian);
  EXPECT_EQ(Texts::BTN_Yes(), Localization::GetText("BTN_Yes", 0));
  EXPECT_EQ(Texts::BTN_Yes(), "\u0628\u0644\u0647");  // بله
  // The placeholder has to survive the lookup, because the caller fills it in.
  EXPECT_NE(Texts::TXT_LevelFormat().find("{0}"), std::string::npos);
  EXPECT_NE(Texts::HELP_4().find("{0}"), std::string::npos);
  // The same property now gives the English text, so the lookup happens on each call and isn't
  // kept from the Persian one.
  Localization::SetSelectedLanguage(LocalizationLanguage::English);
  EXPECT_EQ(Texts::BTN_Yes(), "Yes");
  EXPECT_EQ(Texts::TITLE_PLayer(), "Played");
}

}  // namespace
