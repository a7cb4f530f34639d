#include "ads/InterstitialManager.h"

#include <gtest/gtest.h>

#include "ads/AppSetting.h"
#include "ads/testing/ManagerTestSupport.h"
#include "engine/core/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/ScriptedRandom.h"
#include "io/SaveUtil.h"

namespace Tarvo::Advertisement {
namespace {

using Engine::LogLevel;
using Engine::Prefs;
using State = InterstitialManager::State;
using Testing::ManagerFixture;

class MediationTest : public ManagerFixture {
 protected:
  // Stored service state that only turns the chance mode on.
  static void SaveChanceMode() {
    InterstitialManager::ServiceCollection state;
    state.SetUsePriorityAsChance(true);
    Framework::IO::SaveUtil::SaveXmlToPlayerPrefs(state, "INMASERVICE");
  }
  std::string Current(const InterstitialManager& m) {
    return m.CurrentService() != nullptr ? m.CurrentService()->Name() : "";
  }
};

// ---------------------------------------------------------------------------
// Selection

TEST_F(MediationTest, PriorityFailOverThenAllFailedResetsTheMarks) {
  auto& m = Build({{"low", 1}, {"high", 3}}, {Zone("Heart", 5)});
  EXPECT_EQ(Current(m), "high");
  fakes[1]->LoadFails();
  EXPECT_EQ(Current(m), "low");
  EXPECT_TRUE(fakes[1]->Failed());
  fakes[0]->LoadFails();
  EXPECT_FALSE(fakes[0]->Failed());
  EXPECT_FALSE(fakes[1]->Failed());
  EXPECT_EQ(Current(m), "high");
  // Each selected service is initialised once, when it becomes current.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "high.Initialize"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "low.Initialize"), 1);
}

TEST_F(MediationTest, TheCustomRule) {
  struct Case {
    const char* name;
    std::vector<Testing::ServiceSpec> specs;
    int failFirst;     // index of a service whose load fails first (-1: none)
    float drawValue;   // the chance draw, when one happens
    const char* expected;
  } cases[] = {
      {"equal priority: custom wins", {{"tapsell", 3}, {"custom", 3}}, -1, 0.0f, "custom"},
      {"lower priority: normal selection", {{"tapsell", 3}, {"custom", 1}}, -1, 0.0f, "tapsell"},
      // tapsell (5) fails: custom (4) is not at the top, so the chance draw decides between
      // other (4) and custom (4); a draw at the start picks other.
      {"a failed higher service blocks the rule", {{"tapsell", 5}, {"other", 4}, {"custom", 4}}, 0, 0.1f, "other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto random = Engine::Testing::ScriptedRandom::Install();
    random->Values({c.drawValue});
    Prefs::DeleteAll();
    if (c.failFirst >= 0) SaveChanceMode();
    auto& m = Build(c.specs, {Zone("Heart", 5)});
    if (c.failFirst >= 0) fakes[static_cast<std::size_t>(c.failFirst)]->LoadFails();
    EXPECT_EQ(Current(m), c.expected);
    Engine::Destroy(m.gameObject());
    Step();
  }
}

TEST_F(MediationTest, PriorityModeSkipsNegativesAndBreaksTiesOnlyForAnUninitialisedPick) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  // A tie where the pick is not yet initialised: a draw above one half takes the second.
  random->Values({0.9f});
  auto& m = Build({{"a", 2}, {"b", 2}, {"neg", -1}}, {Zone("Heart", 5)});
  EXPECT_EQ(Current(m), "b");
  // Now "b" is initialised; with "b" failed and back... use a fresh selection:
  // "a" fails, "b" stays; then everything fails and "neg" (below 0) is never picked.
  fakes[0]->LoadFails();
  EXPECT_EQ(Current(m), "b");
  fakes[1]->LoadFails();  // all but "neg" failed: "neg" never qualifies
  EXPECT_EQ(Current(m), "b");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "neg.Initialize"), 0);
}

TEST_F(MediationTest, AnInitialisedPickKeepsItsTie) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.9f, 0.9f});
  auto& m = Build({{"a", 2}, {"b", 2}}, {Zone("Heart", 5)});
  ASSERT_EQ(Current(m), "b");
  m.SetActiveService("a");  // initialises "a"
  fakes[1]->LoadFails();    // "b" failed; "a" is the only candidate
  EXPECT_EQ(Current(m), "a");
  fakes[0]->LoadFails();  // all failed: both back; "a" is first and initialised, so it keeps the tie
  EXPECT_EQ(Current(m), "a");
}

