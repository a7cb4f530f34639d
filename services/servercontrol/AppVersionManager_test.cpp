#include "services/servercontrol/AppVersionManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"
#include "services/testing/CatalogueText.h"
#include "services/testing/ServicesTestSupport.h"

namespace Tarvo::ServerControl {
namespace {

using Engine::LogLevel;
using namespace Testing;

const std::string kMarketId = std::string(kAppId) + "Myket";
const std::string kPersianNew = "\xD8\xAA\xD8\xA7\xD8\xB2\xD9\x87";  // "new"
constexpr int kPersian = 1;  // the selected language of a fresh store
constexpr int kEnglish = 0;

class AppVersionManagerTest : public ServicesFixture {
 protected:
  // AppInfo with the running code, AppSetting (unless told not to), then a
  // manager placed with url, started by one frame.
  AppVersionManager& Start(int runningCode, const std::string& url = "", bool withAppSetting = true) {
    NewAppInfo(runningCode);
    if (withAppSetting) NewAppSetting();
    AppVersionManager& manager = NewManager<AppVersionManager>(url);
    Frame();
    return manager;
  }
  // Frames of 0.1 s until the manager starts a download; the scaled time it began.
  float UntilDownloadStarts(AppVersionManager& manager, float limit) {
    while (!manager.IsDownloading() && Engine::Time::time() < limit) Frame();
    return Engine::Time::time();
  }

