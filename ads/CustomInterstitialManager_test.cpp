#include "ads/CustomInterstitialManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/BannerAdManager.h"
#include "ads/testing/OwnVideoTestSupport.h"
#include "core/localization/Localization.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Storage.h"
#include "engine/platform/testsupport/RecordingJavaBridge.h"
#include "engine/testing/LogCapture.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;
using Framework::IO::DateTime;
using Framework::IO::SystemDateTime;
using Video = CustomInterstitialData::InterstitialVideo;

class OwnVideoCatalogueTest : public Testing::OwnVideoFixture {};

DateTime HoursAgo(double hours) {
  const auto ticks = static_cast<std::int64_t>(hours * 36'000'000'000.0);
  return DateTime(SystemDateTime::FromTicks(SystemDateTime::Now().Ticks - ticks));
}

TEST_F(OwnVideoCatalogueTest, TheFirstVideoThatMeetsEveryConditionIsSelected) {
  auto bridge = std::make_shared<Engine::Testing::RecordingJavaBridge>();
  bridge->Answer = [](const Engine::Testing::RecordingJavaBridge::Request& r) -> Engine::JavaResult {
    if (r.kind == "new") return Engine::JavaObject{5};
    if (r.kind == "call" && r.name == "PackageExists") return std::get<std::string>(r.args[0]) == "ir.installed";
    return std::monostate{};
  };
  Engine::Android::SetBridge(bridge);
  auto& m = Make();
  struct Case {
    const char* what;
    std::function<void(std::vector<std::shared_ptr<Video>>&)> shape;  // two videos, ids 1 and 2
    int selected;                                                      // 0: none
  };
  const std::vector<Case> cases = {
      {"both qualify: the earlier", [](auto&) {}, 1},
      {"disabled", [](auto& v) { v[0]->SetEnable(false), v[1]->SetEnable(false); }, 0},
      {"ShowCount 0", [](auto& v) { v[0]->SetShowCount(0), v[1]->SetShowCount(0); }, 0},
      {"ShowCount reached", [](auto& v) { v[0]->SetSuccessCount(3); }, 2},
      {"DayInterval 1, viewed 23 h ago", [](auto& v) { v[0]->SetDayInterval(1), v[0]->SetLastViewTime(HoursAgo(23)); }, 2},
      {"DayInterval 1, viewed 24 h ago", [](auto& v) { v[0]->SetDayInterval(1), v[0]->SetLastViewTime(HoursAgo(24)); }, 1},
      {"depends on a video with ShowCount 0",
       [](auto& v) { v[0]->SetShowCount(0), v[1]->SetRelateTo(1); }, 0},
      {"depends on a video that is shown",
       [](auto& v) { v[0]->SetEnable(false), v[0]->SetShowCount(1), v[1]->SetRelateTo(1); }, 2},
      {"depends on no catalogue video", [](auto& v) { v[0]->SetEnable(false), v[1]->SetRelateTo(99); }, 0},
      {"another language", [](auto& v) { v[0]->SetLanguage(Framework::LocalizationLanguage::English); }, 2},
      {"an installed identifier", [](auto& v) { v[0]->SetIdentifiers({"ir.other", "ir.installed"}); }, 2},
      {"identifiers not installed", [](auto& v) { v[0]->SetIdentifiers({"ir.other"}); }, 1},
  };
  int base = 0;
  for (const Case& c : cases) {
    base += 10;  // fresh ids: the merge carries history by id
    std::vector<std::shared_ptr<Video>> videos = {NewVideo(base + 1), NewVideo(base + 2)};
    c.shape(videos);
    for (auto& v : videos) v->SetRelateTo(v->RelateTo() > 0 ? v->RelateTo() + base : 0);
    // History set on the list would be replaced by the merge: put it back after.
    const int success = videos[0]->SuccessCount();
    const DateTime viewed = videos[0]->LastViewTime();
    m.LoadResources(List(videos));
    m.FindVideo(base + 1)->SetSuccessCount(success);
    m.FindVideo(base + 1)->SetLastViewTime(viewed);
    const auto chosen = m.SelectVideoToShow();
    EXPECT_EQ(chosen ? chosen->Id() - base : 0, c.selected) << c.what;
    EXPECT_EQ(m.IsAnyVideoAvailable(), c.selected != 0) << c.what;
  }
  // A change of the display language changes the choice at once.
  auto english = NewVideo(500);
  english->SetLanguage(Framework::LocalizationLanguage::English);
  m.LoadResources(List({english, NewVideo(501)}));
  EXPECT_EQ(m.SelectVideoToShow()->Id(), 501);
  Framework::Localization::SetSavedLanguage(Framework::LocalizationLanguage::English);
  EXPECT_EQ(m.SelectVideoToShow()->Id(), 500);
}

TEST_F(OwnVideoCatalogueTest, WatchedThresholds) {
  struct Case {
    float duration;
    double elapsed;
    bool watched;
  };
  for (const Case& c : std::vector<Case>{{20, 18.5, false},
                                          {20, 18.6, true},
                                          {10, 8.5, false},
                                          {10, 8.6, true},
                                          {30, 28.5, false},
                                          {60, 57.0, false},
                                          {60, 57.1, true}}) {
    EXPECT_EQ(CustomInterstitialManager::Watched(c.elapsed, c.duration), c.watched) << c.duration << " " << c.elapsed;
  }
}

TEST_F(OwnVideoCatalogueTest, TheListIsFetchedOnceThreeSecondsAfterStartAndMergedWithTheHistory) {
  auto seen = NewVideo(7);
  seen->SetSuccessCount(2);
  seen->SetLastViewTime(HoursAgo(5));
  StoreCatalogue(*List({seen, NewVideo(9)}, {7}));
  auto fresh = NewVideo(7);
  auto otherApp = NewVideo(8);
  otherApp->SetAppIds({"com.other.game"});
  auto byStoreId = NewVideo(10);
  byStoreId->SetAppIds({std::string(Testing::kMediaId) + "Myket"});
  auto forged = NewVideo(11);
  forged->SetVideoFileName("../../escape.mp4");
  auto forgedFolder = NewVideo(12);
  forgedFolder->SetDirectory("Movies/../../..");
  listBody = Framework::IO::SaveUtil::SaveToXmlContent(*List({fresh, otherApp, byStoreId, forged, forgedFolder}, {8}));
  replies = {"error"};  // the pending report stays pending
  Engine::Testing::LogCapture logs;
  auto& m = Make(true, Testing::kMediaId, true);
  ASSERT_EQ(m.Data()->GetVideos().size(), 2u);  // the stored catalogue
  Step(2.9);
  EXPECT_EQ(ListRequests(), 0);
  Step(0.2);
  ASSERT_TRUE(PumpUntil([&] { return ListRequests() == 1 && !m.IsServerLoading(); }));
  Step();
  std::vector<int> ids;
  for (const auto& v : m.Data()->GetVideos()) ids.push_back(v->Id());
  EXPECT_EQ(ids, (std::vector<int>{7, 10}));
  EXPECT_EQ(m.FindVideo(7)->SuccessCount(), 2);
  EXPECT_EQ(m.FindVideo(7)->LastViewTime(), seen->LastViewTime());
  EXPECT_EQ(m.Data()->SuccessVidoeIds(), std::vector<int>{7});  // the list's own ids are ignored
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "outside the ad folder is left out"));
  const auto stored = StoredCatalogue();
  EXPECT_EQ(stored->GetVideos().size(), 2u);
  EXPECT_EQ(stored->GetVideos()[0]->SuccessCount(), 2);
  Step(400.0);
  Step();
  EXPECT_EQ(ListRequests(), 1);  // once per launch
}