TEST_F(MediationTest, ChanceModeNeverDrawsAWeightOfAHundredthOrLess) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.0f, 0.0f});
  SaveChanceMode();
  auto& m = Build({{"tiny", 0}, {"a", 2}, {"b", 1}}, {Zone("Heart", 5)});
  ASSERT_TRUE(m.UsePriorityAsChance());
  m.SetServicePriority("tiny", 0.01f, false);
  EXPECT_EQ(Current(m), "a");  // a draw at the start lands on the first candidate, never on tiny
  fakes[1]->LoadFails();       // left: b
  EXPECT_EQ(Current(m), "b");
  fakes[2]->LoadFails();  // tiny alone is left, and it never qualifies: b stays current
  EXPECT_FALSE(fakes[0]->Failed());
  EXPECT_EQ(Current(m), "b");
}

TEST_F(MediationTest, NoQualifyingServiceKeepsTheCurrentOne) {
  auto& m = Build({{"a", -1}, {"b", -2}}, {Zone("Heart", 5)});
  EXPECT_EQ(m.ServiceIndex(), 0);  // none has a priority of 0 or more
  m.SetActiveService("b");
  fakes[0]->LoadFails();
  EXPECT_EQ(Current(m), "b");
}

// ---------------------------------------------------------------------------
// Requests

TEST_F(MediationTest, ACappedOrMissingZoneCallsNothing) {
  auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 0), Zone("Gem", 2)});
  calls.clear();
  Ask(m);
  EXPECT_EQ(m.GetState(), State::ZoneNotAvailable);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(m.IsShowing());
  EXPECT_EQ(m.Message->text(), "Come back tomorrow");
  EXPECT_EQ(m.ButtonText->text(), "OK");
  EXPECT_TRUE(InterstitialManager::IsOnTop());
  PressButton(m);
  EXPECT_EQ(m.GetState(), State::None);
  EXPECT_FALSE(InterstitialManager::IsOnTop());
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(m.IsZoneAvailable("Heart"));
  EXPECT_TRUE(m.IsZoneAvailable("Gem"));
  EXPECT_FALSE(m.IsZoneAvailable("Nothing"));
}

TEST_F(MediationTest, LoadThenShowThenCompletionCountsTheZone) {
  auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 2)});
  calls.clear();
  Ask(m);
  EXPECT_EQ(m.GetState(), State::Loading);
  EXPECT_TRUE(m.Loading->ActiveSelf());
  EXPECT_EQ(m.ButtonText->text(), "Cancel");
  Ask(m);  // in progress: ignored, never called back
  fakes[0]->Loaded();
  EXPECT_EQ(m.GetState(), State::Showing);
  EXPECT_FALSE(m.Loading->ActiveSelf());
  fakes[0]->Completed(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"tapsell.Load", "tapsell.Show(true)"}));
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_FALSE(m.IsShowing());
  EXPECT_EQ(m.ActiveZone()->DailyUseCount, 1);
  EXPECT_EQ(m.RewardCount(), 1);
  EXPECT_NE(Prefs::GetString("INMAZONES").find("DailyUseCount"), std::string::npos);
  // A second completion: an ad ready goes straight to Showing.
  fakes[0]->Ready = true;
  Ask(m, false);
  EXPECT_EQ(calls.back(), "tapsell.Show(false)");
  fakes[0]->Completed(false);
  EXPECT_EQ(m.RewardCount(), 2);
  EXPECT_EQ(results.back(), std::make_pair(true, false));
  // Capped now.
  Ask(m);
  EXPECT_EQ(m.GetState(), State::ZoneNotAvailable);
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(MediationTest, AServiceThatIsNotDailyLimitedCountsNothing) {
  auto& m = Build({{"custom", 3}}, {Zone("Heart", 1)});
  fakes[0]->Limited = false;
  fakes[0]->Ready = true;
  Ask(m);
  fakes[0]->Completed(true);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(m.ActiveZone()->DailyUseCount, 0);
  EXPECT_FALSE(Prefs::HasKey("INREVC"));
  EXPECT_FALSE(Prefs::HasKey("INMAZONES"));
}

