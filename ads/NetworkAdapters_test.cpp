#include "ads/NetworkAdapters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/PluginReceivers.h"
#include "ads/TapsellPlusInterstitialService.h"
#include "ads/testing/ManagerTestSupport.h"
#include "core/testing/HttpTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdPlugins.h"
#include "engine/platform/Http.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::LogLevel;
using Testing::ManagerFixture;

// What an adapter did: its events in order, or the error it threw.
struct Recorder {
  std::vector<std::string> events;
  void Attach(InterstitialService& s) {
    s.LoadSuccess.Add([this](InterstitialService*) { events.push_back("LoadSuccess"); });
    s.LoadFailed.Add([this](InterstitialService*, InterstitialError e, const std::string& m) {
      events.push_back("LoadFailed(" + std::to_string(static_cast<int>(e)) + ", " + m + ")");
    });
    s.ShowCompleted.Add([this](InterstitialService*, bool r) { events.push_back(std::string("ShowCompleted(") + (r ? "true" : "false") + ")"); });
    s.ShowUncompleted.Add([this](InterstitialService*) { events.push_back("ShowUncompleted"); });
    s.ShowFailed.Add([this](InterstitialService*, InterstitialError e, const std::string& m) {
      events.push_back("ShowFailed(" + std::to_string(static_cast<int>(e)) + ", " + m + ")");
    });
  }
};

// "" when the call returned, "error: <message>" when it threw not-implemented.
std::string Outcome(const std::function<void()>& call, Recorder& r) {
  r.events.clear();
  try {
    call();
  } catch (const NotImplementedException& e) {
    return std::string("error: ") + e.what();
  }
  std::string out;
  for (const auto& e : r.events) out += (out.empty() ? "" : ", ") + e;
  return out;
}

class AdaptersTest : public ManagerFixture {};

TEST_F(AdaptersTest, EachAdapterAnswersAsTheTableSays) {
  const std::string plain = "error: The method or operation is not implemented.";
  auto formatted = [](const char* name) {
    return std::string("error: not rewarded interstitial video not implemented for service: ") + name;
  };
  struct Row {
    std::function<std::unique_ptr<InterstitialService>()> make;
    const char* name;
    std::string available;  // "false", "true" or the error
    std::string setZone, load, showRewarded, showPlain;
  };
  const Row rows[] = {
      {[] { return std::make_unique<AdadInterstitialService>(3); }, "adad", "false", "", "", "", formatted("adad")},
      {[] { return std::make_unique<AdmobInterstitialService>(3); }, "admob", plain, plain, plain, plain, formatted("admob")},
      {[] { return std::make_unique<MagnetInterstitialService>(3); }, "magnet", "false", "", "", "", formatted("magnet")},
      {[] { return std::make_unique<TaplighInterstitialService>(3); }, "tapligh", "false", "", "", "", formatted("tapligh")},
      {[] { return std::make_unique<TapsellInterstitialService>(3, TapsellInterstitialService::DeviceOrientation::Portrait); }, "tapsell", "false",
       "", "", "", formatted("tapsell")},
      {[] { return std::make_unique<OrvelInterstitialService>(3); }, "orvelad", "false", "",
       "LoadFailed(1, No Ad Available)", "ShowFailed(0, failed show video)", formatted("orvelad")},
  };
  for (const Row& row : rows) {
    auto s = row.make();
    Recorder r;
    r.Attach(*s);
    EXPECT_EQ(s->Name(), row.name);
    EXPECT_EQ(s->Priority(), 3.0f);
    s->Initialize();
    EXPECT_TRUE(s->IsInitialized()) << row.name;
    std::string available;
    try {
      available = s->IsVideoAvailable() ? "true" : "false";
    } catch (const NotImplementedException& e) {
      available = std::string("error: ") + e.what();
    }
    EXPECT_EQ(available, row.available) << row.name;
    EXPECT_EQ(Outcome([&] { s->SetZone("Heart"); }, r), row.setZone) << row.name;
    EXPECT_EQ(Outcome([&] { s->Load(); }, r), row.load) << row.name;
    EXPECT_EQ(Outcome([&] { s->Show(true); }, r), row.showRewarded) << row.name;
    EXPECT_EQ(Outcome([&] { s->Show(false); }, r), row.showPlain) << row.name;
  }
}

