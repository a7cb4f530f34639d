#include "ads/TapsellPlusInterstitialService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/testing/AdsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/TapsellPlus.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::TapsellPlus;
using Outcome = Engine::TapsellPlus::Outcome;

class TapsellPlusAdapterTest : public Testing::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(4000.0f);  // a long Step is one long frame
  }
  std::unique_ptr<TapsellPlusInterstitialService> Make(const std::string& zones = "Heart_h1|Banner_b1|Word_w1") {
    SetSetting("TapsellZones", zones);
    auto service = std::make_unique<TapsellPlusInterstitialService>(3, TapsellPlusInterstitialService::DeviceOrientation::Portrait);
    Watch(*service);
    return service;
  }
  void Watch(InterstitialService& s) {
    s.LoadFailed.Add([this](InterstitialService*, InterstitialError e, const std::string& m) {
      events.push_back("loadFailed " + std::to_string(static_cast<int>(e)) + " " + m);
    });
    s.LoadSuccess.Add([this](InterstitialService*) { events.push_back("loaded"); });
    s.ShowCompleted.Add([this](InterstitialService*, bool r) { events.push_back(r ? "completed true" : "completed false"); });
    s.ShowUncompleted.Add([this](InterstitialService*) { events.push_back("uncompleted"); });
    s.ShowFailed.Add([this](InterstitialService*, InterstitialError e, const std::string& m) {
      events.push_back("showFailed " + std::to_string(static_cast<int>(e)) + " " + m);
    });
  }
  int Requests() const {
    int n = 0;
    for (const auto& line : TapsellPlus::CallLog()) n += line.rfind("RequestRewardedVideoAd", 0) == 0 ? 1 : 0;
    return n;
  }
  void LoadNow(TapsellPlusInterstitialService& s) {
    s.Load();
    Step(TapsellPlus::GetDelays().request);
  }
  std::vector<std::string> events;
};

TEST_F(TapsellPlusAdapterTest, TwoLoadsSendOneRequest) {
  auto s = Make();
  s->Load();
  s->Load();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(s->IsLoading());
  Step(TapsellPlus::GetDelays().request);
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(TapsellPlus::CallLog().back(), "RequestRewardedVideoAd(h1)");
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(s->IsVideoAvailable());
  s->Load();  // an ad is held: success at once, no request
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded"}));
  EXPECT_EQ(Requests(), 1);
}

TEST_F(TapsellPlusAdapterTest, AnAdExpiresAfter1800SecondsOfScaledTime) {
  auto s = Make();
  LoadNow(*s);
  Step(1790.0);
  EXPECT_TRUE(s->IsVideoAvailable());
  Engine::Time::SetTimeScale(0.0f);
  Step(100.0);  // stands still at time scale 0
  EXPECT_TRUE(s->IsVideoAvailable());
  Engine::Time::SetTimeScale(1.0f);
  Step(10.0);
  EXPECT_FALSE(s->IsVideoAvailable());
  s->Load();
  EXPECT_EQ(Requests(), 2);  // expired: a new request
}

TEST_F(TapsellPlusAdapterTest, TheResponseGoesToTheZoneActiveWhenItArrives) {
  auto s = Make();
  s->Load();
  s->SetZone("Word");
  Step(TapsellPlus::GetDelays().request);
  EXPECT_TRUE(s->Zones()[2]->LoadedAd().has_value());
  EXPECT_FALSE(s->Zones()[0]->LoadedAd().has_value());
  // Zone names: empty and unknown select the first zone; names compare exactly.
  for (const char* name : {"", "nothing", "word"}) {
    s->SetZone("Word");
    s->SetZone(name);
    EXPECT_EQ(s->ActiveZone(), s->Zones()[0].get()) << name;
  }
}

