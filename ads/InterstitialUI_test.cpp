#include "ads/InterstitialUI.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "ads/CustomInterstitialService.h"
#include "ads/StandardBanner.h"
#include "ads/TapsellPlusInterstitialService.h"
#include "ads/testing/ManagerTestSupport.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/TapsellPlus.h"

namespace {

using Engine::TapsellPlus;
using State = Tarvo::Advertisement::InterstitialManager::State;
using Tarvo::Advertisement::Testing::FakeService;
using Tarvo::Advertisement::Testing::ManagerFixture;

class InterstitialUITest : public ManagerFixture {
 protected:
  void SetUp() override {
    ManagerFixture::SetUp();
    SetSetting("TapsellZones", "Heart_h1|Banner_b1|Word_w1|Interval_i1|Gem_g1");
  }
  InterstitialUI& Game(int zones = 5) {
    std::vector<std::shared_ptr<Tarvo::Advertisement::InterstitialManager::AdZone>> list;
    const char* names[] = {"Heart", "Banner", "Word", "Interval", "Gem"};
    for (int i = 0; i < zones; ++i) list.push_back(Zone(names[i], 3));
    return Build<InterstitialUI>({}, list);
  }
  void Play(double seconds = 10.0) { Run(seconds); }
};

TEST_F(InterstitialUITest, MyInstanceAndTheZonesByPosition) {
  EXPECT_EQ(InterstitialUI::MyInstance(), nullptr);
  InterstitialUI& ui = Game();
  EXPECT_EQ(InterstitialUI::MyInstance(), &ui);
  EXPECT_EQ(ui.NewHeartZone(), "Heart");
  EXPECT_EQ(ui.BannerZone(), "Banner");
  EXPECT_EQ(ui.ShowWordZone(), "Word");
  EXPECT_EQ(ui.IntervalZone(), "Interval");
  EXPECT_EQ(ui.DoubleGemZone(), "Gem");
  ASSERT_EQ(ui.AllServices().size(), 1u);
  EXPECT_EQ(ui.AllServices()[0]->Name(), "tapsell");
  EXPECT_EQ(ui.AllServices()[0]->Priority(), 3.0f);
  EXPECT_TRUE(ui.AllServices()[0]->CacheEnable());
}

TEST_F(InterstitialUITest, AManagerOfAnotherClassIsAnInvalidCast) {
  Build({{"a", 1}}, {Zone("Heart", 3)});
  EXPECT_THROW(InterstitialUI::MyInstance(), std::bad_cast);
}

TEST_F(InterstitialUITest, FewerThanFiveZonesIsLoggedAndTheMissingNamesAreEmpty) {
  InterstitialUI& ui = Game(2);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "needs five zones"));
  EXPECT_EQ(ui.BannerZone(), "Banner");
  EXPECT_EQ(ui.ShowWordZone(), "");
  EXPECT_EQ(ui.DoubleGemZone(), "");
}

TEST_F(InterstitialUITest, ARewardedVideoEndToEndThroughTheSimulatedNetwork) {
  InterstitialUI& ui = Game();
  Play(2.0);  // the start preloaded the first zone
  ui.SetActiveZone(ui.DoubleGemZone());
  Play(2.0);
  EXPECT_TRUE(ui.IsVideoAvailable());
  EXPECT_EQ(TapsellPlus::CallLog(),
            (std::vector<std::string>{"Initialize", "SetGdprConsent(true)", "RequestRewardedVideoAd(h1)",
                                      "RequestRewardedVideoAd(g1)"}));
  Ask(ui);
  EXPECT_EQ(ui.GetState(), State::Showing);
  Play();
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(ui.ActiveZone()->DailyUseCount, 1);
  EXPECT_EQ(Engine::Prefs::GetInt("INREVC", 0), 1);
}

TEST_F(InterstitialUITest, ARequestErrorHandsTheRequestToTheOwnVideoService) {
  std::vector<std::string> ownCalls;
  FakeService* own = nullptr;
  InterstitialUI::SetOwnVideoServiceFactory([&] {
    auto s = std::make_unique<FakeService>("custom", 1, ownCalls);
    own = s.get();
    return s;
  });
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::NoFill);  // the start's preload
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::NoFill);  // the request's load
  InterstitialUI& ui = Game();
  ASSERT_EQ(ui.AllServices().size(), 2u);
  EXPECT_EQ(ui.AllServices()[1]->Priority(), 1.0f);
  Play(2.0);
  EXPECT_EQ(ui.CurrentService(), own);  // the network's no-fill moved the selection on
  // With custom failing too, everything failed: back to the network, which loads.
  Ask(ui);
  own->LoadFails();
  EXPECT_EQ(ui.CurrentService()->Name(), "tapsell");
  EXPECT_EQ(ui.GetState(), State::NotAvailable);
  PressButton(ui);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

// The game places no own video manager: its "custom" service fails when it is
// initialised, and the request still ends through the panel.
TEST_F(InterstitialUITest, TheGamesOwnVideoServiceFailsWithoutAManagerAndTheRequestStillEnds) {
  InterstitialUI::SetOwnVideoServiceFactory(
      [] { return std::make_unique<Tarvo::Advertisement::CustomInterstitialService>(1); });
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::NoFill);
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::NoFill);
  InterstitialUI& ui = Game();
  Play(2.0);
  Ask(ui);
  Play(6.0);
  EXPECT_NE(ui.GetState(), State::Loading);
  PressButton(ui);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(InterstitialUITest, TheBannerIsHiddenDuringAVideoAndComesBackOnlyIfItWasShowing) {
  auto bannerObject = Engine::SceneObject::Create("Banner");
  bannerObject->AddComponent<StandardBanner>();
  InterstitialUI& ui = Game();
  for (const bool wasShowing : {true, false}) {
    SCOPED_TRACE(wasShowing);
    if (wasShowing) {
      StandardBanner::Show();
    } else {
      StandardBanner::Hide();
    }
    Play(2.0);
    ASSERT_EQ(StandardBanner::IsShowing(), wasShowing);
    Ask(ui);
    Step();
    EXPECT_FALSE(StandardBanner::IsShowing());
    EXPECT_FALSE(TapsellPlus::IsBannerVisible());
    Play();
    EXPECT_FALSE(ui.IsShowing());
    EXPECT_EQ(StandardBanner::IsShowing(), wasShowing);
    EXPECT_EQ(TapsellPlus::IsBannerVisible(), wasShowing);
  }
}

}  // namespace