TEST_F(OwnVideoCatalogueTest, AFailedListIsTriedAgainAfter200SecondsOfRealTime) {
  listStatus = 500;
  auto& m = Make(true, Testing::kMediaId, true);
  Step(3.1);
  ASSERT_TRUE(PumpUntil([&] { return ListRequests() == 1 && !m.IsServerLoading(); }));
  EXPECT_TRUE(m.RetryTimer().UseRealTime());
  EXPECT_FLOAT_EQ(m.RetryTimer().Length(), 200.0f);
  Step(199.0);
  EXPECT_EQ(ListRequests(), 1);
  listStatus = 200;
  listBody = "not xml at all";  // does not read: also tried again
  Step(2.0);
  ASSERT_TRUE(PumpUntil([&] { return ListRequests() == 2 && !m.IsServerLoading(); }));
  EXPECT_TRUE(m.RetryTimer().IsEnabled());
}

TEST_F(OwnVideoCatalogueTest, ADamagedCatalogueStartsEmpty) {
  ASSERT_TRUE(Files::CreateDirectories(Ad("")));
  ASSERT_TRUE(Files::ReplaceAtomically(CustomInterstitialManager::CustomInterstitialListFilePath(),
                                       std::string_view("<Root><Videos Lgh=\"99999999\"><I0>")));
  Engine::Testing::LogCapture logs;
  auto& m = Make();
  EXPECT_TRUE(m.Data()->GetVideos().empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "does not read"));
  EXPECT_EQ(CustomInterstitialManager::Load(""), nullptr);
  EXPECT_EQ(CustomInterstitialManager::Load("<Data/>"), nullptr);
}

// ---- view reports ----

class OwnVideoReportTest : public Testing::OwnVideoFixture {
 protected:
  std::string Body(int id) const {
    return "vidid=" + std::to_string(id) + "&devid=" + Engine::Device::UniqueIdentifier() +
           "&gameid=com.tarvo.wordgameMyket&hash=" +
           CustomInterstitialManager::ReportHash(id, "com.tarvo.wordgameMyket", "secret-text");
  }
};