TEST_F(TapsellPlusAdapterTest, RewardedShowsAndTheHalfSecondWindow) {
  struct Case {
    const char* name;
    Outcome outcome;
    double closeAfterReward;
    std::vector<std::string> expected;
  } cases[] = {
      {"reward, close within 0.5 s", Outcome::Completed, 0.3, {"loaded", "completed true"}},
      {"close without reward", Outcome::Skipped, -1, {"loaded", "uncompleted"}},
      {"reward, close after 0.5 s", Outcome::Completed, 0.8, {"loaded", "completed true", "uncompleted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto s = Make();
    LoadNow(*s);
    TapsellPlus::ScriptShow(c.outcome, c.closeAfterReward);
    s->Show(true);
    Run(TapsellPlus::GetDelays().open + TapsellPlus::GetDelays().video + 2.0, 0.05);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(s->IsVideoAvailable());  // the ad is used up
  }
}

TEST_F(TapsellPlusAdapterTest, AnInterstitialCloseCompletesWithFalse) {
  auto s = Make();
  LoadNow(*s);
  s->Show(false);
  Run(TapsellPlus::GetDelays().open + TapsellPlus::GetDelays().video + 2.0, 0.05);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "completed false"}));
  EXPECT_NE(TapsellPlus::CallLog().back().find("ShowInterstitialAd"), std::string::npos);
}

TEST_F(TapsellPlusAdapterTest, ARewardClearsEveryZoneOfTheSameNetworkId) {
  auto s = Make("Heart_same|Word_same");
  LoadNow(*s);
  s->SetZone("Word");
  LoadNow(*s);
  ASSERT_TRUE(s->Zones()[0]->LoadedAd() && s->Zones()[1]->LoadedAd());
  TapsellPlus::ScriptShow(Outcome::Completed, 0.1);
  s->Show(true);
  Run(10.0);
  EXPECT_FALSE(s->Zones()[0]->LoadedAd().has_value());
  EXPECT_FALSE(s->Zones()[1]->LoadedAd().has_value());
}

TEST_F(TapsellPlusAdapterTest, ErrorsAreReported) {
  auto s = Make();
  // A request error reaches the mediation as a load failure (so it never waits for ever).
  TapsellPlus::ScriptRequest(Outcome::NoFill);
  LoadNow(*s);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("loadFailed 1 ", 0), 0u);
  EXPECT_FALSE(s->IsLoading());
  // Show without an ad.
  events.clear();
  s->Show(true);
  EXPECT_EQ(events, std::vector<std::string>{"showFailed 1 Ad not available"});
  // An SDK show error keeps the ad, which can be shown again.
  events.clear();
  LoadNow(*s);
  TapsellPlus::ScriptShow(Outcome::Error);
  s->Show(true);
  Run(1.0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].rfind("showFailed 0 ", 0), 0u);
  EXPECT_TRUE(s->IsVideoAvailable());
}

TEST_F(TapsellPlusAdapterTest, WithoutZones) {
  auto s = Make("");
  EXPECT_EQ(s->ActiveZone(), nullptr);
  s->SetZone("Heart");
  EXPECT_EQ(s->ActiveZone(), nullptr);
  s->Load();
  s->Show(true);
  EXPECT_EQ(events, (std::vector<std::string>{"loadFailed 5 invalid zone", "showFailed 1 Ad not available"}));
  EXPECT_EQ(Requests(), 0);
}

TEST_F(TapsellPlusAdapterTest, TheNetworkIsInitialisedOncePerProcessEvenAfterAFailure) {
  SetSetting("TapsellKey", "app-key-value");
  TapsellPlus::ScriptInitialize(false);
  auto first = Make();
  EXPECT_EQ(TapsellPlusInterstitialService::Instance(), first.get());
  first->Initialize();
  EXPECT_TRUE(first->IsInitialized());
  Step(1.0);
  auto second = Make();
  EXPECT_EQ(TapsellPlusInterstitialService::Instance(), second.get());
  second->Initialize();
  EXPECT_EQ(TapsellPlus::CallLog(), (std::vector<std::string>{"Initialize", "SetGdprConsent(true)"}));
  EXPECT_EQ(TapsellPlus::LastAppKey(), "app-key-value");
  for (const auto& e : logs.entries()) EXPECT_EQ(e.message.find("app-key-value"), std::string::npos);
}

TEST_F(TapsellPlusAdapterTest, AnswersAfterTheAdapterIsGoneAreDropped) {
  auto s = Make();
  s->Load();
  s.reset();
  Step(TapsellPlus::GetDelays().request);  // must not touch the destroyed adapter
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(TapsellPlusInterstitialService::Instance(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Advertisement
