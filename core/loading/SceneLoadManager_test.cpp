/*
 * Drives the manager and the loading screen through whole scene changes, frame by frame, against
 * small registered scenes. The fixture drops the static scene list before and after each test,
 * registers the scenes and starts in "Start"; the tests then build a manager, a fader or both,
 * start a change and step the time to just before and just after the moment it should happen.
 * Stored reads the preference itself while ScenesToLoad gives the list in memory, so the two can
 * be checked apart.
 */
#include "core/loading/SceneLoadManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Global.h"
#include "core/animation/FadeScreen.h"
#include "core/audio/SoundVolume.h"
#include "core/testing/SoundTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"

namespace Tarvo::Framework {
namespace {

using LoadSceneData = Loading::LoadSceneData;

// A manager that believes it runs inside the editor.
class EditorSceneLoadManager : public SceneLoadManager {
 protected:
  // Makes Update take the editor branch, which logs instead of loading unless LoadInEditor is set.
  bool IsEditor() const override { return true; }
};

// A loading screen that records its progress, frame by frame.
class RecordingLoading : public Loading {
 public:
  // One entry for each OnProgressChanged call, in order.
  std::vector<float> progress;

 protected:
  void OnProgressChanged() override { progress.push_back(Progress()); }
};

class SceneLoadTest : public Testing::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // The list is static and would otherwise carry over from the test before.
    SceneLoadManager::ResetForTests();
    for (const char* name : {"Start", "Game", "A", "B"}) {
      // Each scene gets one root object named after it, such as GameRoot. The name is captured by
      // value because the callback runs after the loop has moved on.
      Engine::Scenes::Register(name, [name](Engine::Scene&) { Engine::SceneObject::Create(std::string(name) + "Root"); });
    }
    Engine::Scenes::Register("Loading", [this](Engine::Scene&) {
      auto object = Engine::SceneObject::Create("Loader");
      // Inactive while it is set up, so FallbackScene is in place before the component goes live.
      // The fixture's fallback is read when the scene loads, which lets a test set it after SetUp.
      object->SetActive(false);
      auto& loading = object->AddComponent<RecordingLoading>();
      loading.FallbackScene = fallback;
      object->SetActive(true);
    });
    Engine::Scenes::Load("Start");
  }
  void TearDown() override {
    SceneLoadManager::ResetForTests();
    SoundFixture::TearDown();
  }

  // ExtraDelay is set after the component is added; it is read only when a change begins, so this
  // is early enough.
  template <class T = SceneLoadManager>
  T& NewManager(float extraDelay = 0.5f) {
    auto object = Engine::SceneObject::Create("Manager");
    T& manager = object->AddComponent<T>();
    manager.ExtraDelay = extraDelay;
    return manager;
  }
  UI::FadeScreen& NewFader(float fadeOutTime = 2.0f, float fadeInTime = 2.0f) {
    auto object = Engine::SceneObject::Create("Fader");
    // The times are set while the object is inactive, so the fader has them when it is switched
    // on.
    object->SetActive(false);
    auto& fader = object->AddComponent<UI::FadeScreen>();
    fader.FadeOutTime = fadeOutTime;
    fader.FadeInTime = fadeInTime;
    object->SetActive(true);
    return fader;
  }
  std::string Active() { return Engine::Scenes::ActiveScene().Name(); }
  // The stored list as (name, percent, active) lines.
  static std::vector<std::string> Stored() {
    // Reads the preference into a fresh record and so bypasses the list held in memory.
    LoadSceneData data;
    IO::SaveUtil::LoadXmlFromPlayerPrefs(data, SceneLoadManager::NextSceneKey);
    return Lines(data);
  }
  static std::vector<std::string> Lines(const LoadSceneData& data) {
    std::vector<std::string> lines;
    for (const auto& s : data.Scenes()) {
      // std::to_string writes six decimals and the first four characters are kept: 0.5 becomes
      // "0.500000" and then "0.50". This cuts and does not round.
      lines.push_back(s->Name() + " " + std::to_string(s->Percent()).substr(0, 4) + (s->SetAsActive() ? " active" : ""));
    }
    return lines;
  }
  void Run(double seconds, double dt = 0.1) {
    // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and
    // without it Run(1) would take an eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += dt) Step(dt);
  }

