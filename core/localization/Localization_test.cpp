/*
 * Drives the language store through its static calls and checks the texts, preference values, log
 * lines and refresh events that come out. Most tests let the first read load the file store from
 * the test data folder. Tests that need another store register it as an asset first, because the
 * store is resolved on first use and then stays registered. The saved language decides which
 * dictionaries load, so a test sets that preference before its first lookup. The last tests cover
 * key ordering and subtitle sorting without any store.
 */
#include "core/localization/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ui/LocalizationRefreshers.h"
#include "core/testing/CoreTestSupport.h"
#include "core/localization/LocalizedMaterial.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Prefs.h"

namespace Tarvo::Framework {
namespace {

using Engine::LogLevel;
using Lang = Localization::Language;

// Each string serves as both the name and the resource path of a dictionary. With the default
// empty list the language exists but has nothing to load.
std::shared_ptr<Localization::LanguageData> LanguageOf(Lang language, std::vector<std::string> dictionaries = {}) {
  auto data = std::make_shared<Localization::LanguageData>();
  data->Language = language;
  for (const std::string& d : dictionaries) data->Dictionaries.push_back({d, d});
  return data;
}

class LocalizationTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Supplies the files the tests reach by resource path, such as "Texts/En".
    Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/core/testdata");
  }
  // Records the refresh order of a language change.
  void RecordRefreshes() {
    using UI::LocalizationRefreshers;
    using UI::Refresher;
    // Each handler appends its own refresher's name to the same list the event handler below
    // writes to, so one vector shows the order across both mechanisms.
    for (Refresher r : {Refresher::LocalizedText, Refresher::RtlTransform, Refresher::LocalizedFont2}) {
      LocalizationRefreshers::Register(r, [this, r] { events.emplace_back(LocalizationRefreshers::Name(r)); });
    }
    // The handler captures the fixture, so it is valid only while this test object lives.
    Localization::LanguageChanged().Add([this] { events.emplace_back("LanguageChanged"); });
  }
  std::vector<std::string> events;
};

TEST_F(LocalizationTest, SavedLanguageIsPersianWhenAbsentAndAStoreWithOnlyEnglishWritesZero) {
  // Reading the default must not store it: the next line checks that the key is still absent.
  EXPECT_EQ(Localization::SavedLanguage(), Lang::Persian);
  EXPECT_FALSE(Engine::Prefs::HasKey("SAVEDLNG"));

  // Forgets the store and the remembered language, so the store registered below is the one the
  // next read finds.
  Localization::ResetForTests();
  auto store = std::make_shared<Localization>();
  store->Languages = {LanguageOf(Lang::English)};
  Engine::Assets::Register<Localization>("Localization", store);
  // The saved language is still Persian, which this store lacks, so selection falls to its only
  // language and that choice is written back.
  EXPECT_EQ(Localization::SelectedLanguage(), Lang::English);
  // English is stored as 0. The default of -1 tells a written zero from an absent key.
  EXPECT_EQ(Engine::Prefs::GetInt("SAVEDLNG", -1), 0);
  EXPECT_EQ(Localization::Instance(), store);
}

TEST_F(LocalizationTest, SelectingBeforeAnyStoreIsLoadedDoesNothing) {
  // No store is registered yet and the setter does not load one, so French reaches neither the
  // preference nor the later selection.
  Localization::SetSelectedLanguage(Lang::French);
  EXPECT_FALSE(Engine::Prefs::HasKey("SAVEDLNG"));
  EXPECT_EQ(Localization::SelectedLanguage(), Lang::Persian) << "the file store, by the saved language";
}

