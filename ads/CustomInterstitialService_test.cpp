#include "ads/CustomInterstitialService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/BannerAdManager.h"
#include "ads/testing/OwnVideoTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/video/MoviePlayer.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/LogCapture.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::Files;

// The service's events as one ordered list.
class OwnVideoServiceTest : public Testing::OwnVideoFixture {
 protected:
  void Listen(CustomInterstitialService& s) {
    s.LoadSuccess.Add([this](InterstitialService*) { events.push_back("loaded"); });
    s.LoadFailed.Add([this](InterstitialService*, InterstitialError e, const std::string& m) {
      events.push_back("load failed " + std::to_string(static_cast<int>(e)) + " " + m);
    });
    s.ShowCompleted.Add([this](InterstitialService*, bool r) { events.push_back(r ? "completed rewarded" : "completed"); });
    s.ShowUncompleted.Add([this](InterstitialService*) { events.push_back("uncompleted"); });
    s.ShowFailed.Add([this](InterstitialService*, InterstitialError, const std::string& m) { events.push_back("show failed " + m); });
  }
  CustomInterstitialManager& WithVideo(bool withView = true) {
    auto& m = Make(withView);
    m.LoadResources(List({NewVideo(7)}));
    Step();  // started: the download queue is there
    return m;
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) Step(0.5);
  }
  std::vector<std::string> events;
};

TEST_F(OwnVideoServiceTest, WithoutAManagerInitializeFails) {
  CustomInterstitialService s(1);
  EXPECT_EQ(s.Name(), "custom");
  EXPECT_FALSE(s.DailyLimited());
  try {
    s.Initialize();
    FAIL() << "no error";
  } catch (const Engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Can not find any instance of CustomInterstitialManager");
  }
  EXPECT_TRUE(s.IsInitialized());
}

TEST_F(OwnVideoServiceTest, LoadAnswersAtOnceWithTheFilesAndWithinFourSecondsWithout) {
  WithVideo();
  CustomInterstitialService s(1);
  Listen(s);
  PlaceFiles(7);
  s.Load();
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});

  events.clear();
  auto& m = *CustomInterstitialManager::Instance();
  m.LoadResources(List({NewVideo(8)}));  // its files are on the server
  s.Load();
  s.Load();  // a wait is running: nothing more
  EXPECT_TRUE(events.empty());
  // Small game steps: a loaded machine must not make the download look slower than 4 s.
  ASSERT_TRUE(Framework::Testing::PumpUntil(*this, [&] { return !events.empty(); }, 0.001));
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(Files::IsFile(Ad("clip8.mp4")));
  EXPECT_TRUE(Files::IsFile(Ad("pic8.png")));

  events.clear();
  auto missing = NewVideo(9);
  missing->SetVideoUrl(loopback.Url("/files/none"));
  m.LoadResources(List({missing}));
  const double before = Engine::Time::time();
  s.Load();
  ASSERT_TRUE(PumpUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events, std::vector<std::string>{"load failed 6 downloading process is taking long time"});
  EXPECT_NEAR(Engine::Time::time() - before, 4.0, 0.2);

  events.clear();
  m.LoadResources(List({}));
  s.Load();
  EXPECT_EQ(events, std::vector<std::string>{"load failed 1 no video available to load"});
}

TEST_F(OwnVideoServiceTest, AWatchedVideoOpensTheEndBannerAndTheBackKeyReportsIt) {
  auto& m = WithVideo();
  PlaceFiles(7);
  CustomInterstitialService s(1);
  Listen(s);
  BannerAdManager::EnableBanner();
  s.Show(true);
  EXPECT_FALSE(BannerAdManager::IsBannerEnable());
  EXPECT_EQ(Engine::Handheld::CallLog(), std::vector<std::string>{"PlayFullScreenMovie(" + Ad("clip7.mp4") + ")"});
  s.Show(true);  // a show is running: answered false at once
  EXPECT_EQ(events, std::vector<std::string>{"uncompleted"});
  events.clear();
  Play(20.5);
  auto& view = *m.BannerView;
  ASSERT_TRUE(view.gameObject().ActiveSelf());
  EXPECT_TRUE(view.HasPicture());
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(events.empty());  // reported when the banner closes
  EXPECT_EQ(m.FindVideo(7)->SuccessCount(), 1);
  EXPECT_EQ(m.Data()->SuccessVidoeIds(), std::vector<int>{7});
  PressBack();
  EXPECT_FALSE(view.gameObject().ActiveSelf());
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f);
  EXPECT_TRUE(BannerAdManager::IsBannerEnable());
  EXPECT_EQ(events, std::vector<std::string>{"completed rewarded"});
}