TEST_F(MediationTest, AllServicesFailedShowsNotAvailableUntilTheButton) {
  auto& m = Build({{"a", 3}, {"b", 1}}, {Zone("Heart", 5)});
  calls.clear();
  Ask(m);
  fakes[0]->LoadFails();
  EXPECT_EQ(m.GetState(), State::Loading);  // on to the next service
  EXPECT_EQ(calls.back(), "b.Load");
  fakes[1]->LoadFails();
  EXPECT_EQ(m.GetState(), State::NotAvailable);
  EXPECT_TRUE(m.IsShowing());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(m.Message->text(), "No video now");
  PressButton(m);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_FALSE(m.IsShowing());
  EXPECT_EQ(m.GetState(), State::None);
}

TEST_F(MediationTest, OutcomesThatEndWithoutAReward) {
  struct Case {
    const char* name;
    std::function<void(Testing::FakeService&, InterstitialManager&)> act;
    State state;
  } cases[] = {
      {"cancel while loading", [this](auto&, auto& m) { PressButton(m); }, State::None},
      {"no network", [](auto& f, auto&) { f.LoadFails(InterstitialError::NoNetwork); }, State::NoNetwork},
      {"uncompleted", [](auto& f, auto&) { f.Loaded(); f.Uncompleted(); }, State::NotComplete},
      {"show failed", [](auto& f, auto&) { f.Loaded(); f.ShowFails(); }, State::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.clear();
    auto& m = Build({{"a", 3}, {"b", 1}}, {Zone("Heart", 5)});
    Ask(m);
    c.act(*fakes[0], m);
    if (c.state == State::NoNetwork) {
      EXPECT_TRUE(results.empty());
      PressButton(m);
    }
    EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_FALSE(m.IsShowing());
    if (c.state != State::NoNetwork) {
      EXPECT_EQ(m.GetState(), c.state);
    }
    Engine::Destroy(m.gameObject());
    Step();
  }
}

TEST_F(MediationTest, ALateUncompletedReportDoesNotCallBackTwice) {
  for (const double gap : {0.5, 2.0}) {
    SCOPED_TRACE(gap);
    results.clear();
    auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 5)});
    fakes[0]->Ready = true;
    Ask(m);
    fakes[0]->Completed(true);
    Run(gap);
    fakes[0]->Uncompleted();
    EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(m.GetState(), State::NotComplete);
    Run(1.2);
    // Within the second after the success, its delayed close also closes this panel.
    EXPECT_EQ(m.GetState(), gap < 1.0 ? State::None : State::NotComplete);
    Engine::Destroy(m.gameObject());
    Step();
  }
}

TEST_F(MediationTest, ErrorsRaisedByTheServiceAreContained) {
  auto& m = Build({{"a", 3}, {"b", 1}}, {Zone("Heart", 5)});
  fakes[0]->ThrowOnLoad = true;
  Ask(m);
  EXPECT_EQ(Current(m), "b");  // handled as a load failure of "a"
  EXPECT_EQ(m.GetState(), State::Loading);
  fakes[1]->ThrowOnShow = true;
  fakes[1]->Loaded();
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "Failed to show"));
}

TEST_F(MediationTest, AServiceThatCannotInitialiseStillEndsTheRequest) {
  auto& m = Build({{"custom", 3}}, {Zone("Heart", 5)}, false);
  // Fails at every initialisation; its loads are reported as failures.
  m.Make = [this] {
    InterstitialManager::Services s;
    auto f = std::make_unique<Testing::FakeService>("custom", 3, calls);
    f->ThrowOnInitialize = true;
    fakes = {f.get()};
    s.push_back(std::move(f));
    return s;
  };
  Step();
  EXPECT_FALSE(fakes[0]->IsInitialized());
  Ask(m);
  fakes[0]->LoadFails();
  EXPECT_EQ(m.GetState(), State::NotAvailable);
  PressButton(m);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(MediationTest, SetActiveZoneTellsEveryServiceAndPreloads) {
  auto& m = Build({{"a", 3, true}, {"b", 1}}, {Zone("Heart", 5), Zone("Gem", 5)});
  // At start: the first zone became active, and "a" (caching) preloaded.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Initialize", "a.SetZone(Heart)", "b.SetZone(Heart)", "a.Load"}));
  calls.clear();
  m.SetActiveZone("Gem");
  m.SetActiveZone("Unknown");
  EXPECT_EQ(m.ActiveZone()->Name(), "Heart");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.SetZone(Gem)", "b.SetZone(Gem)", "a.Load", "a.SetZone(Heart)",
                                             "b.SetZone(Heart)", "a.Load"}));
}

