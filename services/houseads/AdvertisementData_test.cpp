/*
 * Checks the house-ad catalogue from XML text to the values the manager works with. The tests
 * parse a fixture or a small inline document with Read, then look at the raw records, at what
 * Validate makes of them, at the choice of language and at the paths of media files. Loading is
 * expected to leave records clean and to throw on broken input, while gaps in well-formed input
 * are left for Validate. One test sets the saved language and another the data folder, both before
 * the calls that depend on them.
 */
#include "services/houseads/AdvertisementData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Utility.h"
#include "core/localization/Localization.h"
#include "engine/platform/Files.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "io/SaveUtil.h"
#include "services/houseads/AdvertisementManager.h"
#include "services/servercontrol/CatalogueDate.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::LocalizationLanguage;
using Framework::IO::DateTime;
using Framework::IO::SaveUtil;
using Framework::IO::SystemDateTime;
using ServerControl::Testing::ReadTestData;
using App = AdvertisementData::App;

// UTF-8 written as escapes, two bytes for each of four letters, so the comparison does not hang on
// how the source file is encoded.
const std::string kKalameh = "\xDA\xA9\xD9\x84\xD9\x85\xD9\x87";  // kalameh

// Parses without Validate, so the tests see gaps as the file left them. The exception from a
// broken document is passed on; BrokenFilesAreErrorsNotCatalogues relies on that.
std::shared_ptr<AdvertisementData> Read(const std::string& xml) {
  return SaveUtil::LoadFromXmlContent(AdvertisementData::CreateAdvertisementData(), xml);
}

class AdvertisementDataTest : public ServerControl::Testing::ServicesFixture {};

TEST_F(AdvertisementDataTest, TheFixtureReadsEveryFieldAndSurvivesBothSaveForms) {
  const auto data = Read(ReadTestData("gamedata/adv.xml"));
  EXPECT_FALSE(data->IsDirty());
  ASSERT_EQ(data->Apps().size(), 3u);
  const App& first = *data->Apps()[0];
  EXPECT_EQ(first.Priority(), 5);
  EXPECT_EQ(first.Name(), "Kalameh.v2");
  ASSERT_EQ(first.Descriptions().size(), 3u);
  const auto& fa = *first.Descriptions()[0];
  EXPECT_EQ(fa.Version(), 2);
  EXPECT_EQ(fa.GetLanguage(), LocalizationLanguage::Persian);
  EXPECT_EQ(fa.Title(), kKalameh);
  EXPECT_EQ(fa.GetLinkType(), LinkType::App);
  EXPECT_TRUE(fa.Pinglish());
  EXPECT_EQ(fa.PortraitImageUrl(), "http://127.0.0.1:8080/media/kalameh_p.jpg");
  EXPECT_EQ(fa.MovieUrl(), "");
  ASSERT_EQ(first.Identifiers().size(), 2u);
  EXPECT_EQ(first.Identifiers()[1]->Id(), "ir.tarvo.kalameh");
  EXPECT_EQ(first.Identifiers()[1]->Market(), MarketType::Bazaar);
  EXPECT_TRUE(first.CheckInstall());  // "true"
  EXPECT_FALSE(data->Apps()[1]->CheckInstall());  // "1" is no boolean
  EXPECT_EQ(first.MaxViewCount(), 3);
  EXPECT_EQ(first.StartDate().ToSystem(), SystemDateTime::FromParts(2024, 1, 1));
  EXPECT_EQ(data->Apps()[1]->StartDate().Year(), 0);  // absent
  EXPECT_EQ(data->Apps()[2]->StartDate().Year(), 1);  // present without its "LG"
  ASSERT_EQ(data->Medias().size(), 1u);
  const auto& media = *data->Medias()[0];
  EXPECT_EQ(media.AppId(), "com.tarvo.wordgameMyket");
  EXPECT_EQ(media.AppNames(), (std::vector<std::string>{"Kalameh.v2", "Jadval"}));
  EXPECT_TRUE(media.PostViewReport());  // absent: reports are posted
  EXPECT_FALSE(media.OnePerRun());
  ASSERT_EQ(data->Pages().size(), 1u);
  EXPECT_EQ(data->Pages()[0]->Adress(), "https://example.com/fa/apps");

  // Saved texts are compared, not records: a date absent from the file has year 0 but reads back
  // as year 1 after a save, so the objects would differ where the XML is the same. The binary copy
  // is turned into XML for the same comparison.
  const std::string xml = SaveUtil::SaveToXmlContent(*data);
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*Read(xml)), xml);
  const auto binary = SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(*data),
                                                      AdvertisementData::CreateAdvertisementData());
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*binary), xml);
}

