#include "engine/platform/TapsellPlus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class TapsellPlusTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetPlatformForTests();
  }
  void TearDown() override {
    ResetPlatformForTests();
    EngineFixture::TearDown();
  }
  void Wait(double seconds) {
    clock().Advance(seconds);
    TapsellPlus::Pump();
  }
  std::vector<std::string> events;
  TapsellPlus::AdCallback Record(const std::string& what) {
    return [this, what](const TapsellPlusAdModel& ad) { events.push_back(what + ":" + ad.zoneId); };
  }
  std::string Request(const std::string& zone) {
    std::string id;
    TapsellPlus::RequestRewardedVideoAd(
        zone, [&id](const TapsellPlusAdModel& ad) { id = ad.responseId; },
        [this](const TapsellPlusRequestError& e) { events.push_back("requestError:" + e.zoneId); });
    Wait(TapsellPlus::GetDelays().request);
    return id;
  }
};

TEST_F(TapsellPlusTest, CallbacksWaitForTheirDelayAndThePump) {
  std::string id;
  TapsellPlus::RequestRewardedVideoAd("z1", [&id](const TapsellPlusAdModel& ad) { id = ad.responseId; }, nullptr);
  TapsellPlus::Pump();
  EXPECT_TRUE(id.empty());
  clock().Advance(TapsellPlus::GetDelays().request);
  EXPECT_TRUE(id.empty());  // only the pump delivers
  TapsellPlus::Pump();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(TapsellPlus::CallLog(), std::vector<std::string>{"RequestRewardedVideoAd(z1)"});
}

TEST_F(TapsellPlusTest, ScriptedOutcomesAreUsedOnceInOrder) {
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::NoFill);
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::Error);
  EXPECT_TRUE(Request("a").empty());
  EXPECT_TRUE(Request("b").empty());
  EXPECT_FALSE(Request("c").empty());
  EXPECT_EQ(events, (std::vector<std::string>{"requestError:a", "requestError:b"}));
}

TEST_F(TapsellPlusTest, RewardedShowOutcomes) {
  struct Case {
    TapsellPlus::Outcome outcome;
    std::vector<std::string> expected;
  } cases[] = {
      {TapsellPlus::Outcome::Completed, {"opened:z", "rewarded:z", "closed:z"}},
      {TapsellPlus::Outcome::Skipped, {"opened:z", "closed:z"}},
      {TapsellPlus::Outcome::Error, {"error:z"}},
  };
  for (const Case& c : cases) {
    events.clear();
    const std::string id = Request("z");
    TapsellPlus::ScriptShow(c.outcome);
    TapsellPlus::ShowRewardedVideoAd(id, Record("opened"), Record("rewarded"), Record("closed"),
                                     [this](const TapsellPlusErrorModel& e) { events.push_back("error:" + e.zoneId); });
    Wait(100.0);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(TapsellPlus::IsVideoOpen());
  }
}

TEST_F(TapsellPlusTest, TheRewardAndTheCloseComeApartByTheScriptedGap) {
  const std::string id = Request("z");
  TapsellPlus::ScriptShow(TapsellPlus::Outcome::Completed, 2.0);
  TapsellPlus::ShowRewardedVideoAd(id, nullptr, Record("rewarded"), Record("closed"), nullptr);
  const auto& d = TapsellPlus::GetDelays();
  Wait(d.open + d.video);
  EXPECT_EQ(events, std::vector<std::string>{"rewarded:z"});
  Wait(1.9);
  EXPECT_EQ(events.size(), 1u);
  Wait(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded:z", "closed:z"}));
}

TEST_F(TapsellPlusTest, AShownResponseIsUsedUp) {
  const std::string id = Request("z");
  TapsellPlus::ShowInterstitialAd(id, nullptr, Record("closed"), nullptr);
  Wait(100.0);
  TapsellPlus::ShowInterstitialAd(id, nullptr, Record("closed"),
                                  [this](const TapsellPlusErrorModel&) { events.push_back("error"); });
  Wait(100.0);
  EXPECT_EQ(events, (std::vector<std::string>{"closed:z", "error"}));
}

class RecordingPresenter : public TapsellPlusPresenter {
 public:
  void OpenVideo(bool rewarded) override { calls.push_back(rewarded ? "open rewarded" : "open"); }
  void CloseVideo() override { calls.push_back("close"); }
  void ShowBanner(int h, int v) override { calls.push_back("banner " + std::to_string(h) + "," + std::to_string(v)); }
  void HideBanner() override { calls.push_back("hide banner"); }
  std::vector<std::string> calls;
};

TEST_F(TapsellPlusTest, WithAPresenterThePlayerEarnsTheRewardOnlyAfterTheCountdown) {
  RecordingPresenter presenter;
  TapsellPlus::SetPresenter(&presenter);
  const auto& d = TapsellPlus::GetDelays();
  for (const bool waitFull : {false, true}) {
    events.clear();
    const std::string id = Request("z");
    TapsellPlus::ShowRewardedVideoAd(id, nullptr, Record("rewarded"), Record("closed"), nullptr);
    Wait(d.open);
    EXPECT_TRUE(TapsellPlus::IsVideoOpen());
    EXPECT_NEAR(TapsellPlus::VideoTimeLeft(), d.video, 1e-6);
    Wait(waitFull ? d.video + 100.0 : d.video / 2);  // nothing ends the video but the player
    EXPECT_TRUE(TapsellPlus::IsVideoOpen());
    TapsellPlus::CloseVideo();
    const std::vector<std::string> expected =
        waitFull ? std::vector<std::string>{"rewarded:z", "closed:z"} : std::vector<std::string>{"closed:z"};
    EXPECT_EQ(events, expected);
  }
  EXPECT_EQ(presenter.calls, (std::vector<std::string>{"open rewarded", "close", "open rewarded", "close"}));
  TapsellPlus::SetPresenter(nullptr);
}

TEST_F(TapsellPlusTest, BannerShowHideDisplayDestroy) {
  RecordingPresenter presenter;
  TapsellPlus::SetPresenter(&presenter);
  std::string id;
  TapsellPlus::RequestStandardBannerAd("bz", 1, [&id](const TapsellPlusAdModel& ad) { id = ad.responseId; }, nullptr);
  Wait(TapsellPlus::GetDelays().banner);
  ASSERT_FALSE(id.empty());
  TapsellPlus::ShowStandardBannerAd(id, 2, 5, Record("opened"), nullptr);
  Wait(1.0);
  EXPECT_TRUE(TapsellPlus::IsBannerVisible());
  TapsellPlus::HideStandardBannerAd();
  TapsellPlus::DisplayStandardBannerAd();
  TapsellPlus::DestroyStandardBannerAd(id);
  EXPECT_FALSE(TapsellPlus::IsBannerVisible());
  EXPECT_EQ(events, std::vector<std::string>{"opened:bz"});
  EXPECT_EQ(presenter.calls, (std::vector<std::string>{"banner 2,5", "hide banner", "banner 2,5", "hide banner"}));
  TapsellPlus::SetPresenter(nullptr);
}

TEST_F(TapsellPlusTest, TheCallLogNeverHoldsTheApplicationKey) {
  TapsellPlus::ScriptInitialize(false);
  bool failed = false;
  TapsellPlus::Initialize("secret-key", nullptr, [&failed](const TapsellPlusAdNetworkError&) { failed = true; });
  Wait(1.0);
  EXPECT_TRUE(failed);
  EXPECT_EQ(TapsellPlus::LastAppKey(), "secret-key");
  for (const auto& line : TapsellPlus::CallLog()) EXPECT_EQ(line.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace Engine