TEST_F(AdaptersTest, CallbackOperationsAndZoneLookups) {
  AdadInterstitialService adad(1);
  Recorder r;
  r.Attach(adad);
  adad.Load();
  EXPECT_TRUE(adad.IsLoading());
  adad.AdLoaded();
  EXPECT_FALSE(adad.IsLoading());
  EXPECT_TRUE(adad.IsVideoAvailable());
  adad.AdDisplayed();
  EXPECT_FALSE(adad.IsVideoAvailable());
  adad.AdClosed(0, "closed");
  adad.Load();
  adad.AdFailedToLoad(2, "no fill");
  EXPECT_FALSE(adad.IsLoading());
  EXPECT_EQ(r.events, (std::vector<std::string>{"LoadSuccess", "ShowCompleted(true)", "ShowUncompleted",
                                                "LoadFailed(0, no fill)"}));

  MagnetInterstitialService magnet(1);
  Recorder m;
  m.Attach(magnet);
  magnet.Load();
  magnet.Received();
  magnet.Load();
  magnet.Preloaded();
  magnet.Load();
  magnet.Instance_LoadFailed();
  EXPECT_FALSE(magnet.IsLoading());
  magnet.RewardSuccessful();
  magnet.RewardUnsuccessful();
  magnet.Instance_AdVerified();
  magnet.Instance_AdNotVerified();
  magnet.Instance_AdVerifyError("x");
  EXPECT_EQ(m.events, (std::vector<std::string>{"LoadSuccess", "LoadSuccess", "LoadFailed(0, )", "ShowCompleted(true)",
                                                "ShowUncompleted"}));

  EXPECT_EQ(TaplighInterstitialService::IndexOfZone(""), 0);
  EXPECT_EQ(TapsellInterstitialService::IndexOfZone("Heart"), -1);
  {
    TapsellInterstitialService first(1, TapsellInterstitialService::DeviceOrientation::Portrait);
    TapsellInterstitialService second(1, TapsellInterstitialService::DeviceOrientation::Landscape);
    EXPECT_EQ(TapsellInterstitialService::Instance(), &second) << "the most recently constructed";
  }
  EXPECT_EQ(TapsellInterstitialService::Instance(), nullptr);
  // Both adapters' orientations live side by side, each with its own values.
  static_assert(static_cast<int>(TapsellInterstitialService::DeviceOrientation::Landscape) == 1);
  static_assert(static_cast<int>(TapsellPlusInterstitialService::DeviceOrientation::LandscapeLeft) == 3);

  OrvelADsSettings::Instance().SetPlacements({AdZone("Heart", "pm-7")});
  OrvelInterstitialService orvel(1);
  orvel.SetZone("Heart");
  EXPECT_EQ(orvel.SelectedPlacement(), "pm-7");
  orvel.SetZone("Other");
  EXPECT_EQ(orvel.SelectedPlacement(), "");
}

// A mediation that lists Admob: its availability query fails, so it counts as
// failed and the next service serves the request.
class AdmobFirst final : public InterstitialManager {
 public:
  std::vector<std::string>* calls = nullptr;
  Testing::FakeService* fallback = nullptr;

 protected:
  Services CreateServices() override {
    Services services;
    services.push_back(std::make_unique<AdmobInterstitialService>(5));
    auto fake = std::make_unique<Testing::FakeService>("tapsell", 3, *calls);
    fallback = fake.get();
    services.push_back(std::move(fake));
    return services;
  }
};

TEST_F(AdaptersTest, AMediationListingAdmobCountsItAsFailed) {
  // The services are made when the manager starts, after the call log is set.
  auto& m = Build<AdmobFirst>({}, {Zone("Heart", 5)}, false);
  m.calls = &calls;
  Step();
  ASSERT_NE(m.fallback, nullptr);
  EXPECT_EQ(m.CurrentService()->Name(), "admob");
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "The ad service admob cannot take the zone"));
  Ask(m);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "The ad service admob cannot tell whether an ad is ready"));
  EXPECT_EQ(m.CurrentService()->Name(), "tapsell");
  EXPECT_EQ(calls.back(), "tapsell.Load");
  m.fallback->Loaded();
  m.fallback->Completed(true);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

// ---------------------------------------------------------------------------
// Plug-in receivers