// ---------------------------------------------------------------------------
// Zones, caps and the stored state

TEST_F(MediationTest, SavedZonesComeFirstThenNewSceneZones) {
  InterstitialManager::AdZoneCollection saved;
  saved.Zones = {Zone("Gem", 2), Zone("Old", 4)};
  saved.Zones[0]->DailyUseCount = 1;
  Framework::IO::SaveUtil::SaveXmlToPlayerPrefs(saved, "INMAZONES");
  Prefs::SetString("INMALASTDAY", "2026-03-10");
  auto& m = Build({{"a", 1}}, {Zone("Heart", 5), Zone("Gem", 9)});
  ASSERT_EQ(m.WorkingZones().size(), 3u);
  EXPECT_EQ(m.WorkingZones()[0]->Name(), "Gem");
  EXPECT_EQ(m.WorkingZones()[0]->MaxDaily(), 2);  // the saved cap is kept
  EXPECT_EQ(m.WorkingZones()[0]->DailyUseCount, 1);
  EXPECT_EQ(m.WorkingZones()[1]->Name(), "Old");
  EXPECT_EQ(m.WorkingZones()[2]->Name(), "Heart");
  EXPECT_EQ(m.ActiveZone()->Name(), "Gem");
}

TEST_F(MediationTest, DailyCapsResetOnANewDay) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // "INMALASTDAY"
    bool reset;
  } cases[] = {
      {"same day", "2026-03-10", false},
      {"a day later", "2026-03-09", true},
      {"a day in the future", "2026-03-11", false},
      {"unreadable", "3/9/2026", true},
      {"absent", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    InterstitialManager::AdZoneCollection saved;
    saved.Zones = {Zone("Heart", 2)};
    saved.Zones[0]->DailyUseCount = 2;
    Framework::IO::SaveUtil::SaveXmlToPlayerPrefs(saved, "INMAZONES");
    if (c.stored) Prefs::SetString("INMALASTDAY", *c.stored);
    auto& m = Build({{"a", 1}}, {Zone("Heart", 2)});
    EXPECT_EQ(m.WorkingZones()[0]->DailyUseCount, c.reset ? 0 : 2);
    EXPECT_EQ(m.IsZoneAvailable("Heart"), c.reset);
    const bool rewritten = c.reset || !c.stored;
    EXPECT_EQ(Prefs::GetString("INMALASTDAY"), rewritten ? "2026-03-10" : *c.stored);
    Engine::Destroy(m.gameObject());
    Step();
  }
}

TEST_F(MediationTest, TheResetHappensOnlyAtStart) {
  auto& m = Build({{"a", 1}}, {Zone("Heart", 1)});
  fakes[0]->Ready = true;
  Ask(m);
  fakes[0]->Completed(true);
  SetToday(std::chrono::year{2026} / 3 / 11);
  Step();
  EXPECT_FALSE(m.IsZoneAvailable("Heart"));  // counted against the old day while running
  Engine::Destroy(m.gameObject());
  Step();
  auto& next = Build({{"a", 1}}, {Zone("Heart", 1)});
  EXPECT_TRUE(next.IsZoneAvailable("Heart"));
  EXPECT_EQ(Prefs::GetString("INMALASTDAY"), "2026-03-11");
}

TEST_F(MediationTest, DamagedStoredStateIsLoggedAndIgnored) {
  Prefs::SetString("INMAZONES", "<Root><Zones Lgh=\"1\"><I0>");
  Prefs::SetString("INMASERVICE", "garbage");
  auto& m = Build({{"a", 1}}, {Zone("Heart", 3)});
  EXPECT_EQ(m.WorkingZones().size(), 1u);
  EXPECT_EQ(m.AllServices()[0]->Priority(), 1.0f);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "saved ad zones could not be read"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "saved ad services could not be read"));
}

TEST_F(MediationTest, StoredServiceStateIsAppliedAtStart) {
  {
    auto& m = Build({{"a", 1}, {"b", 2}}, {Zone("Heart", 3)});
    m.SetServicePriority("a", 7.5f, true);
    m.SaveServices();
    Engine::Destroy(m.gameObject());
    Step();
  }
  auto& m = Build({{"a", 1}, {"b", 2}}, {Zone("Heart", 3)});
  EXPECT_EQ(m.AllServices()[0]->Priority(), 7.5f);
  EXPECT_TRUE(m.AllServices()[0]->CacheEnable());
  EXPECT_EQ(Current(m), "a");
}

