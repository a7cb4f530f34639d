#include "ads/TestAdPresenter.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/TapsellPlusInterstitialService.h"
#include "ads/testing/AdsTestSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/TapsellPlus.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventSystem.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::TapsellPlus;

class TestAdPresenterTest : public Testing::AdsFixture {
 protected:
  void TearDown() override {
    AdsFixture::TearDown();
    Engine::UI::CanvasUpdate::ResetAll();
  }
};

TEST_F(TestAdPresenterTest, ThePlaceholderCountsDownAndItsCloseButtonDecidesTheReward) {
  TestAdPresenter& presenter = TestAdPresenter::Install();
  SetSetting("TapsellZones", "Heart_h1");
  for (const bool watchToTheEnd : {false, true}) {
    SCOPED_TRACE(watchToTheEnd);
    TapsellPlusInterstitialService service(3, TapsellPlusInterstitialService::DeviceOrientation::Portrait);
    std::vector<std::string> events;
    service.ShowCompleted.Add([&](InterstitialService*, bool r) { events.push_back(r ? "completed" : "?"); });
    service.ShowUncompleted.Add([&](InterstitialService*) { events.push_back("uncompleted"); });
    service.Load();
    Run(TapsellPlus::GetDelays().request + 0.1);
    service.Show(true);
    Run(TapsellPlus::GetDelays().open + 0.1);
    EXPECT_TRUE(presenter.VideoVisible());
    EXPECT_EQ(presenter.CountdownText(), "5");
    Run(watchToTheEnd ? 5.0 : 2.0);
    EXPECT_EQ(presenter.CountdownText(), watchToTheEnd ? "0" : "3");
    presenter.PressClose();
    EXPECT_FALSE(presenter.VideoVisible());
    EXPECT_EQ(events, watchToTheEnd ? std::vector<std::string>{"completed"} : std::vector<std::string>{"uncompleted"});
  }
}

TEST_F(TestAdPresenterTest, ThePlayerClosesTheVideoWithTheButtonOnScreen) {
  Engine::UI::Screen::SetSize(540, 960);
  TestAdPresenter& presenter = TestAdPresenter::Install();
  std::string id;
  bool closed = false;
  TapsellPlus::RequestRewardedVideoAd("z", [&](const Engine::TapsellPlusAdModel& ad) { id = ad.responseId; }, nullptr);
  Run(1.0);
  TapsellPlus::ShowInterstitialAd(id, nullptr, [&](const Engine::TapsellPlusAdModel&) { closed = true; }, nullptr);
  Run(0.5);
  ASSERT_TRUE(presenter.VideoVisible());
  Engine::UI::CanvasUpdate::Update();
  Engine::UI::EventSystem::ClickAt({270, 480});  // the middle of the screen: not the button
  EXPECT_TRUE(presenter.VideoVisible());
  Engine::UI::EventSystem::ClickAt({440, 890});  // the close button, top right
  EXPECT_FALSE(presenter.VideoVisible());
  EXPECT_TRUE(closed);
}

TEST_F(TestAdPresenterTest, ItsCloseButtonIsHarmlessOnceThePresenterIsDestroyed) {
  Engine::UI::Screen::SetSize(540, 960);
  TestAdPresenter& presenter = TestAdPresenter::Install();
  std::string id;
  bool closed = false;
  TapsellPlus::RequestRewardedVideoAd("z", [&](const Engine::TapsellPlusAdModel& ad) { id = ad.responseId; }, nullptr);
  Run(1.0);
  TapsellPlus::ShowInterstitialAd(id, nullptr, [&](const Engine::TapsellPlusAdModel&) { closed = true; }, nullptr);
  Run(0.5);
  ASSERT_TRUE(presenter.VideoVisible());
  Engine::Destroy(presenter);  // the component alone: its placeholder stays on screen
  Run(0.1);
  Engine::UI::CanvasUpdate::Update();
  Engine::UI::EventSystem::ClickAt({440, 890});
  EXPECT_FALSE(closed);
}

TEST_F(TestAdPresenterTest, TheBannerStripFollowsTheSdk) {
  Engine::UI::Screen::SetSize(540, 960);
  TestAdPresenter& presenter = TestAdPresenter::Install();
  std::string id;
  TapsellPlus::RequestStandardBannerAd("b", 1, [&](const Engine::TapsellPlusAdModel& ad) { id = ad.responseId; }, nullptr);
  Run(1.0);
  EXPECT_EQ(presenter.BannerHeight(), 0) << "not shown yet";
  TapsellPlus::ShowStandardBannerAd(id, 2, 5, nullptr, nullptr);
  EXPECT_TRUE(presenter.BannerVisible());
  // 320 x 50 as a 360 x 640 phone would show it, scaled 1.5 to the window.
  EXPECT_FLOAT_EQ(presenter.BannerHeight(), 75);
  Engine::UI::Screen::SetSize(1280, 720);
  Step();
  EXPECT_FLOAT_EQ(presenter.BannerHeight(), 56.25f) << "a resized window: the smaller scale, 720 / 640";
  TapsellPlus::HideStandardBannerAd();
  EXPECT_FALSE(presenter.BannerVisible());
  EXPECT_EQ(presenter.BannerHeight(), 0);
  Engine::Destroy(presenter.gameObject());
  Step();
  TapsellPlus::DisplayStandardBannerAd();  // no presenter any more: nothing to draw, no crash
}

}  // namespace
}  // namespace Tarvo::Advertisement