TEST_F(OwnVideoServiceTest, AVideoThatStopsEarlyIsNotWatched) {
  auto& m = WithVideo();
  PlaceFiles(7, Engine::Testing::TestClip("short"));  // a 5-second movie listed as 20 seconds long
  CustomInterstitialService s(1);
  Listen(s);
  BannerAdManager::EnableBanner();
  s.Show(false);
  Play(6);
  EXPECT_EQ(events, std::vector<std::string>{"uncompleted"});
  EXPECT_TRUE(BannerAdManager::IsBannerEnable());
  EXPECT_EQ(m.FindVideo(7)->SuccessCount(), 0);
  EXPECT_FALSE(m.BannerView->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f);
}

// The movie comes from the server through the download queue and really plays:
// the player cannot skip it, the end banner opens only once its 20 seconds have
// played, and the view counts as watched.
TEST_F(OwnVideoServiceTest, ADownloadedMoviePlaysToItsEndBannerAndIsWatched) {
  auto& m = Make();
  m.LoadResources(List({NewVideo(8)}));
  Step();
  CustomInterstitialService s(1);
  Listen(s);
  s.Load();
  ASSERT_TRUE(Framework::Testing::PumpUntil(*this, [&] { return !events.empty(); }, 0.001));
  ASSERT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(*Files::ReadAll(Ad("clip8.mp4")), Engine::Testing::TestClip("long"));
  events.clear();

  s.Show(true);
  const auto movie = Engine::Handheld::Current();
  ASSERT_NE(movie, nullptr);
  EXPECT_TRUE(movie->Played());
  EXPECT_NEAR(movie->Length(), 20.0, 0.05);
  Play(10);
  EXPECT_NEAR(movie->TimeLeft(), 10.0, 0.01);
  PressBack();
  EXPECT_FALSE(movie->IsDone()) << "no controls: the back key does not skip it";
  Play(9);
  EXPECT_FALSE(m.BannerView->gameObject().ActiveSelf());
  Play(1.5);
  EXPECT_TRUE(movie->IsDone());
  ASSERT_TRUE(m.BannerView->gameObject().ActiveSelf());
  EXPECT_EQ(m.FindVideo(8)->SuccessCount(), 1);
  PressBack();
  EXPECT_EQ(events, std::vector<std::string>{"completed rewarded"});
}

TEST_F(OwnVideoServiceTest, AMovieThatIsNotAnMp4IsDeletedSoItIsFetchedAgain) {
  WithVideo();
  PlaceFiles(7, Engine::Bytes{'<', 'h', 't', 'm', 'l', '>'});
  CustomInterstitialService s(1);
  Listen(s);
  s.Show(true);
  Play(1);
  EXPECT_EQ(events, std::vector<std::string>{"uncompleted"});
  EXPECT_FALSE(Files::Exists(Ad("clip7.mp4")));
  s.Show(true);
  EXPECT_EQ(events.back(), "show failed there is no valid downloaded video to show");
}

TEST_F(OwnVideoServiceTest, AWatchedShowWithoutABannerViewStillReportsAndRestoresTheBanner) {
  Engine::Testing::LogCapture logs;
  WithVideo(false);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "BannerView is not valid"));
  PlaceFiles(7);
  CustomInterstitialService s(1);
  Listen(s);
  BannerAdManager::EnableBanner();
  s.Show(true);
  Play(20.5);
  EXPECT_EQ(logs.Messages(Engine::LogLevel::Error).size(), 2u);
  EXPECT_EQ(events, std::vector<std::string>{"completed rewarded"});
  EXPECT_TRUE(BannerAdManager::IsBannerEnable());
}