TEST_F(AdvertisementDataTest, BrokenFilesAreErrorsNotCatalogues) {
  // Four ways to be broken: two children under a count of 1, a list with no count, a count of two
  // billion with one child, and a document cut off inside a slot. The huge count has to end in an
  // exception, not in a list of that size.
  for (const char* bad : {"<Root><Apps Lgh=\"1\"><I0/><I1/></Apps></Root>",  // more children than the count
                          "<Root><Apps><I0/></Apps></Root>",                  // no count
                          "<Root><Apps Lgh=\"2000000000\"><I0/></Apps></Root>", "<Root><Apps Lgh=\"1\"><I0>"}) {
    EXPECT_ANY_THROW(Read(bad)) << bad;
  }
}

TEST_F(AdvertisementDataTest, NormalisationFillsTheGapsAndDropsWhatIsNoRecord) {
  const auto empty = Read("<Root/>");
  AdvertisementManager::Validate(*empty);
  EXPECT_TRUE(empty->Apps().empty() && empty->Medias().empty() && empty->Pages().empty());

  const auto data = Read(ReadTestData("gamedata/adv.xml"));
  // Taken before Validate so that the start it fills in can be bracketed: no earlier than this,
  // apart from what is lost below a millisecond, and no later than the clock read afterwards.
  const SystemDateTime before = SystemDateTime::UtcNow();
  AdvertisementManager::Validate(*data);
  EXPECT_TRUE(data->IsDirty());
  const App& given = *data->Apps()[0];
  EXPECT_EQ(given.StartDate().ToSystem(), SystemDateTime::FromParts(2024, 1, 1));  // kept
  // No start: now for three years, the file's end replaced.
  const App& fresh = *data->Apps()[1];
  EXPECT_GE(fresh.StartDate().Ticks(), before.Ticks - SystemDateTime::TicksPerMillisecond);  // kept to the millisecond
  EXPECT_LE(fresh.StartDate().Ticks(), SystemDateTime::UtcNow().Ticks);
  // Three years on, the month is the same even from 29 February, because YearsLater goes back to
  // the 28th and not on to March.
  EXPECT_EQ(fresh.EndDate().Year(), fresh.StartDate().Year() + 3);
  EXPECT_EQ(fresh.EndDate().Month(), fresh.StartDate().Month());
  EXPECT_EQ(data->Apps()[2]->StartDate().Year(), 1);  // a start of year 1 is a start
  // Saved, the new window is what the cache keeps.
  EXPECT_EQ(Read(SaveUtil::SaveToXmlContent(*data))->Apps()[1]->EndDate().Ticks(), fresh.EndDate().Ticks());

  Engine::Testing::LogCapture logs;
  // Four slots with the second empty leave three apps in their old order. The last app has an
  // empty slot among its own descriptions, and the single media slot is empty, so the media list
  // ends with nothing.
  const auto forged = Read(
      "<Root><Apps Lgh=\"4\"><I0><Name>ok</Name></I0><___NoData___/><I2><Name>../../x</Name></I2>"
      "<I3><Name>a/b</Name><Descriptions Lgh=\"2\"><___NoData___/><I1/></Descriptions></I3></Apps>"
      "<Medias Lgh=\"1\"><___NoData___/></Medias></Root>");
  AdvertisementManager::Validate(*forged);
  ASSERT_EQ(forged->Apps().size(), 3u) << "empty slots go; names with a folder part stay";
  EXPECT_EQ(forged->Apps()[0]->Name(), "ok");
  EXPECT_EQ(forged->Apps()[1]->Name(), "../../x");
  EXPECT_EQ(forged->Apps()[2]->Name(), "a/b");
  EXPECT_TRUE(forged->Medias().empty());
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Warning, "no file name"));
  // Their files are found by the name's stem, inside the ad folder.
  EXPECT_EQ(AdvertisementManager::GetPortraitImageFile("../../x", LocalizationLanguage::Persian),
            Utility::GetFilePath("x_P_Persian.jpg"));
  EXPECT_EQ(AdvertisementManager::GetMovieFile("a/b", LocalizationLanguage::English), Utility::GetFilePath("b_V_English.mp4"));
}

