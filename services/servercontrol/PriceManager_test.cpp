#include "services/servercontrol/PriceManager.h"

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
using Framework::IO::SystemDateTime;
using namespace Testing;

constexpr int kPersian = 1;
const std::string kSale = "\xD8\xAA\xD8\xAE\xD9\x81\xDB\x8C\xD9\x81";  // "discount"
const SystemDateTime kStart = SystemDateTime::FromParts(2024, 3, 15);
const SystemDateTime kEnd = SystemDateTime::FromParts(2024, 4, 5, 23, 59, 59);
constexpr std::int64_t kDay = SystemDateTime::TicksPerDay;

SystemDateTime At(std::int64_t ticks) { return SystemDateTime::FromTicks(ticks, Framework::IO::DateTimeKind::Utc); }

// Two windows over the same days, the second one day longer; a regular list with an empty slot.
const std::string kCatalogue = Prices({Game(
    kAppId,
    {Off("first", kStart.Ticks, kEnd.Ticks,
         {OffPackage("gems_small", 15000, 25), OffPackage("gems_large", 70000, 0), OffPackage("window_only", 500, 50)},
         {Description(0, "sale"), Description(kPersian, kSale)}),
     Off("second", kStart.Ticks, kEnd.Ticks + kDay, {OffPackage("gems_small", 9000, 40)})},
    {Package("gems_small", 100, 20000), "", Package("gems_large", 550, 80000)})});

class TestPriceManager : public PriceManager {
 public:
  using PriceManager::FindActiveOff;
};

class PriceManagerTest : public ServicesFixture {
 protected:
  // AppSetting, the cached catalogue, then a manager placed with url and started by one frame.
  TestPriceManager& Start(const std::string& catalogue, const std::string& url = "") {
    NewAppSetting();
    if (!catalogue.empty()) Engine::Prefs::SetString(PriceManager::OFFSKEY, catalogue);
    TestPriceManager& manager = NewManager<TestPriceManager>(url);
    Frame();
    return manager;
  }
  // The active window as the manager picks it at now.
  std::string ActiveAt(TestPriceManager& manager, Framework::UniversalTime& clock, const SystemDateTime& now) {
    clock.Sync(now);
    manager.FindActiveOff();
    return manager.ActiveOff() ? manager.ActiveOff()->Name() : "none";
  }
  // Pumps until the next download attempt (started by the timer) is over.
  bool NextAttempt(PriceManager& manager, std::size_t requestsBefore) {
    return PumpUntil([&] { return server.RequestCount() > requestsBefore && !manager.IsDownloading(); });
  }

  GameDataServerStub server;
};

TEST_F(PriceManagerTest, WithoutAnInstanceEveryQueryIsEmpty) {
  EXPECT_EQ(PriceManager::GetPrice("gems_small", true), 0);
  EXPECT_EQ(PriceManager::GetOffPercent("gems_small"), 0);
  EXPECT_FALSE(PriceManager::HasOff());
  EXPECT_FALSE(PriceManager::HasOff("gems_small"));
  EXPECT_EQ(PriceManager::GetPackage("gems_small"), nullptr);
  EXPECT_EQ(PriceManager::GetOffDescription(), "");
  EXPECT_EQ(PriceManager::StartCurrentOff(), SystemDateTime::MinValue());
  EXPECT_EQ(PriceManager::EndCurrentOff(), SystemDateTime::MinValue());
  EXPECT_EQ(PriceManager::TimeUntilEndOfCurrentOff(), 0.0f);
  EXPECT_FALSE(PriceManager::IsServerLoading());
}

TEST_F(PriceManagerTest, TheFirstWindowCoveringNowIsActiveBothBoundsIncluded) {
  auto& clock = NewClock(kStart);
  TestPriceManager& manager = Start(kCatalogue);
  struct Row {
    const char* why;
    std::int64_t now;
    const char* active;
  };
  const Row rows[] = {
      {"one tick before Start", kStart.Ticks - 1, "none"},
      {"now equal to Start", kStart.Ticks, "first"},
      {"inside both: the first in the list wins", kStart.Ticks + kDay, "first"},
      {"now equal to End", kEnd.Ticks, "first"},
      {"one tick after End: only the longer one", kEnd.Ticks + 1, "second"},
      {"after both", kEnd.Ticks + kDay + 1, "none"},
  };
  for (const Row& row : rows) EXPECT_EQ(ActiveAt(manager, clock, At(row.now)), row.active) << row.why;

  // Dates left out: no "E" ends at the earliest date (never active); no "S" runs from it.
  Engine::DestroyImmediate(manager.gameObject());
  Engine::Prefs::SetString(PriceManager::OFFSKEY,
                           Prices({Game(kAppId, {Off("noEnd", kStart.Ticks, 0, {}), Off("noStart", 0, kEnd.Ticks, {})}, {})}));
  auto& again = NewManager<TestPriceManager>("");
  Frame();
  EXPECT_EQ(ActiveAt(again, clock, At(kStart.Ticks + kDay)), "noStart");
  EXPECT_EQ(ActiveAt(again, clock, At(kEnd.Ticks + 1)), "none");
  EXPECT_EQ(again.Collection()->Games()[0]->Offs()[0]->End().ToSystem(), SystemDateTime::MinValue());
}

