#include "ads/StandardBanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/testing/AdsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/TapsellPlus.h"

namespace {

using Engine::TapsellPlus;
using Tarvo::Advertisement::Testing::AdsFixture;

class StandardBannerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    SetSetting("TapsellZones", "Heart_h1|Banner_b1");
  }
  StandardBanner& Make() {
    auto o = Engine::SceneObject::Create("Banner");
    return o->AddComponent<StandardBanner>();
  }
  // The banner's answer, then the answer to the show it triggers.
  void Answer() {
    Step(TapsellPlus::GetDelays().banner);
    Step(TapsellPlus::GetDelays().open);
  }
  std::vector<std::string> Calls() const {
    // The response ids are the SDK's own; the calls are what matter.
    std::vector<std::string> out;
    for (const auto& line : TapsellPlus::CallLog()) out.push_back(line.substr(0, line.find('(')));
    return out;
  }
};

TEST_F(StandardBannerTest, ShowRequestsTheSecondZoneAndShowsItAtTheBottom) {
  StandardBanner::Show();  // no banner component: nothing
  EXPECT_TRUE(TapsellPlus::CallLog().empty());
  StandardBanner& b = Make();
  StandardBanner::Show();
  StandardBanner::Show();  // one request at a time
  Answer();
  ASSERT_EQ(TapsellPlus::CallLog().size(), 2u);
  EXPECT_EQ(TapsellPlus::CallLog()[0], "RequestStandardBannerAd(b1,1)");
  EXPECT_EQ(TapsellPlus::CallLog()[1], "ShowStandardBannerAd(" + b.ResponseId() + ",2,5)");
  EXPECT_TRUE(StandardBanner::IsShowing());
  EXPECT_TRUE(TapsellPlus::IsBannerVisible());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "onOpenAd"));
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Info, "b1"));  // the zone id stays out of the log
  StandardBanner::Hide();
  StandardBanner::Show();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"RequestStandardBannerAd", "ShowStandardBannerAd",
                                               "HideStandardBannerAd", "DisplayStandardBannerAd"}));
  EXPECT_TRUE(TapsellPlus::IsBannerVisible());
}

TEST_F(StandardBannerTest, HiddenBeforeTheAnswerThenShown) {
  StandardBanner& b = Make();
  StandardBanner::Show();
  StandardBanner::Hide();  // before the banner loaded: only the flag
  Answer();
  EXPECT_FALSE(b.ResponseId().empty());
  EXPECT_FALSE(TapsellPlus::IsBannerVisible());
  EXPECT_EQ(Calls(), std::vector<std::string>{"RequestStandardBannerAd"});
  // Never placed: the next Show places it (a redisplay would show nothing).
  StandardBanner::Show();
  EXPECT_EQ(Calls().back(), "ShowStandardBannerAd");
  EXPECT_TRUE(TapsellPlus::IsBannerVisible());
}

TEST_F(StandardBannerTest, AShowErrorDropsTheBannerAndTheNextShowAsksAgain) {
  StandardBanner& b = Make();
  TapsellPlus::ScriptShow(TapsellPlus::Outcome::Error);
  StandardBanner::Show();
  Answer();
  EXPECT_TRUE(b.ResponseId().empty());
  EXPECT_FALSE(b.Hided());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "onError "));
  StandardBanner::Show();
  EXPECT_EQ(Calls().back(), "RequestStandardBannerAd");
  // A request error leaves no banner either.
  TapsellPlus::ScriptRequest(TapsellPlus::Outcome::Error);
  Answer();
  Answer();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "Error "));
}

TEST_F(StandardBannerTest, DestroyingTheComponentDestroysTheBanner) {
  StandardBanner& b = Make();
  StandardBanner::Show();
  Answer();
  const std::string id = b.ResponseId();
  Engine::Destroy(b.gameObject());
  Step();
  EXPECT_EQ(StandardBanner::Instance(), nullptr);
  EXPECT_EQ(TapsellPlus::CallLog().back(), "DestroyStandardBannerAd(" + id + ")");
  EXPECT_FALSE(TapsellPlus::IsBannerVisible());
  EXPECT_FALSE(StandardBanner::IsShowing());
}

TEST_F(StandardBannerTest, WithoutASecondZoneItIsAConfigurationError) {
  SetSetting("TapsellZones", "Heart_h1");
  Tarvo::Advertisement::ResetAdsForTests();  // the zone list is read afresh
  Make();
  StandardBanner::Show();
  EXPECT_TRUE(TapsellPlus::CallLog().empty());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "second zone"));
}

}  // namespace