  std::string fallback;
};

TEST_F(SceneLoadTest, LoadWaitsTheFadeInRealTimeAndStoresTheScene) {
  NewFader(2.0f);
  SceneLoadManager& manager = NewManager(0.5f);
  std::vector<std::string> prepared;
  manager.PrepareLoadScene.Add([&](const std::vector<std::string>& names) { prepared = names; });
  // Starts from a paused game, to show that Load itself restores the time scale and the pause
  // flag.
  Engine::Time::SetTimeScale(0);
  Global::IsGamePaused = true;
  manager.Load("Game");
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Global::IsGamePaused);
  EXPECT_EQ(prepared, std::vector<std::string>{"Game"});
  EXPECT_EQ(Stored(), std::vector<std::string>{"Game 1.00 active"});
  EXPECT_EQ(UI::FadeScreen::Instance()->IsFadeOut(), true);
  Engine::Time::SetTimeScale(0);  // the wait is in real time
  // The wait is 0.5 + 2.0 = 2.5 s, so the scene must be unchanged at 2.4 s and loaded at 2.6 s.
  Run(2.4);
  EXPECT_EQ(Active(), "Start");
  Run(0.2);
  EXPECT_EQ(Active(), "Game");
  SceneLoadManager::ResetForTests();  // the next run reads the list back from the store
  EXPECT_EQ(Lines(*SceneLoadManager::ScenesToLoad()), std::vector<std::string>{"Game 1.00 active"});
}

TEST_F(SceneLoadTest, LoadingStoresEqualSharesAndOpensTheLoadingScene) {
  SceneLoadManager& manager = NewManager(0.5f);
  manager.Loading(std::vector<std::string>{"A", "B"});
  EXPECT_EQ(Stored(), (std::vector<std::string>{"A 0.50 active", "B 0.50"}));
  // Without a fader the wait is ExtraDelay alone, 0.5 s.
  Run(0.6);
  EXPECT_EQ(Active(), "Loading");
}

TEST_F(SceneLoadTest, QuitFadesEverySoundAndQuitsAfterTheFade) {
  NewRoot();
  Engine::SceneObject& music = NewObject("Music");
  auto& musicVolume = music.AddComponent<Audio::DynamicSoundVolume>();
  music.SetActive(true);
  Engine::SceneObject& ui = NewObject("UiSounds");
  auto& uiVolume = ui.AddComponent<Audio::DynamicSoundVolume>();
  // This volume stays out of plain scene changes; only a quit may silence it.
  uiVolume.SetIgnoreSceneLoadManager(true);
  ui.SetActive(true);

  SceneLoadManager& manager = NewManager(0.5f);
  // Called without a running quit timer, so the loop in FadeOut skips the ignoring volume.
  manager.FadeOut();  // a scene change leaves the ignoring one alone
  EXPECT_EQ(musicVolume.VolumeFactor, 0.0f);
  EXPECT_EQ(uiVolume.VolumeFactor, 1.0f);

  int prepared = 0;
  manager.PrepareQuit.Add([&] { ++prepared; });
  manager.Quit();
  EXPECT_TRUE(manager.IsQuiting());
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(uiVolume.VolumeFactor, 0.0f);
  EXPECT_TRUE(uiVolume.FadingEnable);
  // Half of the 0.5 s wait.
  EXPECT_FLOAT_EQ(uiVolume.Fading.SmoothTime, 0.25f);
  // The two runs stop at 0.4 s and 0.6 s, on either side of the 0.5 s wait.
  Run(0.4);
  EXPECT_FALSE(Engine::Application::isQuitRequested());
  Run(0.2);
  EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST_F(SceneLoadTest, InTheEditorALoadOnlyLogs) {
  auto& manager = NewManager<EditorSceneLoadManager>(0.2f);
  manager.Load("Game");
  // Past the 0.2 s wait, so the timer has run out and the load has been reduced to its log line.
  Run(0.3);
  EXPECT_EQ(Active(), "Start");
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "Load scene : Game"));
  manager.LoadInEditor = true;
  // The first wait has ended, so the same manager can start over, now with real loading switched
  // on.
  manager.Load("Game");
  Run(0.3);
  EXPECT_EQ(Active(), "Game");
}