// ---------------------------------------------------------------------------
// Configuration

class ConfigurationTest : public MediationTest {
 protected:
  void SetUp() override {
    MediationTest::SetUp();
    auto app = Engine::SceneObject::Create("App");
    app->SetActive(false);
    app->AddComponent<AppSetting>().AppId = "com.example.game";
    app->SetActive(true);
  }
  static std::string Game(const std::string& id, const std::string& services, const std::string& zones,
                          const char* chance = "False") {
    return "<Id>" + id + "</Id>" + services + zones + "<UsePriorityAsChance V=\"" + chance + "\" />";
  }
  static std::string File(const std::vector<std::string>& games) {
    std::string xml = "<Root><Games Lgh=\"" + std::to_string(games.size()) + "\">";
    for (std::size_t i = 0; i < games.size(); ++i) xml += "<I" + std::to_string(i) + ">" + games[i] + "</I" + std::to_string(i) + ">";
    return xml + "</Games></Root>";
  }
};

TEST_F(ConfigurationTest, TheStoreQualifiedIdBeatsThePlainOne) {
  auto& m = Build({{"tapsell", 3}, {"custom", 1}}, {Zone("Heart", 5), Zone("Gem", 5)});
  const std::string services2 =
      R"(<Services Lgh="1"><I0><Name>custom</Name><Priority V="2" /><CacheEnable V="False" /></I0></Services>)";
  const std::string services9 =
      R"(<Services Lgh="2"><I0><Name>custom</Name><Priority V="9" /></I0><I1><Name>nothing</Name><Priority V="1" /></I1></Services>)";
  const std::string zones = R"(<Zones Lgh="2"><I0><Name>Gem</Name><MaxDaily V="1" /></I0><I1><Name>Unknown</Name><MaxDaily V="3" /></I1></Zones>)";
  m.Load(File({Game("com.example.game", services2, ""), Game("com.example.gameMyket", services9, zones, "True")}));
  EXPECT_EQ(m.AllServices()[1]->Priority(), 9.0f);
  EXPECT_TRUE(m.AllServices()[1]->CacheEnable());
  EXPECT_TRUE(m.UsePriorityAsChance());
  EXPECT_EQ(m.WorkingZones()[1]->MaxDaily(), 1);
  EXPECT_EQ(m.WorkingZones().size(), 2u);  // an unknown zone is ignored
  EXPECT_EQ(Current(m), "tapsell");        // not reselected until the next failure
  EXPECT_TRUE(Prefs::HasKey("INMASERVICE"));
  EXPECT_TRUE(Prefs::HasKey("INMAZONES"));
}

TEST_F(ConfigurationTest, ThePlainIdAppliesWhenNoEntryCarriesTheQualifiedOne) {
  auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 5)});
  const std::string fraction = R"(<Services Lgh="1"><I0><Name>tapsell</Name><Priority V="2.5" /></I0></Services>)";
  m.Load(File({Game("com.other", "<Services Lgh=\"1\"><I0><Name>tapsell</Name><Priority V=\"8\" /></I0></Services>", ""),
               Game("com.example.game", fraction, "")}));
  EXPECT_EQ(m.AllServices()[0]->Priority(), 0.0f);  // a fractional priority reads 0
}

TEST_F(ConfigurationTest, WhatChangesNothing) {
  auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 5)});
  m.Load(File({Game("com.other", "", "", "True")}));
  EXPECT_FALSE(m.UsePriorityAsChance());
  m.Load("");
  m.Load("not xml");
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "mediation configuration could not be read"));
  // An entry with an empty service list sets the chance flag but saves nothing.
  m.Load(File({Game("com.example.game", "<Services Lgh=\"0\" />", "", "True")}));
  EXPECT_TRUE(m.UsePriorityAsChance());
  EXPECT_FALSE(Prefs::HasKey("INMASERVICE"));
  EXPECT_EQ(m.AllServices()[0]->Priority(), 3.0f);
}

