#include "services/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/testsupport/RecordingJavaBridge.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/LogCapture.h"
#include "io/SaveUtil.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;
using Framework::LocalizationLanguage;
using Framework::IO::DateTime;
using Framework::IO::SaveUtil;
using Framework::IO::SystemDateTime;
using Note = NotificationData::Notification;

constexpr const char* kApp = "com.tarvo.wordgame";

// A loopback server with the list and one picture; every request is recorded.
class NotificationManagerTest : public ServerControl::Testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    Files::SetDataFolder(data.Path());
    Framework::Localization::SetSavedLanguage(LocalizationLanguage::Persian);
    loopback.server.Get(NotificationManager::ServerPath, [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      requests.push_back("list");
      if (listStatus != 200) {
        res.status = listStatus;
        return;
      }
      res.set_content(listBody, "text/xml");
    });
    loopback.server.Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      requests.push_back(req.matches[1]);
      if (req.matches[1] != "gift.jpg") {
        res.status = 404;
        return;
      }
      const Engine::Bytes jpeg = Engine::EncodeJpeg(4, 4, Engine::Bytes(64, 90));
      res.set_content(std::string(jpeg.begin(), jpeg.end()), "image/jpeg");
    });
    loopback.Start();
  }

  NotificationManager& Make(const std::string& url) {
    auto object = Engine::SceneObject::Create("Notes");
    object->SetActive(false);
    auto& m = object->AddComponent<NotificationManager>();
    m.MediaId = kApp;
    m.Url = url;
    object->SetActive(true);
    return m;
  }
  static std::shared_ptr<Note> NewNote(int id, const std::string& appId = kApp) {
    auto n = Note::CreateNotification();
    n->SetId(id);
    n->SetAppId(appId);
    n->SetTitle("note " + std::to_string(id));
    n->SetLanguage(LocalizationLanguage::Persian);
    n->SetStartDate(DateTime(SystemDateTime::FromParts(2024, 1, 1)));
    n->SetEndDate(DateTime(SystemDateTime::FromParts(2030, 1, 1)));
    return n;
  }
  static std::shared_ptr<NotificationData> List(std::vector<std::shared_ptr<Note>> notes) {
    auto list = NotificationData::CreateNotificationData();
    list->SetNotifications(std::move(notes));
    return list;
  }
  static std::vector<int> Ids(const std::vector<std::shared_ptr<Note>>& notes) {
    std::vector<int> ids;
    for (const auto& n : notes) ids.push_back(n->Id());
    return ids;
  }
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }
  std::string ListUrl() const { return loopback.Url(NotificationManager::ServerPath); }

  Engine::Testing::TempFolder data;
  Framework::Testing::LoopbackServer loopback;
  std::mutex mutex;
  std::vector<std::string> requests;
  int listStatus = 200;
  std::string listBody;
};

TEST_F(NotificationManagerTest, TheListComesASecondAfterStartIsMergedSavedAndItsPicturesFetched) {
  auto cachedRead = NewNote(14, "com.tarvo.wordgameMyket");
  cachedRead->SetRead(true);
  ASSERT_TRUE(Files::CreateDirectories(data.Path() + "/Ad"));
  SaveUtil::SaveToXmlFile(*List({cachedRead, NewNote(20)}), NotificationManager::NotificationListFilePath());
  auto withPicture = NewNote(11);
  withPicture->SetImageName("gift.png");
  withPicture->SetImageUrl(loopback.Url("/media/gift.jpg"));
  auto ended = NewNote(13);
  ended->SetEndDate(DateTime(SystemDateTime::FromParts(2020, 1, 1)));
  listBody = SaveUtil::SaveToXmlContent(
      *List({withPicture, NewNote(12, "com.other.game"), ended, NewNote(14, "com.tarvo.wordgameMyket")}));
  NewAppSetting(kApp);
  auto& m = Make(ListUrl());
  EXPECT_EQ(Ids(m.NotificationList()->Notifications()), (std::vector<int>{14, 20}));  // the cache
  Step(0.9);
  EXPECT_TRUE(Requests().empty());
  Step(0.2);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 2 && !m.IsServerLoading(); }));
  Step();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"list", "gift.jpg"}));
  EXPECT_EQ(Ids(m.NotificationList()->Notifications()), (std::vector<int>{11, 14}));
  EXPECT_TRUE(m.GetNotById(14)->Read());  // the device's flag over the server's
  EXPECT_FALSE(m.GetNotById(11)->Read());
  EXPECT_TRUE(Files::IsFile(data.Path() + "/Ad/gift_Note.jpg"));
  EXPECT_TRUE(m.IsDownloadCompleted());
  auto stored = NotificationData::CreateNotificationData();
  SaveUtil::LoadFromXmlFile(*stored, NotificationManager::NotificationListFilePath());
  EXPECT_EQ(stored->Notifications().size(), 2u);
  Step(400.0);
  Step();
  EXPECT_EQ(Requests().size(), 2u);  // nothing more in this run
}

TEST_F(NotificationManagerTest, AFailedListOrPictureTriesEverythingAgainAfter200Seconds) {
  listStatus = 500;
  auto& m = Make(ListUrl());
  Step(1.1);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 1 && !m.IsServerLoading(); }));
  EXPECT_TRUE(m.RetryTimer().UseRealTime());
  EXPECT_FLOAT_EQ(m.RetryTimer().Length(), 200.0f);
  listStatus = 200;
  auto lost = NewNote(11);
  lost->SetImageName("lost.png");
  lost->SetImageUrl(loopback.Url("/media/lost.jpg"));
  listBody = SaveUtil::SaveToXmlContent(*List({lost}));
  Step(199.0);
  EXPECT_EQ(Requests().size(), 1u);
  Step(2.0);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 3 && !m.IsServerLoading(); }));
  EXPECT_FALSE(m.IsDownloadCompleted());
  EXPECT_TRUE(m.RetryTimer().IsEnabled());
  Step(201.0);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 5 && !m.IsServerLoading(); }));
  EXPECT_EQ(Requests()[3], "list");  // the whole list again, then the picture
}

