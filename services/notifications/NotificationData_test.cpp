#include "services/notifications/NotificationData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Utility.h"
#include "engine/testing/LogCapture.h"
#include "io/SaveUtil.h"
#include "services/notifications/NotificationManager.h"
#include "services/servercontrol/CatalogueDate.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::Advertisement {
namespace {

using Framework::LocalizationLanguage;
using Framework::IO::SaveUtil;
using Framework::IO::SystemDateTime;
using ServerControl::Testing::ReadTestData;

std::shared_ptr<NotificationData> Read(const std::string& xml) {
  return SaveUtil::LoadFromXmlContent(NotificationData::CreateNotificationData(), xml);
}

class NotificationDataTest : public ServerControl::Testing::ServicesFixture {};

TEST_F(NotificationDataTest, TheFixtureReadsEveryFieldAndSurvivesBothSaveForms) {
  const auto data = Read(ReadTestData("gamedata/notification.xml"));
  EXPECT_FALSE(data->IsDirty());
  ASSERT_EQ(data->Notifications().size(), 3u);
  const auto& note = *data->Notifications()[0];
  EXPECT_EQ(note.Id(), 11);
  EXPECT_EQ(note.AppId(), "com.tarvo.wordgame");
  EXPECT_EQ(note.Markets(), (std::vector<MarketType>{MarketType::Myket, MarketType::Bazaar}));
  EXPECT_EQ(note.Title(), "\xD8\xAC\xD8\xA7\xDB\x8C\xD8\xB2\xD9\x87\xE2\x80\x8C\xDB\x8C \xD8\xA7\xD9\x85\xD8\xB1\xD9\x88\xD8\xB2");
  EXPECT_EQ(note.Link(), "https://example.com/gift");
  EXPECT_TRUE(note.ForceShow());
  EXPECT_TRUE(note.Read());  // as the server sent it
  EXPECT_EQ(note.ImageName(), "gift.png");
  EXPECT_EQ(note.EndDate().ToSystem(), SystemDateTime::FromParts(2030, 1, 1));
  EXPECT_EQ(note.LineCount(), 2);
  EXPECT_EQ(note.GetLanguage(), LocalizationLanguage::Persian);
  EXPECT_TRUE(data->Notifications()[1]->Markets().empty());

  const std::string xml = SaveUtil::SaveToXmlContent(*data);
  EXPECT_NE(xml.find("<Markets Lgh=\"0\""), std::string::npos);  // a note without stores saves an empty list
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*Read(xml)), xml);
  const auto binary = SaveUtil::LoadFromBinaryContent(SaveUtil::SaveToBinaryContent(*data),
                                                      NotificationData::CreateNotificationData());
  EXPECT_EQ(SaveUtil::SaveToXmlContent(*binary), xml);
}

TEST_F(NotificationDataTest, NormalisationGivesAStartlessNoteThirtyDaysFromNow) {
  const auto data = Read(ReadTestData("gamedata/notification.xml"));
  const SystemDateTime before = SystemDateTime::UtcNow();
  NotificationManager::Validate(*data);
  const auto& fresh = *data->Notifications()[1];
  EXPECT_TRUE(fresh.IsDirty());
  EXPECT_GE(fresh.StartDate().Ticks(), before.Ticks - SystemDateTime::TicksPerMillisecond);  // kept to the millisecond
  EXPECT_EQ(fresh.EndDate().Ticks() - fresh.StartDate().Ticks(), 30 * SystemDateTime::TicksPerDay);
  EXPECT_FALSE(data->Notifications()[0]->IsDirty());  // had its window
  // A start without an end: the end compares as the earliest date and saves.
  const auto& open = *data->Notifications()[2];
  EXPECT_EQ(open.EndDate().Year(), 0);
  EXPECT_EQ(ServerControl::Ticks(open.EndDate()), 0);
  EXPECT_EQ(Read(SaveUtil::SaveToXmlContent(*data))->Notifications()[2]->EndDate().Year(), 1);
}

TEST_F(NotificationDataTest, EmptySlotsAreDroppedAndPictureNamesWithAFolderPartKeptInsideTheAdFolder) {
  Engine::Testing::LogCapture logs;
  const auto data = Read(
      "<Root><Notifications Lgh=\"4\"><I0><Id V=\"1\"/></I0><___NoData___/>"
      "<I2><Id V=\"2\"/><ImageName>../../secret</ImageName></I2><I3><Id V=\"3\"/><ImageName>ok.jpg</ImageName></I3>"
      "</Notifications></Root>");
  NotificationManager::Validate(*data);
  ASSERT_EQ(data->Notifications().size(), 3u);
  EXPECT_EQ(data->Notifications()[1]->Id(), 2);
  EXPECT_EQ(data->Notifications()[2]->Id(), 3);
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Warning, "no file name"));
  EXPECT_EQ(Utility::GetNoteImageFile(data->Notifications()[1]->ImageName()), Utility::GetFilePath("secret_Note.jpg"));
  EXPECT_ANY_THROW(Read("<Root><Notifications Lgh=\"1\"><I0/><I1/></Notifications></Root>"));
}

}  // namespace
}  // namespace Tarvo::Advertisement