class ReceiversTest : public ManagerFixture {
 protected:
  void Deliver() {
    Run(0.3);
    Engine::AdPlugins::Pump();
  }
  void TearDown() override {
    server.Stop();
    Engine::Http::Shutdown();
    ManagerFixture::TearDown();
  }
  Tarvo::Framework::Testing::LoopbackServer server;
};

TEST_F(ReceiversTest, AdPlayReadsThePluginsMessages) {
  auto object = Engine::SceneObject::Create("AdPlay");
  AdPlay& play = object->AddComponent<AdPlay>();
  std::vector<std::string> trace;
  play.AdComplete.Add([&](bool b) { trace.push_back(std::string("AdComplete(") + (b ? "true" : "false") + ")"); });
  play.AdAvailable.Add([&](bool b) { trace.push_back(std::string("AdAvailable(") + (b ? "true" : "false") + ")"); });
  play.InstallationComplete.Add([&] { trace.push_back("InstallationComplete"); });
  play.AdFail = [&] { trace.push_back("AdFail"); };
  Engine::AdPlugins::Send("AdPlay", "onAdAvailable", "false", 0.1);
  Engine::AdPlugins::Send("AdPlay", "onAdComplete", " TRUE ");
  Engine::AdPlugins::Send("AdPlay", "onAdComplete", "maybe");
  Engine::AdPlugins::Send("AdPlay", "onInstallationComplete", "ignored");
  Engine::AdPlugins::Send("AdPlay", "onAdFail", "");
  Engine::AdPlugins::Send("Nobody", "onAdFail", "");
  Engine::AdPlugins::Pump();
  EXPECT_TRUE(trace.empty()) << "the first message waits for its delay, the rest for it";
  Deliver();
  EXPECT_EQ(trace, (std::vector<std::string>{"AdAvailable(false)", "AdComplete(true)", "InstallationComplete", "AdFail"}));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "neither true nor false: maybe"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "found no object 'Nobody'"));
  EXPECT_FALSE(play.CheckAdAvailability(true));
}

TEST_F(ReceiversTest, MagnetMessages) {
  auto object = Engine::SceneObject::Create("Magnet");
  MagnetPlugin& magnet = object->AddComponent<MagnetPlugin>();
  std::vector<std::string> trace;
  magnet.Received.Add([&] { trace.push_back("Received"); });
  magnet.RewardSuccessful.Add([&] { trace.push_back("RewardSuccessful"); });
  magnet.RewardUnsuccessful.Add([&] { trace.push_back("RewardUnsuccessful"); });
  magnet.Preloaded.Add([&] { trace.push_back("Preloaded"); });
  magnet.LoadFailed.Add([&] { trace.push_back("LoadFailed"); });
  struct Case {
    const char* message;
    std::vector<std::string> events;
    const char* tracking;
    const char* token;
  };
  const Case cases[] = {
      {"RECEIVED", {"Received"}, "", ""},
      {"ad PRELOADED", {"Preloaded"}, "", ""},
      {"FAILED", {"LoadFailed"}, "", ""},
      {"REWARDFAILED", {"RewardUnsuccessful", "LoadFailed"}, "", ""},
      {"REWARDSUCCESSFUL|track-1|token-1", {"RewardSuccessful"}, "track-1", "token-1"},
      {"REWARDSUCCESSFUL|track-2", {"RewardSuccessful"}, "track-2", ""},
      {"PRELOADED RECEIVED", {"Received", "Preloaded"}, "track-2", ""},
      {"nothing", {}, "track-2", ""},
  };
  for (const Case& c : cases) {
    trace.clear();
    Engine::AdPlugins::Send("Magnet", "onMagnetEventReceived", c.message);
    Engine::AdPlugins::Pump();
    EXPECT_EQ(trace, c.events) << c.message;
    EXPECT_EQ(magnet.TrackingId(), c.tracking) << c.message;
    EXPECT_EQ(magnet.VerificationToken(), c.token) << c.message;
  }
}

