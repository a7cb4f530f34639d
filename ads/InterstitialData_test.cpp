#include "ads/InterstitialData.h"

#include <gtest/gtest.h>

#include "io/SaveUtil.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::IO::SaveUtil;

TEST(InterstitialDataTest, ReadsTheServersFormInAnyOrderWithDefaultsForWhatIsMissing) {
  const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <Games Lgh="2">
    <I0>
      <Id>com.example.gameMyket</Id>
      <Name>Word game</Name>
      <UsePriorityAsChance V="True" />
      <Services Lgh="3">
        <I0><Name>tapsell</Name><Priority V="5" /><CacheEnable V="False" /></I0>
        <I1><Priority V="2.5" /><Name>custom</Name></I1>
        <Anything><Name>other</Name><Priority V="x" /><Unknown V="1" /></Anything>
      </Services>
      <Zones Lgh="1"><I0><MaxDaily V="7" /><Name>Heart</Name></I0></Zones>
    </I0>
    <I1><Id>com.example.other</Id></I1>
  </Games>
</Root>)";
  InterstitialData data;
  SaveUtil::LoadFromXmlContent(data, xml);
  ASSERT_EQ(data.Games.size(), 2u);
  const InterstitialData::Game* game = data.FindGame("com.example.gameMyket");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->UsePriorityAsChance);
  ASSERT_EQ(game->Services.size(), 3u);
  EXPECT_EQ(game->Services[0]->Name, "tapsell");
  EXPECT_EQ(game->Services[0]->Priority, 5);
  EXPECT_FALSE(game->Services[0]->CacheEnable);
  EXPECT_EQ(game->Services[1]->Priority, 0);  // a fraction is not a whole number
  EXPECT_TRUE(game->Services[1]->CacheEnable);  // missing: true
  EXPECT_EQ(game->Services[2]->Priority, 0);
  ASSERT_EQ(game->Zones.size(), 1u);
  EXPECT_EQ(game->Zones[0]->Name, "Heart");
  EXPECT_EQ(game->Zones[0]->MaxDaily, 7);
  const InterstitialData::Game* other = data.FindGame("com.example.other");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->UsePriorityAsChance);
  EXPECT_TRUE(other->Services.empty());
  EXPECT_EQ(data.FindGame("nothing"), nullptr);
}

TEST(InterstitialDataTest, WritesWhatItReadsInBothForms) {
  InterstitialData data;
  auto game = InterstitialData::Game::CreateGame();
  game->Id = "id";
  game->UsePriorityAsChance = true;
  auto service = InterstitialData::Service::CreateService();
  service->Name = "tapsell";
  service->Priority = -2;
  game->Services.push_back(service);
  auto zone = InterstitialData::Zone::CreateZone();
  zone->Name = "Heart";
  zone->MaxDaily = 3;
  game->Zones.push_back(zone);
  data.Games.push_back(game);
  for (const bool binary : {false, true}) {
    InterstitialData back;
    if (binary) {
      SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(data), back);
    } else {
      SaveUtil::LoadFromXmlContent(back, SaveUtil::SaveToXmlContent(data));
    }
    ASSERT_EQ(back.Games.size(), 1u);
    const auto& g = *back.Games[0];
    EXPECT_EQ(g.Id, "id");
    EXPECT_TRUE(g.UsePriorityAsChance);
    ASSERT_EQ(g.Services.size(), 1u);
    EXPECT_EQ(g.Services[0]->Priority, -2);
    ASSERT_EQ(g.Zones.size(), 1u);
    EXPECT_EQ(g.Zones[0]->MaxDaily, 3);
  }
}

TEST(InterstitialDataTest, TextThatIsNotTheFormIsAnError) {
  for (const char* text : {"not xml at all", "<Other><Games Lgh=\"1\"/></Other>", "<Root><Games Lgh=\"1\">"}) {
    InterstitialData data;
    EXPECT_ANY_THROW(SaveUtil::LoadFromXmlContent(data, text)) << text;
  }
}

}  // namespace
}  // namespace Tarvo::Advertisement