  GameDataServerStub server;
};

TEST_F(AppVersionManagerTest, WithoutAnInstanceTheQueriesOfferNothing) {
  EXPECT_EQ(AppVersionManager::CurrentVersion(), 1);
  EXPECT_EQ(AppVersionManager::LastVersion(), 1);
  EXPECT_EQ(AppVersionManager::MinVersion(), 0);
  EXPECT_FALSE(AppVersionManager::HasNewVersion());
  EXPECT_FALSE(AppVersionManager::ForceUpgradeToThisVersion());
  EXPECT_FALSE(AppVersionManager::IsServerLoading());
  EXPECT_TRUE(AppVersionManager::IsServerLoaded());
  EXPECT_EQ(AppVersionManager::GetDescription().Version, "");
  EXPECT_EQ(AppVersionManager::GetDescription().Description, "");
  AppVersionManager::LoadServer();  // nothing to arm
}

TEST_F(AppVersionManagerTest, QueriesReadThisAppsEntry) {
  struct Case {
    const char* why;
    std::string catalogue;
    bool withAppSetting;
    int last, min;
    bool hasNew, force;
    std::string version, description;
  };
  const Case cases[] = {
      {"no entry for this app", Versions({App("com.other", 9, {Version(12, "x")})}), true, 5, 0, false, false, "", ""},
      {"no AppSetting", Versions({App(kMarketId, 9, {Version(12, "x")})}), false, 1, 0, false, false, "", ""},
      {"the store-specific id beats the plain one",
       Versions({App(kAppId, 9, {Version(20, "2.0")}),
                 App(kMarketId, 3, {Version(5, "1.5", {Description(kPersian, kPersianNew)}), Version(7, "1.7")})}),
       true, 7, 3, true, false, "1.5", kPersianNew},
      {"the plain id when no store-specific one", Versions({App(kAppId, 2, {Version(6, "1.6")})}), true, 6, 2, true,
       false, "", ""},
      {"every published version lower", Versions({App(kMarketId, 1, {Version(3, "1.3"), Version(4, "1.4")})}), true, 5,
       1, false, false, "", ""},
      {"MinVersion equal to the running code", Versions({App(kMarketId, 5, {Version(5, "1.5")})}), true, 5, 5, false,
       false, "1.5", ""},
      {"MinVersion above it", Versions({App(kMarketId, 6, {Version(6, "1.6")})}), true, 6, 6, true, true, "", ""},
      {"no description in the selected language",
       Versions({App(kMarketId, 0, {Version(5, "1.5", {Description(kEnglish, "english only")})})}), true, 5, 0,
       false, false, "1.5", ""},
      {"empty slots are skipped",
       Versions({App(kMarketId, 0, {"", Version(5, "1.5", {"", Description(kPersian, kPersianNew)}), "",
                                    Version(8, "1.8")})}),
       true, 8, 0, true, false, "1.5", kPersianNew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Engine::Prefs::SetString(AppVersionManager::APPVKEY, c.catalogue);
    AppVersionManager& manager = Start(5, "", c.withAppSetting);
    EXPECT_EQ(AppVersionManager::CurrentVersion(), 5);
    EXPECT_EQ(AppVersionManager::LastVersion(), c.last);
    EXPECT_EQ(AppVersionManager::MinVersion(), c.min);
    EXPECT_EQ(AppVersionManager::HasNewVersion(), c.hasNew);
    EXPECT_EQ(AppVersionManager::ForceUpgradeToThisVersion(), c.force);
    EXPECT_EQ(AppVersionManager::GetDescription().Version, c.version);
    EXPECT_EQ(AppVersionManager::GetDescription().Description, c.description);
    EXPECT_FALSE(AppVersionManager::IsServerLoaded()) << "the cache is not a download";
    EndCase(manager, AppVersionManager::APPVKEY);
  }
}

TEST_F(AppVersionManagerTest, DownloadsOnce2ScaledSecondsAfterStartAndKeepsANewerCatalogue) {
  GameDataServer::SetLocalDateForTests(GameDataServer::Date{2024, 1, 3});
  server.SetServe(Serve::Gzip);
  AppVersionManager& manager = Start(5, server.Url("appversion.xml"));
  const float started = Engine::Time::time();
  const float began = UntilDownloadStarts(manager, 5.0f);
  EXPECT_NEAR(began - started, AppVersionManager::StartDelay, 0.11f);
  ASSERT_TRUE(PumpUntil([&] { return !AppVersionManager::IsServerLoading(); }));

  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].query, "202413");
  EXPECT_TRUE(AppVersionManager::IsServerLoaded());
  EXPECT_EQ(AppVersionManager::LastVersion(), 7);
  EXPECT_EQ(AppVersionManager::MinVersion(), 3);
  // The gzip text is UTF-8: the Persian description arrives whole.
  EXPECT_EQ(AppVersionManager::GetDescription().Description,
            "\xD9\x88\xD8\xA7\xDA\x98\xD9\x87\xE2\x80\x8C\xD9\x87\xD8\xA7\xDB\x8C \xD8\xA8\xDB\x8C\xD8\xB4\xD8\xAA\xD8\xB1 "
            "\xD9\x88 \xD9\x81\xD8\xB1\xD9\x88\xD8\xB4\xDA\xAF\xD8\xA7\xD9\x87 \xD8\xAA\xD8\xA7\xD8\xB2\xD9\x87");
  // Announcing a newer version, it is cached for the next run.
  AppVersionData cached;
  Framework::IO::SaveUtil::LoadXmlFromPlayerPrefs(cached, AppVersionManager::APPVKEY);
  ASSERT_EQ(cached.Apps().size(), 2u);

  // Once read, no further download in this run.
  for (int i = 0; i < 20; ++i) Frame(100);
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_FALSE(manager.RetryTimer().IsEnabled());
}

TEST_F(AppVersionManagerTest, ACatalogueWithoutANewerVersionLeavesTheCacheAsItWas) {
  const std::string earlier = Versions({App(kMarketId, 0, {Version(6, "1.6")})});
  Engine::Prefs::SetString(AppVersionManager::APPVKEY, earlier);
  server.SetServe(Serve::Plain);
  Start(9, server.Url("appversion.xml"));  // the fixture's newest is 7
  ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() == 1 && !AppVersionManager::IsServerLoading(); }));
  EXPECT_TRUE(AppVersionManager::IsServerLoaded());
  EXPECT_EQ(AppVersionManager::MinVersion(), 3) << "the download is in force";
  EXPECT_EQ(Engine::Prefs::GetString(AppVersionManager::APPVKEY), earlier);
}