TEST_F(LocalizationTest, ChangingLanguageRefreshesInOrderThenRaisesAndReselectingDoesNothing) {
  // This lookup loads the store. Without it the selections below would do nothing, and the
  // handlers are added afterwards so that loading cannot add to the list.
  EXPECT_EQ(Localization::GetText("Play"), "بازی");
  RecordRefreshes();
  Localization::SetSelectedLanguage(Lang::Persian);
  EXPECT_TRUE(events.empty()) << "the selected language again: no reload, refresh or event";

  Localization::SetSelectedLanguage(Lang::English);
  EXPECT_EQ(events, (std::vector<std::string>{"LocalizedText", "RtlTransform", "LocalizedFont2", "LanguageChanged"}));
  EXPECT_EQ(Engine::Prefs::GetInt("SAVEDLNG", -1), 0);
  EXPECT_EQ(Localization::GetText("Play"), "Play");
  EXPECT_FALSE(Localization::IsRightToLeft());

  // Emptied so that the check below covers only the rejected change to German.
  events.clear();
  Localization::SetSelectedLanguage(Lang::German);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Language 'German' not found"));
  EXPECT_TRUE(events.empty());
  // A rejected language leaves the previous selection in place.
  EXPECT_EQ(Localization::SelectedLanguage(), Lang::English);
}

TEST_F(LocalizationTest, LocalizedMaterialFollowsTheLanguageAndFallsBackToTheFirstMaterial) {
  auto plain = std::make_shared<Engine::Material>("Plain");
  auto farsi = std::make_shared<Engine::Material>("Farsi");
  auto object = Engine::SceneObject::Create("Sign");
  // Kept inactive while it is assembled, so that enabling first runs when the renderer and the
  // entries are both there.
  object->SetActive(false);
  auto& renderer = object->AddComponent<Engine::Renderer>();
  renderer.SetSharedMaterial(plain);
  auto& localized = object->AddComponent<LocalizedMaterial>();
  // The second Persian entry would give the plain material, so seeing the other one proves that
  // the first match wins.
  localized.Materials = {{Lang::Persian, farsi}, {Lang::Persian, plain}, {Lang::French, nullptr}};
  object->SetActive(true);  // enable: the saved language, Persian
  EXPECT_EQ(renderer.sharedMaterial(), farsi) << "the first entry for the language";
  Localization::SetSelectedLanguage(Lang::English);
  // The fallback was remembered at enabling, before the Persian material replaced it.
  EXPECT_EQ(renderer.sharedMaterial(), plain) << "no entry: the material first found";
  Localization::SetSelectedLanguage(Lang::Persian);
  EXPECT_EQ(renderer.sharedMaterial(), farsi);
}

TEST_F(LocalizationTest, GetTextClampsTheDictionaryIndex) {
  // Must come before the first lookup, which loads the store in the saved language.
  Engine::Prefs::SetInt("SAVEDLNG", 0);
  struct Case {
    int index;
    const char* key;
    const char* expected;
  };
  // English has two dictionaries, so -1 is clamped to 0, while 2 and 99 are clamped to 1.
  // "OnlyExtra" can therefore be found through index 99.
  const Case cases[] = {
      {-1, "Play", "Play"},  {0, "Play", "Play"},      {1, "Play", "Play more"},
      {2, "Play", "Play more"}, {99, "OnlyExtra", "x"}, {0, "Missing", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::GetText(c.key, c.index), c.expected) << c.index << c.key;
  EXPECT_EQ(logs.Count(LogLevel::Info), 0) << "a missing key is not logged";
}

TEST_F(LocalizationTest, TextFileFormEscapesHeadersDuplicatesAndSkippedLines) {
  std::shared_ptr<Dictionary> d = Dictionary::Load("Texts/En");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Language, Lang::English);
  EXPECT_EQ(d->FontSize, 32);
  // The expected value holds one real line break and ends in a single backslash, both decoded from
  // escapes.
  EXPECT_EQ(d->GetValue("TwoLines"), "one\ntwo\\");
  EXPECT_EQ(d->GetValue("Play"), "Play") << "the first of a repeated key is kept";
  EXPECT_EQ(d->GetComment("Play"), "the start button");
  EXPECT_EQ(d->Keys().size(), 3u);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Duplicate text key 'Play'"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Text dictionary 'Texts/En': 1 line(s) skipped, the first at line 7"));
  d->SetValue("Play", "Go");
  // Setting a key the dictionary lacks adds nothing, as the HasKey check below shows.
  d->SetValue("Nope", "x");
  EXPECT_EQ(d->GetValue("Play"), "Go");
  EXPECT_FALSE(d->HasKey("Nope"));
  EXPECT_EQ(Dictionary::Load("Texts/Nothing"), nullptr);
}