TEST_F(OwnVideoServiceTest, AnUnwatchedShowWithoutACallerStillBringsTheBannerBack) {
  auto& m = WithVideo();
  PlaceFiles(7, Engine::Testing::TestClip("short"));  // a 5-second movie listed as 20 seconds long
  BannerAdManager::EnableBanner();
  m.ShowVideo(nullptr);
  EXPECT_FALSE(BannerAdManager::IsBannerEnable());
  Play(6);
  EXPECT_TRUE(BannerAdManager::IsBannerEnable());
  EXPECT_FALSE(m.BannerView->gameObject().ActiveSelf());
}

TEST_F(OwnVideoServiceTest, AShowWhileTheEndBannerIsOpenIsRefusedAndTheFirstCallerIsAnsweredOnce) {
  auto& m = WithVideo();
  PlaceFiles(7);
  BannerAdManager::EnableBanner();
  m.ShowVideo([this](bool r) { events.push_back(r ? "first watched" : "first not watched"); });
  Play(20.5);
  ASSERT_TRUE(m.BannerView->IsOpen());
  m.ShowVideo([this](bool r) { events.push_back(r ? "second watched" : "second refused"); });
  EXPECT_EQ(events, std::vector<std::string>{"second refused"}) << "answered at once";
  Play(2);
  EXPECT_EQ(Engine::Handheld::CallLog().size(), 1u) << "no second movie";
  PressBack();
  EXPECT_EQ(events, (std::vector<std::string>{"second refused", "first watched"}));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f) << "the game runs again";
  EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f);
  EXPECT_TRUE(BannerAdManager::IsBannerEnable());
  PressBack();
  EXPECT_EQ(events.size(), 2u) << "each caller once";
}

TEST_F(OwnVideoServiceTest, TheEndBannerAnswersEveryCallerOnceAndGivesBackWhatTheFirstShowSaved) {
  std::vector<std::string> answers;
  const auto answer = [&answers](const char* who) {
    return [&answers, who](bool r) { answers.push_back(who + std::string(r ? " true" : " false")); };
  };
  auto& m = WithVideo();
  auto& view = *m.BannerView;
  // Closed, then destroyed while open: both end the same way.
  for (const bool destroy : {false, true}) {
    const char* how = destroy ? "destroyed" : "closed";
    answers.clear();
    BannerAdManager::DisableBanner();
    Engine::Time::SetTimeScale(0.75f);
    view.Show(NewVideo(7), true, answer("a"));
    view.Show(NewVideo(7), false, answer("b"));
    EXPECT_EQ(answers, std::vector<std::string>{"a true"}) << how << ": the first is answered when the second takes over";
    if (destroy) {
      Engine::Destroy(view.gameObject());
      Step();
    } else {
      view.Close();
      view.Close();
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"a true", "b true"})) << how;
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.75f) << how << ": not the 0 of the open view";
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f) << how;
    EXPECT_TRUE(BannerAdManager::IsBannerEnable()) << how << ": the first show's banner flag is kept";
  }
}

TEST_F(OwnVideoServiceTest, TheEndBannerOpensOnlyWebAddressesAndStorePages) {
  std::vector<std::string> opened;
  Engine::UrlOpener::SetBackend([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  auto& m = WithVideo();
  auto& view = *m.BannerView;
  struct Case {
    LinkType type;
    const char* link;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{LinkType::Default, "https://example.com/game", true},
                                         {LinkType::Default, "HTTP://example.com/", true},
                                         {LinkType::Default, "javascript:alert(1)", false},
                                         {LinkType::Default, "file:///etc/passwd", false},
                                         {LinkType::Default, "intent://x#Intent;end", false},
                                         {LinkType::GlobalApp, "com.other.game", true}}) {
    opened.clear();
    auto v = NewVideo(7);
    v->SetLinkType(c.type);
    v->SetLink(c.link);
    view.Show(v, false, nullptr);
    view.Click();
    EXPECT_EQ(!opened.empty(), c.opens) << c.link;
    view.Close();
  }
}

}  // namespace
}  // namespace Tarvo::Advertisement