TEST_F(NotificationManagerTest, SwitchedOffMidDownloadItTriesAgainInsteadOfStayingBusy) {
  listBody = SaveUtil::SaveToXmlContent(*List({NewNote(11)}));
  auto& m = Make(ListUrl());
  // Up to the frame that sends the list request; its answer comes with a later frame.
  for (int i = 0; i < 50 && !m.IsServerLoading(); ++i) Step(0.1);
  ASSERT_TRUE(m.IsServerLoading());
  m.gameObject().SetActive(false);
  EXPECT_FALSE(m.IsServerLoading());
  m.gameObject().SetActive(true);
  Step(0.1);
  EXPECT_TRUE(m.RetryTimer().IsEnabled());
  Step(201.0);
  ASSERT_TRUE(PumpUntil([&] { return Requests().size() == 2 && !m.IsServerLoading(); }));
  EXPECT_EQ(Requests(), (std::vector<std::string>{"list", "list"}));
  EXPECT_EQ(Ids(m.NotificationList()->Notifications()), std::vector<int>{11});
}

TEST_F(NotificationManagerTest, WindowsIncludeBothBoundsTheMergeKeepsOnlyWhatHasNotEnded) {
  const SystemDateTime now = SystemDateTime::FromParts(2025, 6, 1, 12);
  NewClock(now);
  auto& m = Make("");
  const auto at = [&](std::int64_t ticks) { return DateTime(SystemDateTime::FromTicks(ticks)); };
  auto startsNow = NewNote(1);
  startsNow->SetStartDate(at(now.Ticks));
  auto endsNow = NewNote(2);
  endsNow->SetEndDate(at(now.Ticks));
  auto later = NewNote(3);
  later->SetStartDate(at(now.Ticks + 10'000'000));  // a second on
  auto english = NewNote(4);
  english->SetLanguage(LocalizationLanguage::English);
  auto noEnd = NewNote(5);
  noEnd->SetEndDate(DateTime());  // year 0: the earliest date
  m.MergeNotifications(List({startsNow, endsNow, later, english, noEnd}));
  EXPECT_EQ(Ids(m.NotificationList()->Notifications()), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(Ids(m.GetNotifications()), std::vector<int>{1});
  // Cached notes are listed up to their last moment.
  m.NotificationList()->SetNotifications({startsNow, endsNow, later, english});
  EXPECT_EQ(Ids(m.GetNotifications()), (std::vector<int>{1, 2}));
  Framework::Localization::SetSavedLanguage(LocalizationLanguage::English);
  EXPECT_EQ(Ids(m.GetNotifications()), std::vector<int>{4});
}

TEST_F(NotificationManagerTest, LinksOpenOnlyAsWebAddressesOrStorePages) {
  Engine::RecordingUrlOpener opener;
  Engine::Testing::LogCapture logs;
  struct Case {
    LinkType type;
    const char* link;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{LinkType::Default, "https://example.com/gift", true},
                                         {LinkType::Default, "javascript:alert(1)", false},
                                         {LinkType::Default, "file:///etc/passwd", false},
                                         {LinkType::Default, "", false},
                                         {LinkType::GlobalApp, "com.other.game", true}}) {
    const std::size_t before = opener.opened().size();
    auto note = NewNote(1);
    note->SetLinkType(c.type);
    note->SetLink(c.link);
    NotificationManager::OpenLink(note);
    EXPECT_EQ(opener.opened().size() > before, c.opens) << c.link;
  }
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "not a web address"));
  NotificationManager::OpenLink(nullptr);
}

TEST_F(NotificationManagerTest, DeveloperLinksOpenTheAppsDeveloperPageAndIgnoreTheLink) {
  auto bridge = std::make_shared<Engine::Testing::RecordingJavaBridge>();
  bridge->Answer = [](const Engine::Testing::RecordingJavaBridge::Request& r) -> Engine::JavaResult {
    if (r.kind == "new") return Engine::JavaObject{5};
    return std::monostate{};
  };
  Engine::Android::SetBridge(bridge);
  NewAppSetting(kApp).DeveloperName = "tarvo";
  auto note = NewNote(1);
  note->SetLinkType(LinkType::Developer);
  note->SetLink("https://example.com/elsewhere");
  NotificationManager::OpenLink(note);
  ASSERT_FALSE(bridge->calls.empty());
  EXPECT_EQ(bridge->calls.back(),
            "call #5 OpenRatePage (Ljava/lang/String;)V http://myket.ir/DeveloperApps.aspx?Packagename=tarvo");
}

TEST_F(NotificationManagerTest, ADamagedCacheStartsEmptyAndAnEmptyAddressOnlyWarns) {
  ASSERT_TRUE(Files::CreateDirectories(data.Path() + "/Ad"));
  ASSERT_TRUE(Files::ReplaceAtomically(NotificationManager::NotificationListFilePath(),
                                       std::string_view("<Root><Notifications Lgh=\"99999999\"><I0>")));
  Engine::Testing::LogCapture logs;
  auto& m = Make("");
  EXPECT_TRUE(m.NotificationList()->Notifications().empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "does not read"));
  Step();
  Step(1.5);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid notification address"));
  EXPECT_EQ(NotificationManager::Load("<Data/>"), nullptr);
  EXPECT_EQ(NotificationManager::Load(""), nullptr);
}

}  // namespace
}  // namespace Tarvo::Advertisement