TEST_F(SceneLoadTest, OneSceneProgressIsCappedAndActivationFollowsTheCover) {
  NewFader(2.0f, 2.0f);
  SceneLoadManager::SetScenesToLoad(LoadSceneData::One("Game"));
  Engine::Scenes::Load("Loading");
  auto* loading = Engine::FindObjectOfType<RecordingLoading>();
  ASSERT_NE(loading, nullptr);
  double passed = -1, activated = -1, now = 0;
  float last = 0;
  // 200 frames of 0.05 s allow 10 s; the activation is due at about 2 + 4.95 + 2.2 = 9.15 s.
  for (int frame = 0; frame < 200 && activated < 0; ++frame) {
    Step(0.05);
    now += 0.05;
    // Checked before the progress is read, because the loading component must not be used once
    // Game has taken over.
    if (Active() == "Game") {
      activated = now;
      break;
    }
    const float p = loading->Progress();
    // At 0.2 a second a frame of 0.05 s may add 0.01 at most; the rest is room for float rounding.
    EXPECT_LE(p - last, 0.2f * 0.05f + 1e-5f) << frame;
    last = p;
    if (passed < 0 && p > 0.99f) passed = now;
  }
  ASSERT_GT(passed, 0);
  ASSERT_GT(activated, 0);
  // Loading starts after the 2 s fade-in; the bar needs 5 s to reach 1 at 0.2 a second.
  EXPECT_NEAR(passed, 2.0 + 0.99 / 0.2, 0.2);
  // The cover takes the fader's 2 s plus 0.2 s. The tolerance is about two frames.
  EXPECT_NEAR(activated - passed, 2.2, 0.11);
}

TEST_F(SceneLoadTest, TwoScenesLoadBesideEachOtherAndTheActiveOneWins) {
  NewFader(1.0f, 1.0f);
  SceneLoadManager::SetScenesToLoad([] {
    auto data = LoadSceneData::CreateLoadSceneData();
    // The shares 1 and 3 do not add up to 1, so the list relies on the loading screen to normalize
    // them. The active scene is the second one, which shows that the flag decides and not the
    // order.
    data->SetScenes({LoadSceneData::SceneData::Make("A", 1, false), LoadSceneData::SceneData::Make("B", 3, true)});
    return data;
  }());
  Engine::Scenes::Load("Loading");
  // About 1 s of fade-in, 4.95 s for the bar and 1.2 s of cover make 7.15 s, well inside 12.
  Run(12);
  EXPECT_EQ(Active(), "B");
  EXPECT_NE(Engine::Scenes::GetSceneByName("A"), nullptr);
  EXPECT_EQ(Engine::Scenes::GetSceneByName("Loading"), nullptr);
}

TEST_F(SceneLoadTest, WithoutAFaderTheLoadingScreenStillActivates) {
  SceneLoadManager& manager = NewManager(0.5f);
  EXPECT_FLOAT_EQ(manager.GetFadeoutTime(), 0.5f);
  manager.Loading(std::vector<std::string>{"Game"});
  Run(0.6);
  ASSERT_EQ(Active(), "Loading");
  // The bar takes 4.95 s to pass 0.99 and the activation follows 0.2 s later, at about 5.15 s.
  Run(6.0);
  EXPECT_EQ(Active(), "Game");
}