TEST_F(OwnVideoReportTest, TheHashIsTheLowerCaseMd5OfIdMediaIdAndSecurity) {
  EXPECT_EQ(CustomInterstitialManager::ReportHash(7, "com.tarvo.wordgameMyket", "secret-text"),
            "a0085b97667218d1e14d8d0ca9ecab96");
}

TEST_F(OwnVideoReportTest, TwoAcknowledgedViewsGoOutInOneRunWithTheirFieldsInOrder) {
  StoreCatalogue(*List({NewVideo(7), NewVideo(9)}, {7, 9}));
  Engine::Testing::LogCapture logs;
  auto& m = Make();
  ASSERT_TRUE(PumpUntil([&] { return Posts().size() == 2 && !m.IsServerLoading(); }));
  EXPECT_EQ(Posts(), (std::vector<std::string>{Body(7), Body(9)}));
  EXPECT_TRUE(m.Data()->SuccessVidoeIds().empty());
  EXPECT_TRUE(StoredCatalogue()->SuccessVidoeIds().empty());
  EXPECT_FALSE(m.RetryPostTimer().IsEnabled());  // nothing left: no retry
  for (const auto& message : logs.Messages(Engine::LogLevel::Info)) {
    EXPECT_EQ(message.find("secret-text"), std::string::npos);
  }
}

TEST_F(OwnVideoReportTest, RepliesDecideWhatIsAcknowledged) {
  struct Case {
    const char* what;
    std::deque<std::string> replies;
    std::size_t posts;
    std::vector<int> pending;
  };
  const std::vector<Case> cases = {
      {"a reply starting with success counts", {"success: thanks", "success"}, 2, {}},
      {"another reply ends the run", {"error"}, 1, {7, 9}},
      {"an empty reply is tried again in the run", {"", ""}, 2, {7, 9}},
      {"a transport error is tried again in the run", {"500", "success"}, 2, {9}},
  };
  for (const Case& c : cases) {
    StoreCatalogue(*List({NewVideo(7), NewVideo(9)}, {7, 9}));
    {
      std::lock_guard lock(mutex);
      posts.clear();
      replies = c.replies;
    }
    auto& m = Make();
    ASSERT_TRUE(PumpUntil([&] { return Posts().size() == c.posts && !m.IsServerLoading(); })) << c.what;
    Step();
    EXPECT_EQ(m.Data()->SuccessVidoeIds(), c.pending) << c.what;
    EXPECT_EQ(StoredCatalogue()->SuccessVidoeIds(), c.pending) << c.what;
    EXPECT_EQ(m.RetryPostTimer().IsEnabled(), !c.pending.empty()) << c.what;
    Engine::DestroyImmediate(m.gameObject());
  }
}

TEST_F(OwnVideoReportTest, WhatRemainsIsPostedAgainAfter300Seconds) {
  StoreCatalogue(*List({NewVideo(7)}, {7}));
  replies = {"500"};
  auto& m = Make();
  ASSERT_TRUE(PumpUntil([&] { return Posts().size() == 1 && !m.IsServerLoading(); }));
  EXPECT_FLOAT_EQ(m.RetryPostTimer().Length(), 300.0f);
  Step(299.0);
  EXPECT_EQ(Posts().size(), 1u);
  Step(2.0);
  ASSERT_TRUE(PumpUntil([&] { return Posts().size() == 2 && !m.IsServerLoading(); }));
  EXPECT_TRUE(m.Data()->SuccessVidoeIds().empty());
}

TEST_F(OwnVideoReportTest, WithoutAMediaIdNothingIsPostedAndTheErrorComesOncePerDueRun) {
  StoreCatalogue(*List({NewVideo(7)}, {7}));
  Engine::Testing::LogCapture logs;
  Make(true, "");
  for (int i = 0; i < 100; ++i) Step(0.1);
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Error),
            (std::vector<std::string>{"MediaId is invalid", "MediaId is invalid"}));  // at start, then the run
  Step(300.0);
  Step();
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Error).size(), 3u);
  EXPECT_TRUE(Posts().empty());
}

TEST_F(OwnVideoReportTest, ACrashWhileSavingKeepsThePendingReports) {
  StoreCatalogue(*List({NewVideo(7)}, {7}));
  Files::SetBeforeRenameHookForTests([](const std::string&) { return false; });
  Engine::Testing::LogCapture logs;
  auto& m = Make();
  ASSERT_TRUE(PumpUntil([&] { return Posts().size() == 1 && !m.IsServerLoading(); }));
  Files::SetBeforeRenameHookForTests(nullptr);
  EXPECT_EQ(StoredCatalogue()->SuccessVidoeIds(), std::vector<int>{7});
}

}  // namespace
}  // namespace Tarvo::Advertisement