TEST_F(ConfigurationTest, TheManagerDownloadsItsConfigurationAboutASecondAfterStart) {
  std::vector<std::string> asked;
  Engine::Http::SetFakeForTests([&](const Engine::WebRequest& r) {
    asked.push_back(r.Url());
    Engine::FakeResponse response;
    const std::string body = File({Game("com.example.gameMyket",
                                        "<Services Lgh=\"1\"><I0><Name>tapsell</Name><Priority V=\"6\" /></I0></Services>", "")});
    response.body.assign(body.begin(), body.end());
    return response;
  });
  auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 5)}, false);
  m.Url = "http://127.0.0.1:1/gamedata/interstitial.xml";
  for (int i = 0; i < 30; ++i) {
    Step(0.05);
    Engine::Http::Pump();
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("http://127.0.0.1:1/gamedata/interstitial.xml?", 0), 0u);
  EXPECT_EQ(m.AllServices()[0]->Priority(), 6.0f);
}

TEST_F(ConfigurationTest, AFailedDownloadIsTriedAgainAfterFiveMinutesOfRealTime) {
  int asked = 0;
  Engine::Http::SetFakeForTests([&](const Engine::WebRequest&) {
    ++asked;
    Engine::FakeResponse response;
    if (asked == 1) response.error = "offline";  // then an empty body, which fails too
    return response;
  });
  auto& m = Build({{"tapsell", 3}}, {Zone("Heart", 5)}, false);
  m.Url = "http://127.0.0.1:1/gamedata/interstitial.xml";
  for (int i = 0; i < 40; ++i) {
    Step(0.05);
    Engine::Http::Pump();
  }
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Info, "offline"));
  for (int i = 0; i < 300; ++i) {
    Step(1.0);
    Engine::Http::Pump();
  }
  EXPECT_EQ(asked, 2);
}

TEST_F(MediationTest, TheManagerPreloadsACachingServiceEveryFiveSeconds) {
  auto& m = Build({{"a", 3, true}}, {Zone("Heart", 5)});
  calls.clear();
  Run(5.1);
  EXPECT_EQ(calls, std::vector<std::string>{"a.Load"});
  fakes[0]->Loaded();  // an ad held: no more loads
  Run(5.1);
  EXPECT_EQ(calls.size(), 1u);
  m.SetServicePriority("a", 3, false);  // caching off: never preloaded here
  fakes[0]->Ready = false;
  Run(10.1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MediationTest, TheManagersOwnTimeOutAndNetworkTest) {
  auto& m = Build({{"a", 3}, {"b", 1}}, {Zone("Heart", 5)});
  Ask(m);
  Run(5.2);
  EXPECT_EQ(Current(m), "b");  // the time-out counts as a failure of "a"
  EXPECT_EQ(m.GetState(), State::Loading);
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
  Run(1.2);
  EXPECT_EQ(m.GetState(), State::NoNetwork);
  Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  PressButton(m);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
  // An empty address is warned about once.
  Run(2.0);
  EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Invalid InterstitialManager address"));
}

// ---------------------------------------------------------------------------
// Configuration errors of the scene

TEST_F(MediationTest, MissingSceneDataIsLoggedNeverACrash) {
  auto& m = Build({}, {});
  m.Languages.clear();
  Ask(m);  // no zones: the zone is not available
  EXPECT_EQ(m.GetState(), State::ZoneNotAvailable);
  m.SetActiveZone("Heart");
  EXPECT_FALSE(m.IsVideoAvailable());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "no zones"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "no ad services"));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "at least one language"));
  PressButton(m);
  EXPECT_EQ(m.GetState(), State::None);
}

TEST_F(MediationTest, NoServicesEndsARequestThroughTheButton) {
  auto& m = Build({}, {Zone("Heart", 5)});
  Ask(m);
  EXPECT_EQ(m.GetState(), State::NotAvailable);
  PressButton(m);
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(MediationTest, ASecondManagerAtTheRootRemovesItself) {
  auto& m = Build({{"a", 1}}, {Zone("Heart", 5)});
  auto other = Engine::SceneObject::Create("Other");
  other->AddComponent<Testing::TestManager>();
  Step();
  EXPECT_FALSE(other);
  EXPECT_EQ(InterstitialManager::Instance(), &m);
  Engine::Destroy(m.gameObject());
  Step();
  EXPECT_EQ(InterstitialManager::Instance(), nullptr);
  EXPECT_FALSE(InterstitialManager::IsOnTop());
}

}  // namespace
}  // namespace Tarvo::Advertisement