TEST_F(SceneLoadTest, StoredListFallsBackToTheActiveSceneWhenMissingOrDamaged) {
  // Nothing is stored yet, so the list comes from the active scene.
  EXPECT_EQ(Lines(*SceneLoadManager::ScenesToLoad()), std::vector<std::string>{"Start 1.00 active"});

  SceneLoadManager::ResetForTests();
  // XML that breaks off inside a tag, so the read throws and the catch branch is taken.
  Engine::Prefs::SetString(SceneLoadManager::NextSceneKey, "<Root><Scenes Lgh=");
  EXPECT_EQ(Lines(*SceneLoadManager::ScenesToLoad()), std::vector<std::string>{"Start 1.00 active"});
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "could not be read"));
  EXPECT_EQ(Engine::Prefs::GetString(SceneLoadManager::NextSceneKey), "<Root><Scenes Lgh=");  // left as it was

  SceneLoadManager::SetScenesToLoad(nullptr);  // never stores an empty list
  EXPECT_EQ(Stored(), std::vector<std::string>{"Start 1.00 active"});
  // Forces the next read to come from the preference, which now holds the valid one-scene list in
  // place of the damaged text.
  SceneLoadManager::ResetForTests();
  EXPECT_EQ(Lines(*SceneLoadManager::ScenesToLoad()), std::vector<std::string>{"Start 1.00 active"});
}

TEST_F(SceneLoadTest, LoadingScreenWithNothingItCanLoadGoesToTheFallback) {
  fallback = "Game";
  // A list naming only the loading scene itself would load it for ever.
  SceneLoadManager::SetScenesToLoad(LoadSceneData::One("Loading"));
  Engine::Scenes::Load("Loading");
  // No fader here, so the bar and the short wait need a little over 5 s.
  Run(7);
  EXPECT_EQ(Active(), "Game");
}

TEST_F(SceneLoadTest, SecondManagerIsDestroyedAndValidationRaisesTheDelay) {
  SceneLoadManager& first = NewManager();
  auto other = Engine::SceneObject::Create("Other");
  other->AddComponent<SceneLoadManager>();
  // One frame passes before the reference is checked, so the destruction requested in Awake has
  // taken effect.
  Step();
  EXPECT_FALSE(other);
  EXPECT_EQ(SceneLoadManager::Instance(), &first);
  first.ExtraDelay = 0.05f;
  first.OnValidate();
  EXPECT_FLOAT_EQ(first.ExtraDelay, 0.2f);
}

TEST_F(SceneLoadTest, SceneListRoundTripsInBothSavedForms) {
  auto data = LoadSceneData::CreateLoadSceneData();
  // 0.25 and 0.75 are exact in binary floating point, so the cut to two decimals in Lines cannot
  // shift them.
  data->SetScenes({LoadSceneData::SceneData::Make("A", 0.25f, true), LoadSceneData::SceneData::Make("B", 0.75f, false)});
  EXPECT_TRUE(data->IsDirty());
  LoadSceneData fromXml, fromBinary;
  IO::SaveUtil::LoadFromXmlContent(fromXml, IO::SaveUtil::SaveToXmlContent(*data));
  IO::SaveUtil::LoadFromBinaryContent(IO::SaveUtil::SaveToBinaryContent(*data), fromBinary);
  EXPECT_EQ(Lines(fromXml), (std::vector<std::string>{"A 0.25 active", "B 0.75"}));
  EXPECT_EQ(Lines(fromBinary), Lines(fromXml));
  EXPECT_FALSE(fromXml.IsDirty());
  fromXml.Scenes()[0]->SetName("A");
  EXPECT_FALSE(fromXml.IsDirty());  // the same name changes nothing
  fromXml.Scenes()[0]->SetName("C");
  // The change was made on a scene record, yet the list reports it: IsDirty on the list takes its
  // records into account.
  EXPECT_TRUE(fromXml.IsDirty());
}

}  // namespace
}  // namespace Tarvo::Framework