TEST_F(ReceiversTest, MagnetVerifiesTheLastAd) {
  std::vector<std::string> bodies;
  std::string answer = "OK";
  server.server.Post("/api/verify/conversion", [&](const httplib::Request& request, httplib::Response& response) {
    bodies.push_back(request.body);
    response.set_content(answer, "text/plain");
  });
  server.Start();
  MagnetSettings::Instance().SetVerifyUrl(server.Url("/api/verify/conversion"));
  auto object = Engine::SceneObject::Create("Magnet");
  MagnetPlugin& magnet = object->AddComponent<MagnetPlugin>();
  std::vector<std::string> trace;
  magnet.AdVerified.Add([&] { trace.push_back("AdVerified"); });
  magnet.AdNotVerified.Add([&] { trace.push_back("AdNotVerified"); });
  magnet.AdVerifyError.Add([&](const std::string& e) { trace.push_back("AdVerifyError(" + e + ")"); });

  magnet.VerifyLastAd();
  EXPECT_EQ(trace, std::vector<std::string>{"AdVerifyError(no valid ad found to verify)"});
  magnet.onMagnetEventReceived("REWARDSUCCESSFUL|t 1|v&2");
  auto verify = [&] {
    trace.clear();
    magnet.VerifyLastAd();
    return Tarvo::Framework::Testing::PumpUntil(*this, [&] { return !trace.empty() && !magnet.IsBusy(); });
  };
  ASSERT_TRUE(verify());
  EXPECT_EQ(trace, std::vector<std::string>{"AdVerified"});
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "TrackingId=t%201&VerificationToken=v%262");

  answer = "NO";
  ASSERT_TRUE(verify());
  EXPECT_EQ(trace, std::vector<std::string>{"AdNotVerified"});

  trace.clear();
  magnet.VerifyLastAd();
  magnet.VerifyLastAd();
  EXPECT_EQ(trace, std::vector<std::string>{"AdVerifyError(already verifing another ad)"});
  ASSERT_TRUE(Tarvo::Framework::Testing::PumpUntil(*this, [&] { return !magnet.IsBusy(); }));

  MagnetSettings::Instance().SetVerifyUrl(Tarvo::Framework::Testing::UnreachableUrl());
  ASSERT_TRUE(verify());
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].rfind("AdVerifyError(", 0), 0u) << trace[0];
}

TEST_F(ReceiversTest, TheBannerPluginTakesThePositionsOnlyWhenOneChanged) {
  auto object = Engine::SceneObject::Create("ParsHub");
  ParsHubAdsPlugin& banner = object->AddComponent<ParsHubAdsPlugin>();
  BannerSettings::Instance().SetBannerHorizontalPosition(BannerHorizontalPosition::Right);
  banner.CreateBannerAds();
  EXPECT_EQ(banner.HorizontalPosition(), BannerHorizontalPosition::Right);
  EXPECT_EQ(banner.PositionTakes(), 1);
  banner.ChangePosition();
  EXPECT_EQ(banner.PositionTakes(), 1) << "nothing changed";
  BannerSettings::Instance().SetBannerVerticalPosition(BannerVerticalPosition::Top);
  banner.ChangePosition();
  EXPECT_EQ(banner.PositionTakes(), 2);
  EXPECT_EQ(banner.VerticalPosition(), BannerVerticalPosition::Top);
  EXPECT_EQ(banner.HorizontalPosition(), BannerHorizontalPosition::Right);
}

template <class T>
void CheckSingleton() {
  auto first = Engine::SceneObject::Create("first");
  T& a = first->AddComponent<T>();
  auto parent = Engine::SceneObject::Create("parent");
  auto child = Engine::SceneObject::Create("child", parent.Get());
  child->template AddComponent<T>();
  auto second = Engine::SceneObject::Create("second");
  second->template AddComponent<T>();
  EXPECT_EQ(T::Instance(), &a);
  EXPECT_TRUE(child) << "a later one under a parent stays";
  Engine::Destroy(first.Get());
  Engine::Destroy(parent.Get());
}

TEST_F(ReceiversTest, SingletonRules) {
  CheckSingleton<AdPlay>();
  CheckSingleton<MagnetPlugin>();
  CheckSingleton<ParsHubAdsPlugin>();
  Step();
  EXPECT_EQ(AdPlay::Instance(), nullptr);
  EXPECT_EQ(MagnetPlugin::Instance(), nullptr);
  EXPECT_EQ(ParsHubAdsPlugin::Instance(), nullptr);
  EXPECT_EQ(Engine::SceneObject::Find("second"), nullptr) << "a later one at the root destroyed its object";
}

}  // namespace
}  // namespace Tarvo::Advertisement