TEST_F(PriceManagerTest, PriceQueriesDuringAWindow) {
  auto& clock = NewClock(At(kStart.Ticks + kDay));
  TestPriceManager& manager = Start(kCatalogue);
  ASSERT_EQ(ActiveAt(manager, clock, At(kStart.Ticks + kDay)), "first");

  struct Row {
    const char* product;
    int offPrice, regularPrice, percent;
    bool hasOff;
  };
  const Row rows[] = {
      {"gems_small", 15000, 20000, 25, true},
      {"gems_large", 70000, 80000, 0, false},  // the window's price even at 0 percent
      {"window_only", 500, 0, 50, true},       // not in the regular list
      {"unknown", 0, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.product);
    EXPECT_EQ(PriceManager::GetPrice(row.product, true), row.offPrice);
    EXPECT_EQ(PriceManager::GetPrice(row.product, false), row.regularPrice);
    EXPECT_EQ(PriceManager::GetOffPercent(row.product), row.percent);
    EXPECT_EQ(PriceManager::HasOff(row.product), row.hasOff);
  }
  ASSERT_NE(PriceManager::GetPackage("gems_large"), nullptr);
  EXPECT_EQ(PriceManager::GetPackage("gems_large")->Credits(), 550);
  EXPECT_EQ(PriceManager::GetPackage("window_only"), nullptr);
  EXPECT_EQ(PriceManager::GetOffDescription(), kSale) << "Persian is selected";
  EXPECT_EQ(PriceManager::StartCurrentOff(), kStart);
  EXPECT_EQ(PriceManager::EndCurrentOff(), kEnd);
  EXPECT_FLOAT_EQ(PriceManager::TimeUntilEndOfCurrentOff(), static_cast<float>((kEnd.Ticks - kStart.Ticks - kDay) / 1e7));
}

TEST_F(PriceManagerTest, AnEndedWindowNoLongerAnswersAnyQuery) {
  auto& clock = NewClock(kEnd);
  TestPriceManager& manager = Start(Prices({Game(
      kAppId, {Off("only", kStart.Ticks, kEnd.Ticks, {OffPackage("gems_small", 15000, 25)}, {Description(kPersian, kSale)})},
      {Package("gems_small", 100, 20000)})}));
  ASSERT_EQ(ActiveAt(manager, clock, kEnd), "only");
  clock.Sync(At(kEnd.Ticks + 1));
  // No HasOff() in between: each query makes the end check itself.
  EXPECT_EQ(PriceManager::GetPrice("gems_small", true), 20000);
  EXPECT_EQ(PriceManager::GetOffPercent("gems_small"), 0);
  EXPECT_EQ(PriceManager::GetOffDescription(), "");
  EXPECT_EQ(PriceManager::TimeUntilEndOfCurrentOff(), 0.0f);
  EXPECT_FALSE(PriceManager::HasOff());
}

TEST_F(PriceManagerTest, WindowsFollowTheNetworkClockWhenThereIsOneElseTheDevicesLocalTime) {
  const SystemDateTime local = SystemDateTime::Now();
  const std::int64_t minute = 60 * 10'000'000LL;
  TestPriceManager& manager =
      Start(Prices({Game(kAppId, {Off("now", local.Ticks - minute, local.Ticks + minute, {})}, {})}));
  EXPECT_TRUE(PriceManager::HasOff()) << "local time";
  NewClock(SystemDateTime::FromParts(2000, 1, 1, 0, 0, 0, 0, Framework::IO::DateTimeKind::Utc));
  manager.FindActiveOff();
  EXPECT_FALSE(PriceManager::HasOff()) << "network time";
}

TEST_F(PriceManagerTest, OnlyThisAppsEntryAndOnlyTheShortCodesCount) {
  NewClock(At(kStart.Ticks + kDay));
  Start(Prices({Game("com.other", {}, {Package("gems_small", 1, 1)}),
                Game(std::string(kAppId) + "Myket", {}, {Package("gems_small", 2, 2)}),
                Game(kAppId, {}, {Package("gems_small", 3, 3)})}));
  EXPECT_EQ(PriceManager::GetPrice("gems_small", false), 2) << "the store-specific entry wins";

  Engine::DestroyImmediate(PriceManager::Instance()->gameObject());
  Engine::Prefs::SetString(PriceManager::OFFSKEY, Root(List("Games", {Game(kAppId, {}, {Package("gems_small", 1, 1)})})));
  NewManager<TestPriceManager>("");
  EXPECT_EQ(PriceManager::GetPrice("gems_small", false), 0) << "\"Games\" is not the code GS";
}