TEST_F(AppVersionManagerTest, ServerMisbehaviourEndsAsAFailedAttemptOrAnUnreadableCatalogue) {
  std::vector<Misbehaviour> cases = CommonMisbehaviour();
  cases.push_back({"an empty slot in Apps", Serve::Body, Versions({App(kMarketId, 0, {}), ""}), false});
  cases.push_back({"Lgh far above its children", Serve::Body, Root("<Apps Lgh=\"2000000000\"><I0/></Apps>"), false});
  const std::string inForce = Versions({App(kMarketId, 4, {Version(6, "1.6")})});
  for (const Misbehaviour& c : cases) {
    SCOPED_TRACE(c.why);
    Engine::Prefs::SetString(AppVersionManager::APPVKEY, inForce);
    server.SetServe(c.serve, c.body);
    logs.Clear();
    const std::size_t before = server.RequestCount();
    AppVersionManager& manager = Start(5, server.Url("appversion.xml"));
    manager.RequestTimeout = 0.3;
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() > before && !AppVersionManager::IsServerLoading(); }));

    EXPECT_GE(logs.Count(LogLevel::Info), 1) << "why it failed is logged";
    EXPECT_FALSE(AppVersionManager::IsServerLoaded());
    EXPECT_EQ(AppVersionManager::MinVersion(), 4) << "the catalogue in force stays";
    EXPECT_EQ(Engine::Prefs::GetString(AppVersionManager::APPVKEY), inForce);
    server.Release();

    // A failed attempt comes back after 60 s of real time, an unreadable catalogue not at all.
    server.SetServe(Serve::Plain);
    Step(AppVersionManager::FailedRetryDelay - 0.5);
    Frame();
    EXPECT_FALSE(manager.IsDownloading());
    Frame(1.0);
    EXPECT_EQ(manager.IsDownloading(), c.failed);
    ASSERT_TRUE(PumpUntil([&] { return !manager.IsDownloading(); }));
    EXPECT_EQ(AppVersionManager::IsServerLoaded(), c.failed);
    EndCase(manager, AppVersionManager::APPVKEY);
  }
}

TEST_F(AppVersionManagerTest, AnUnreadableCacheIsLoggedAndTheEmptyCatalogueStays) {
  Engine::Prefs::SetString(AppVersionManager::APPVKEY, "<Root><Apps Lgh=\"1\">");
  Start(5);
  EXPECT_GE(logs.Count(LogLevel::Error), 1);
  EXPECT_TRUE(AppVersionManager::Instance()->Data()->Apps().empty());
  EXPECT_EQ(AppVersionManager::LastVersion(), 5);
}

TEST_F(AppVersionManagerTest, AnEmptyAddressWarnsOnceAndDownloadsNothing) {
  AppVersionManager& manager = Start(5);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(logs.Messages(LogLevel::Warning), std::vector<std::string>{"Invalid appversion address"});
  EXPECT_FALSE(manager.IsDownloading());
}

TEST_F(AppVersionManagerTest, SwitchedOffMidDownloadItRetriesInsteadOfStayingBusy) {
  server.SetServe(Serve::Hang);
  AppVersionManager& manager = Start(5, server.Url("appversion.xml"));
  UntilDownloadStarts(manager, 5.0f);
  ASSERT_TRUE(manager.IsDownloading());
  manager.gameObject().SetActive(false);
  EXPECT_FALSE(AppVersionManager::IsServerLoading());
  manager.gameObject().SetActive(true);
  server.Release();
  server.SetServe(Serve::Plain);
  Frame();
  Step(AppVersionManager::FailedRetryDelay + 1);
  Frame();
  EXPECT_TRUE(manager.IsDownloading());
  ASSERT_TRUE(PumpUntil([&] { return AppVersionManager::IsServerLoaded(); }));
}

TEST_F(AppVersionManagerTest, WithoutAppInfoTheErrorIsLoggedAndTheCodeIs0) {
  NewAppSetting();
  NewManager<AppVersionManager>("");
  Frame();
  EXPECT_TRUE(logs.Contains(LogLevel::Error, Framework::AppInfo::MissingMessage));
  EXPECT_EQ(AppVersionManager::CurrentVersion(), 0);
}

}  // namespace
}  // namespace Tarvo::ServerControl