TEST_F(AdvertisementDataTest, AYearZeroEndComparesAsTheEarliestDateAndStillSaves) {
  // The start is given, so Validate leaves the missing end alone instead of filling in three
  // years. The end then has year 0, counts as tick 0, and becomes year 1 once saved and read
  // again.
  const auto data = Read(
      "<Root><Apps Lgh=\"1\"><I0><Name>a</Name><StartDate><LG V=\"638396640000000000\"/></StartDate></I0></Apps></Root>");
  AdvertisementManager::Validate(*data);
  EXPECT_EQ(data->Apps()[0]->EndDate().Year(), 0);
  EXPECT_EQ(ServerControl::Ticks(data->Apps()[0]->EndDate()), 0);
  EXPECT_EQ(Read(SaveUtil::SaveToXmlContent(*data))->Apps()[0]->EndDate().Year(), 1);
}

TEST_F(AdvertisementDataTest, TheDescriptionShownIsTheSelectedLanguagesElsePersian) {
  const auto data = Read(ReadTestData("gamedata/adv.xml"));
  const App& app = *data->Apps()[0];
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::Persian);
  EXPECT_EQ(AdvertisementManager::GetDescription(app), app.Descriptions()[0]);  // the first of two
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::English);
  EXPECT_EQ(AdvertisementManager::GetDescription(app), app.Descriptions()[1]);
  // The app has no French description, so the search makes its second pass, for Persian. The third
  // app has a match in neither pass and gives null.
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::French);
  EXPECT_EQ(AdvertisementManager::GetDescription(app), app.Descriptions()[0]);  // Persian stands in
  EXPECT_EQ(AdvertisementManager::GetDescription(*data->Apps()[2]), nullptr);
}

TEST_F(AdvertisementDataTest, MediaFileNames) {
  Engine::Testing::TempFolder folder;
  // Set first, since the expected paths lie in this folder.
  Engine::Files::SetDataFolder(folder.Path());
  const std::string ad = folder.Path() + "/Ad/";
  const auto fa = LocalizationLanguage::Persian;
  struct Case {
    std::string got, expected;
  };
  // A folder part and the text from the last dot on are dropped before the marker is added:
  // "apps/Jadval.v1" becomes "Jadval", then "Jadval_V_Persian.mp4".
  for (const Case& c : std::vector<Case>{
           {AdvertisementManager::GetPortraitImageFile("Kalameh.v2", fa), ad + "Kalameh_P_Persian.jpg"},
           {AdvertisementManager::GetLandscapeImageFile("Kalameh.v3", fa), ad + "Kalameh_L_Persian.jpg"},
           {AdvertisementManager::GetSmallBannerImageFile("Jadval", LocalizationLanguage::English),
            ad + "Jadval_S_English.jpg"},
           {AdvertisementManager::GetMovieFile("apps/Jadval.v1", fa), ad + "Jadval_V_Persian.mp4"},
       }) {
    EXPECT_EQ(c.got, c.expected);
  }
  // Names that differ only after the last dot share their media.
  EXPECT_EQ(AdvertisementManager::GetPortraitImageFile("Kalameh.v2", fa),
            AdvertisementManager::GetPortraitImageFile("Kalameh.v3", fa));
}

}  // namespace
}  // namespace Tarvo::Advertisement