TEST_F(PriceManagerTest, DownloadsAfter3ScaledSecondsThenEveryIntervalAndAfter60SecondsOnFailure) {
  GameDataServer::SetLocalDateForTests(GameDataServer::Date{2024, 1, 3});
  TestPriceManager& manager = Start("", server.Url("offprice.xml"));
  const float started = Engine::Time::time();
  while (!manager.IsDownloading() && Engine::Time::time() < 10) Frame();
  EXPECT_NEAR(Engine::Time::time() - started, PriceManager::StartDelay, 0.11f);
  ASSERT_TRUE(NextAttempt(manager, 0));
  EXPECT_EQ(server.Requests()[0].query, "202413");
  ASSERT_NE(PriceManager::GetPackage("gems_small"), nullptr);
  EXPECT_EQ(Engine::Prefs::GetString(PriceManager::OFFSKEY), Framework::IO::SaveUtil::SaveToXmlContent(*manager.Collection()));

  // Each row: what the server does next, and the real seconds until the attempt after it.
  struct Row {
    Serve serve;
    float nextAfter;
  };
  const Row rows[] = {
      {Serve::Status500, PriceManager::FailedRetryDelay},  // follows the success above after Interval
      {Serve::Plain, 600.0f},
      {Serve::Empty, PriceManager::FailedRetryDelay},
  };
  float wait = manager.Interval;
  for (const Row& row : rows) {
    server.SetServe(row.serve);
    Engine::Prefs::SetString(PriceManager::OFFSKEY, "stale");
    const std::size_t before = server.RequestCount();
    Step(wait - 0.5);
    Frame();
    EXPECT_FALSE(manager.IsDownloading()) << wait;
    Frame(1.0);
    EXPECT_TRUE(manager.IsDownloading()) << wait;
    ASSERT_TRUE(NextAttempt(manager, before));
    // Every read rewrites the cache; a failed attempt leaves it.
    EXPECT_EQ(Engine::Prefs::GetString(PriceManager::OFFSKEY) != "stale", row.serve == Serve::Plain);
    wait = row.nextAfter;
  }
}

TEST_F(PriceManagerTest, ServerMisbehaviourKeepsTheCatalogueInForce) {
  std::vector<Misbehaviour> cases = CommonMisbehaviour();
  cases.push_back({"an empty slot in GS", Serve::Body, Prices({""}), false});
  cases.push_back({"an empty slot in OS", Serve::Body, Prices({Game(kAppId, {""}, {})}), false});
  cases.push_back({"an empty slot in PKS", Serve::Body, Prices({Game(kAppId, {Off("w", 1, 2, {""})}, {})}), false});
  cases.push_back({"Lgh far above its children", Serve::Body, Root("<GS Lgh=\"2000000000\"><I0/></GS>"), false});
  for (const Misbehaviour& c : cases) {
    SCOPED_TRACE(c.why);
    server.SetServe(c.serve, c.body);
    logs.Clear();
    TestPriceManager& manager = Start(kCatalogue, server.Url("offprice.xml"));
    manager.RequestTimeout = 0.3;
    manager.Interval = 100;
    const std::size_t before = server.RequestCount();
    ASSERT_TRUE(NextAttempt(manager, before));
    server.Release();

    EXPECT_GE(logs.Count(LogLevel::Info), 1);
    ASSERT_NE(PriceManager::GetPackage("gems_large"), nullptr) << "the catalogue in force stays";
    EXPECT_EQ(Engine::Prefs::GetString(PriceManager::OFFSKEY), kCatalogue);
    server.SetServe(Serve::Plain);
    Step((c.failed ? PriceManager::FailedRetryDelay : 100.0f) - 0.5f);
    Frame();
    EXPECT_FALSE(manager.IsDownloading());
    Frame(1.0);
    EXPECT_TRUE(manager.IsDownloading());
    ASSERT_TRUE(NextAttempt(manager, before + 1));

    EndCase(manager, PriceManager::OFFSKEY);
  }
}

TEST_F(PriceManagerTest, AnUnreadableCacheIsLoggedAndTheEmptyCatalogueStays) {
  Start("<Root><GS Lgh=\"1\"><I0><OS Lgh=\"1\"></OS>");
  EXPECT_GE(logs.Count(LogLevel::Error), 1);
  EXPECT_TRUE(PriceManager::Instance()->Collection()->Games().empty());
  EXPECT_EQ(PriceManager::GetPackage("gems_small"), nullptr);
}

TEST_F(PriceManagerTest, AnEmptyAddressWarnsAndDownloadsNothing) {
  TestPriceManager& manager = Start("");
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(logs.Messages(LogLevel::Warning), std::vector<std::string>{"Invalid offchecker address"});
  EXPECT_FALSE(manager.IsDownloading());
}

// What the store page reads when it credits a pack: the Credits of a catalogue
// served (gzip-compressed) on loopback.
TEST_F(PriceManagerTest, AServedCatalogueCreditsReachGetPackage) {
  server.SetServe(Serve::Gzip);
  TestPriceManager& manager = Start("", server.Url("offprice.xml"));
  EXPECT_EQ(PriceManager::GetPackage("gems_large"), nullptr);
  while (!manager.IsDownloading() && Engine::Time::time() < 10) Frame();
  ASSERT_TRUE(NextAttempt(manager, 0));
  const auto pack = PriceManager::GetPackage("gems_large");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->Credits(), 550);
  EXPECT_EQ(pack->Price(), 80000);
}

}  // namespace
}  // namespace Tarvo::ServerControl