TEST_F(LocalizationTest, StoreFileListsLanguagesAndAMissingDictionarySlotReadsAsNone) {
  const auto& store = Localization::Instance();
  EXPECT_EQ(Localization::GetSupportedLanguages(), (std::vector<Lang>{Lang::English, Lang::Persian}));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Localization store 'Localization': 2 line(s) skipped, the first at line 8"));
  EXPECT_TRUE(Localization::IsRightToLeft());
  // The failed dictionary keeps its slot as null. Were it dropped, index 1 would be clamped to 0
  // and return the first dictionary instead.
  EXPECT_EQ(store->GetDictionary(1), nullptr) << "Texts/Missing does not exist";
  EXPECT_EQ(Localization::GetText("Play", 1), "");
  // A missing dictionary is logged, unlike a missing key in a loaded one.
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Can not load dictionary of index '1'"));
}

TEST_F(LocalizationTest, AStoreWithoutLanguagesAnswersEmpty) {
  // Registered before any lookup, so the empty store is found ahead of the text file.
  Engine::Assets::Register<Localization>("Localization", std::make_shared<Localization>());
  EXPECT_EQ(Localization::GetText("Play"), "");
  EXPECT_FALSE(Localization::IsRightToLeft());
  EXPECT_FALSE(Localization::GetFont(0).has_value());
  EXPECT_TRUE(Localization::GetSupportedLanguages().empty());
  EXPECT_EQ(Localization::SelectedLanguage(), Lang::Persian) << "the saved language stands in";
  auto clip = std::make_shared<Engine::AudioClip>("Voice", 1.0f);
  // Without a dictionary the caller still gets a record carrying the clip, and only its titles are
  // absent.
  const std::optional<AudioClipSubtitle> subtitle = Localization::GetSubtitle(clip);
  ASSERT_TRUE(subtitle.has_value());
  EXPECT_EQ(subtitle->Clip, clip);
  EXPECT_FALSE(subtitle->Titles.has_value());
}

TEST_F(LocalizationTest, TextKeysCompareInReadingOrder) {
  // The other two fields are empty on both sides, so only the key can decide the result.
  const auto compare = [](const char* a, const char* b) { return TextKey{a, "", ""}.CompareTo(TextKey{b, "", ""}); };
  // By bytes 'B' (0x42) would come before 'a' (0x61).
  EXPECT_LT(compare("apple", "Banana"), 0) << "not byte order";
  EXPECT_GT(compare("b", "a"), 0);
  EXPECT_EQ(compare("Play", "Play"), 0);
  EXPECT_LT(compare("آب", "ب"), 0) << "Persian letters by the alphabet";
}

TEST_F(LocalizationTest, SubtitleComparerOrdersByTimeAndIsShared) {
  std::vector<Subtitle> titles(3);
  titles[0].Time = 2.0f;
  titles[1].Time = 0.5f;
  titles[2].Time = 1.0f;
  std::sort(titles.begin(), titles.end(), SubtitleComparer::Instance());
  EXPECT_EQ(titles[0].Time, 0.5f);
  EXPECT_EQ(titles[2].Time, 2.0f);
  // Compare is three-way and gives 0 for equal times, whereas std::sort uses the comparer as a
  // less-than test.
  EXPECT_EQ(SubtitleComparer::Instance().Compare(titles[0], titles[0]), 0);
  EXPECT_EQ(&SubtitleComparer::Instance(), &SubtitleComparer::Instance());
}

}  // namespace
}  // namespace Tarvo::Framework
