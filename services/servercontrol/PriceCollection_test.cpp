#include "services/servercontrol/PriceCollection.h"

#include <gtest/gtest.h>

#include <string>

#include "io/SaveUtil.h"
#include "services/servercontrol/AppVersionData.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::ServerControl {
namespace {

using Framework::LocalizationLanguage;
using Framework::IO::SaveUtil;
using Framework::IO::SystemDateTime;
using Testing::ReadTestData;

const std::string kPersianSale = "\xD8\xAA\xD8\xAE\xD9\x81\xDB\x8C\xD9\x81 \xD9\x86\xD9\x88\xD8\xB1\xD9\x88\xD8\xB2\xDB\x8C";  // takhfif-e nowruzi

std::shared_ptr<PriceCollection> ReadPrices(const std::string& xml) {
  return SaveUtil::LoadFromXmlContent(PriceCollection::CreatePriceCollection(), xml);
}

TEST(PriceCollectionTest, PriceFixtureReadsEveryFieldAndSurvivesBothSaveForms) {
  const auto read = ReadPrices(ReadTestData("gamedata/offprice.xml"));
  const auto check = [](const PriceCollection& c) {
    ASSERT_EQ(c.Games().size(), 1u);
    const auto& game = *c.Games()[0];
    EXPECT_EQ(game.Name(), "Word game");
    EXPECT_EQ(game.Id(), Testing::kAppId);
    ASSERT_EQ(game.Packages().size(), 2u);
    const auto& large = *game.Packages()[1];
    EXPECT_EQ(large.Id(), "gems_large");
    EXPECT_EQ(large.Credits(), 550);
    EXPECT_EQ(large.Price(), 80000);
    EXPECT_EQ(large.Extra(), 50);
    ASSERT_EQ(game.Offs().size(), 1u);
    const auto& off = *game.Offs()[0];
    EXPECT_EQ(off.Name(), "Nowruz");
    EXPECT_EQ(off.Start().ToSystem(), SystemDateTime::FromParts(2024, 3, 15));
    EXPECT_EQ(off.End().ToSystem(), SystemDateTime::FromParts(2024, 4, 5, 23, 59, 59));
    ASSERT_EQ(off.Packages().size(), 1u);
    EXPECT_EQ(off.Packages()[0]->Name(), "gems_small");
    EXPECT_EQ(off.Packages()[0]->Price(), 15000);
    EXPECT_EQ(off.Packages()[0]->Percent(), 25);
    ASSERT_EQ(off.Descriptions().size(), 2u);
    EXPECT_EQ(off.Descriptions()[1]->Language(), LocalizationLanguage::Persian);
    EXPECT_EQ(off.Descriptions()[1]->Description(), kPersianSale);
  };
  check(*read);
  EXPECT_FALSE(read->IsDirty());

  const std::string xml = SaveUtil::SaveToXmlContent(*read);
  EXPECT_NE(xml.find("<CS V=\"550\""), std::string::npos) << xml;
  check(*ReadPrices(xml));
  check(*SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(*read), PriceCollection::CreatePriceCollection()));
}

TEST(PriceCollectionTest, PriceReadingTakesOnlyTheShortCodesAndBothDateForms) {
  // Long field names are not codes; a date may come as eight bytes under "BIN"
  // (2024-01-01 00:00:00 = 638396640000000000 ticks = 0x08DC0A5C9900C000).
  const auto c = ReadPrices(
      R"(<Root><GS Lgh="1"><I0><Name>long</Name><Id>long</Id><ID>com.x</ID><OS Lgh="1"><I0>)"
      R"(<S><BIN V="&#x0;&#xC0;&#x0;&#x99;&#x5C;&#xA;&#xDC;&#x8;"/></S><Start><LG V="1"/></Start>)"
      R"(<Extra V="1"/></I0></OS></I0></GS></Root>)");
  const auto& game = *c->Games()[0];
  EXPECT_EQ(game.Name(), "");
  EXPECT_EQ(game.Id(), "com.x");
  const auto& off = *game.Offs()[0];
  EXPECT_EQ(off.Start().ToSystem(), SystemDateTime::FromParts(2024, 1, 1));
  EXPECT_EQ(off.End().Year(), 0) << "a missing E stays unset until validation";
}

TEST(PriceCollectionTest, SettersMarkDirtyOnChangeLanguageMarketAndDatesAlways) {
  PriceCollection::OffPrice off;
  off.SetName("");
  EXPECT_FALSE(off.IsDirty()) << "same value";
  off.SetName("sale");
  EXPECT_TRUE(off.IsDirty());
  off.ClearDirtyAll();
  off.SetEnd(off.End());
  EXPECT_TRUE(off.IsDirty()) << "dates always mark";

  PriceCollection::OffDescription description;
  description.SetLanguage(description.Language());
  EXPECT_TRUE(description.IsDirty());
  AppVersionData::App app;
  app.SetMarket(app.Market());
  EXPECT_TRUE(app.IsDirty());
  app.SetMinVersion(0);
  app.ClearDirty();
  app.SetMinVersion(0);
  EXPECT_FALSE(app.IsDirty());

  // A nested record's flag shows through its owners until ClearDirtyAll.
  auto version = AppVersionData::AppVersion::CreateAppVersion();
  auto data = AppVersionData::CreateAppVersionData();
  auto owner = AppVersionData::App::CreateApp();
  owner->SetVersions({version, nullptr});
  data->SetApps({owner});
  data->ClearDirtyAll();
  EXPECT_FALSE(data->IsDirty());
  version->SetVersion("2.0");
  EXPECT_TRUE(data->IsDirty());
  data->ClearDirty();
  EXPECT_TRUE(data->IsDirty()) << "ClearDirty touches the own flag only";
  data->ClearDirtyAll();
  EXPECT_FALSE(version->IsDirty());
}

}  // namespace
}  // namespace Tarvo::ServerControl
