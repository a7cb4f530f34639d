#include "ads/AdSettings.h"

#include <gtest/gtest.h>

#include "ads/BannerAdManager.h"
#include "ads/testing/AdsTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace Tarvo::Advertisement {
namespace {

using Testing::AdsFixture;
using Engine::LogLevel;

class AdSettingsTest : public AdsFixture {};

TEST_F(AdSettingsTest, ZoneListsRoundTripAndParsePieceByPiece) {
  const std::vector<AdZone> zones = AdZone::Deserialize("Heart_123|Banner_456");
  EXPECT_EQ(zones, (std::vector<AdZone>{{"Heart", "123"}, {"Banner", "456"}}));
  EXPECT_EQ(AdZone::Serialize(zones), "Heart_123|Banner_456");

  struct Case {
    const char* piece;
    const char* name;
    const char* id;
    bool invalid;
  } cases[] = {
      {"a_b_c", "a", "b_c", false},  // the first "_" ends the name; an id may hold "_"
      {"_123", "", "", true},
      {"Heart_", "", "", true},
      {"Heart", "", "", true},
  };
  for (const Case& c : cases) {
    logs.Clear();
    const std::vector<AdZone> one = AdZone::Deserialize(c.piece);
    ASSERT_EQ(one.size(), 1u) << c.piece;
    EXPECT_EQ(one[0].Name(), c.name) << c.piece;
    EXPECT_EQ(one[0].Id(), c.id) << c.piece;
    EXPECT_EQ(logs.Contains(LogLevel::Warning, "Invalid AdZone format"), c.invalid) << c.piece;
  }
  // Empty text: no zones; an empty piece: an empty zone in its place, no warning.
  EXPECT_TRUE(AdZone::Deserialize("").empty());
  logs.Clear();
  EXPECT_EQ(AdZone::Deserialize("A_1||B_2"), (std::vector<AdZone>{{"A", "1"}, {}, {"B", "2"}}));
  EXPECT_EQ(logs.Count(LogLevel::Warning), 0);
  EXPECT_EQ(AdZone::Serialize({}), "");
}

TEST_F(AdSettingsTest, AbsentKeysGiveThePlaceholderDefaults) {
  EXPECT_EQ(TapsellSettings::Instance().AppKey(), "YOUR TAPSELL KEY");
  EXPECT_EQ(TapsellSettings::Instance().AdMobAppID(), "");
  EXPECT_EQ(AdadSettings::Instance().Token(), "YOUR ADAD TOKEN");
  EXPECT_EQ(AdmobSettings::Instance().IPhoneRewardedId(), "YOUR ADMOB IPHONE ID");
  EXPECT_EQ(AdPlaySettings::Instance().DeveloperId(), "YOUR ADPLAY DEVELOPER ID");
  EXPECT_EQ(TaplighSettings::Instance().AppKey(), "YOUR Tapligh KEY");
  EXPECT_EQ(OrvelADsSettings::Instance().GameId(), "YOUR ORVEL ADS GAMEID");
  EXPECT_EQ(MagnetSettings::Instance().Token(), "YOUR MAGNET TOKEN");
  EXPECT_TRUE(MagnetSettings::Instance().Sound());
  EXPECT_FALSE(ParsHubSettings::Instance().TestMode());
  EXPECT_EQ(BannerSettings::Instance().BannerHorizontalPosition(), BannerHorizontalPosition::Center);
  EXPECT_EQ(BannerSettings::Instance().BannerVerticalPosition(), BannerVerticalPosition::Bottom);
  EXPECT_TRUE(AdadSettings::Instance().BannerTokens().empty());
  // No zones: nothing is found.
  EXPECT_TRUE(TapsellSettings::Instance().Zones().empty());
  EXPECT_EQ(TapsellSettings::Instance().GetZoneId("Heart"), "");
}

TEST_F(AdSettingsTest, StoredValuesAndWritesGoThroughTheStore) {
  SetSetting("TapsellKey", "k-1");
  SetSetting("TapsellZones", "Heart_h1|Banner_b1|Heart_h2");
  TapsellSettings& t = TapsellSettings::Instance();
  EXPECT_EQ(t.AppKey(), "k-1");
  EXPECT_EQ(t.GetZoneId("Heart"), "h1");  // the first of that name
  EXPECT_EQ(t.GetZoneId("heart"), "");    // names compare exactly
  // The zone list is cached; its setter replaces the cache and writes the text.
  SetSetting("TapsellZones", "Other_1");
  EXPECT_EQ(t.Zones().size(), 3u);
  t.SetZones({{"X", "9"}});
  EXPECT_EQ(Plugins::SettingsManager::Instance()->GetString("TapsellZones", ""), "X_9");
  EXPECT_EQ(t.GetZoneId("X"), "9");

  AdadSettings::Instance().SetBannerTokens({"a", "b"});
  EXPECT_EQ(Plugins::SettingsManager::Instance()->GetString("BNADADTOKEN", ""), "a|b");
  SetSetting("OrvelAdsPMs", "Gem_p7");
  EXPECT_EQ(OrvelADsSettings::Instance().GetPlacementId("Gem"), "p7");
}

TEST_F(AdSettingsTest, AStoredValueOfTheWrongTypeGivesTheDefaultWithoutShowingIt) {
  SetSetting("BHP", "not-a-number");
  SetSetting("MagnetSound", "secret-ish");
  EXPECT_EQ(BannerSettings::Instance().BannerHorizontalPosition(), BannerHorizontalPosition::Center);
  EXPECT_TRUE(MagnetSettings::Instance().Sound());
  for (const auto& e : logs.entries()) {
    EXPECT_EQ(e.message.find("not-a-number"), std::string::npos);
    EXPECT_EQ(e.message.find("secret-ish"), std::string::npos);
  }
}

TEST_F(AdSettingsTest, BannerManagerFlagAndPosition) {
  EXPECT_FALSE(BannerAdManager::IsBannerEnable());
  BannerAdManager::DisableBanner();
  BannerAdManager::EnableBanner();
  EXPECT_TRUE(BannerAdManager::IsBannerEnable());
  BannerAdManager::ChangePosition(BannerHorizontalPosition::Right, BannerVerticalPosition::Top);
  EXPECT_EQ(BannerSettings::Instance().BannerHorizontalPosition(), BannerHorizontalPosition::Right);
  EXPECT_EQ(BannerSettings::Instance().BannerVerticalPosition(), BannerVerticalPosition::Top);
  EXPECT_EQ(Plugins::SettingsManager::Instance()->GetString("BHP", ""), "2");
}

}  // namespace
}  // namespace Tarvo::Advertisement
