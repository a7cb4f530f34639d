#include "core/Global.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppInfo.h"
#include "core/localization/Localization.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/testing/ScriptedRandom.h"
#include "io/SaveUtil.h"

// The gameplay kit's controller is not linked here: a bare component stands in.
namespace Tarvo::Framework {
class Controller : public Engine::Component {};
}  // namespace Tarvo::Framework

namespace Tarvo::Framework {
namespace {

using Audio::SoundCategory;
using Engine::LogLevel;

// A root shaped like a game's: its own settings defaults, the stored settings
// loaded at creation and Persian asked for.
class GameRoot : public Global {
 public:
  class MySettings : public Tarvo::Framework::Settings {
   public:
    void SetDefaultAudioSettings() override {
      Settings::SetDefaultAudioSettings();
      SetSmoothVolume(true);
    }
  };
  static inline int created = 0;
  static inline int loaded = 0;
  static inline bool returnNone = false;

  std::unique_ptr<Tarvo::Framework::Settings> CreateSettings() override {
    ++created;
    if (returnNone) return nullptr;
    return std::make_unique<MySettings>();
  }
  void LoadSettings() override {
    ++loaded;
    Global::LoadSettings();
  }

 protected:
  void Awake() override {
    Global::Awake();
    if (Instance() != this) return;
    LoadSettingsFromPlayerPrefs();
    Localization::SetSelectedLanguage(Localization::Language::Persian);
  }
};

class GlobalTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    GameRoot::created = GameRoot::loaded = 0;
    GameRoot::returnNone = false;
  }
  template <class T = Global>
  static T& AddRoot(Engine::SceneObject* parent = nullptr) {
    return Engine::SceneObject::Create("Root", parent)->AddComponent<T>();
  }
  static void StoreSettings(const std::string& xml) { Engine::Prefs::SetString("KEY_SETTINGS", xml); }
  static std::string SettingsXml(float masterVolume) {
    Settings s;
    s.SetDefault();
    s.SetMasterVolume(masterVolume);
    return IO::SaveUtil::SaveToXmlContent(s);
  }
};

// --- single instance ---------------------------------------------------------------------

TEST_F(GlobalTest, FirstRootWinsDuplicateAtTheRootGoesOneUnderAParentStaysInert) {
  Global::IsGamePaused = true;
  Global::CutSceneEnable = true;
  Engine::Time::SetTimeScale(0.0f);
  Global& first = AddRoot();
  EXPECT_EQ(Global::Instance(), &first);
  EXPECT_FALSE(Global::IsGamePaused);
  EXPECT_FALSE(Global::CutSceneEnable);
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(first.HasSettings());

  Engine::Ref<Engine::SceneObject> duplicate = Engine::SceneObject::Create("Duplicate");
  duplicate->AddComponent<Global>();
  Engine::Ref<Engine::SceneObject> parent = Engine::SceneObject::Create("Parent");
  Global& inert = AddRoot(parent.Get());
  Step();
  EXPECT_FALSE(duplicate) << "a duplicate at the scene root destroys its object";
  EXPECT_TRUE(inert.gameObject().IsAlive());
  EXPECT_FALSE(inert.HasSettings()) << "an inert duplicate creates nothing";
  EXPECT_EQ(Global::Instance(), &first);

  Engine::Destroy(first.gameObject());
  Step();
  EXPECT_EQ(Global::Instance(), nullptr) << "a destroyed root counts as absent";
  Global& next = AddRoot();
  EXPECT_EQ(Global::Instance(), &next);
}

TEST_F(GlobalTest, SettingsReadBeforeCreationAreMadeOnceThroughTheVirtualSteps) {
  auto object = Engine::SceneObject::Create("Inactive");
  object->SetActive(false);
  GameRoot& root = object->AddComponent<GameRoot>();
  Settings& settings = root.Settings();
  EXPECT_NE(dynamic_cast<GameRoot::MySettings*>(&settings), nullptr);
  EXPECT_TRUE(settings.SmoothVolume()) << "the subclass's defaults apply";
  EXPECT_EQ(&root.Settings(), &settings);
  object->SetActive(true);  // creation hook: settings already there
  EXPECT_EQ(&root.Settings(), &settings);
  EXPECT_EQ(GameRoot::created, 1);
  EXPECT_EQ(GameRoot::loaded, 1);
}

TEST_F(GlobalTest, NoSettingsFromCreateSettingsIsAnErrorWithTheFixedMessage) {
  GameRoot::returnNone = true;
  GameRoot& root = AddRoot<GameRoot>();
  EXPECT_EQ(Global::Instance(), &root) << "Instance is set before the settings are made";
  EXPECT_TRUE(logs.Contains(LogLevel::Error,
                            "Invalid Settings. you have to return valid setting by CreateSettings() method"));
  EXPECT_THROW(root.Settings(), Engine::InvalidOperationException);
}

// --- stored settings ---------------------------------------------------------------------------

TEST_F(GlobalTest, GameRootLoadsKeySettingsAndSelectsPersianAtStart) {
  StoreSettings(SettingsXml(0.5f));
  auto store = std::make_shared<Localization>();
  for (auto language : {Localization::Language::English, Localization::Language::Persian}) {
    auto data = std::make_shared<Localization::LanguageData>();
    data->Language = language;
    store->Languages.push_back(data);
  }
  Engine::Prefs::SetInt("SAVEDLNG", 0);
  Localization::Register(store);
  GameRoot& root = AddRoot<GameRoot>();
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 0.5f);
  EXPECT_FALSE(root.Settings().IsDirty());
  EXPECT_EQ(Localization::SelectedLanguage(), Localization::Language::Persian);
  EXPECT_EQ(Engine::Prefs::GetInt("SAVEDLNG"), 1);
}

TEST_F(GlobalTest, MissingEntryKeepsDefaultsAndPasswordLooksOnlyInTheEncryptedStore) {
  Global& root = AddRoot();
  root.LoadSettingsFromPlayerPrefs();
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 1.0f);

  StoreSettings(SettingsXml(0.25f));
  root.LoadSettingsFromPlayerPrefs("secret");
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 1.0f) << "a plain entry is not looked at with a password";

  root.Settings().SetMasterVolume(0.75f);
  root.SaveSettingsToPlayerPrefs("secret");
  root.Settings().SetMasterVolume(1.0f);
  root.LoadSettingsFromPlayerPrefs("secret");
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 0.75f);
  root.LoadSettingsFromPlayerPrefs();
  EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), 0.25f) << "the plain entry is apart from the encrypted one";
}

TEST_F(GlobalTest, DamagedEntryLoadsWhatReadsKeepsDefaultsForTheRestAndStaysStored) {
  const std::string full = SettingsXml(0.5f);
  const std::size_t keys = full.find("<Ks");
  struct Case {
    const char* what;
    std::string entry;
    float masterVolume;  // 0.5 when the damage comes after it
  };
  const Case cases[] = {
      {"cut inside the key maps", full.substr(0, keys + 200), 0.5f},
      {"cut in half", full.substr(0, full.size() / 2), 0.5f},
      {"not XML", "not xml at all", 1.0f},
      {"no root element", "<?xml version=\"1.0\"?><Other/>", 1.0f},
      {"a count that does not read", "<?xml version=\"1.0\"?><Root><MSV V=\"0.5\"/><Ks Lgh=\"-3\"/></Root>", 0.5f},
  };
  for (const Case& c : cases) {
    Engine::ResetCoreForTests();
    ResetCoreServicesForTests();
    logs.Clear();
    StoreSettings(c.entry);
    GameRoot& root = AddRoot<GameRoot>();
    EXPECT_EQ(logs.Count(LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Settings in the preference entry 'KEY_SETTINGS' could not be read"));
    EXPECT_FLOAT_EQ(root.Settings().MasterVolume(), c.masterVolume) << c.what;
    EXPECT_TRUE(root.Settings().SmoothVolume()) << c.what << ": the rest keeps its defaults";
    ASSERT_EQ(root.Settings().KeyCount(), 10) << c.what;
    EXPECT_EQ(root.Settings().GetKey("Crouch").PrimaryKey(), KeyCodes::C) << c.what;
    EXPECT_FALSE(root.Settings().IsDirty()) << c.what << ": nothing asks to be saved over it";
    EXPECT_EQ(Engine::Prefs::GetString("KEY_SETTINGS"), c.entry) << c.what;
  }
}

TEST_F(GlobalTest, FileFormSavesAndLoadsAndADamagedFileIsLoggedAndKept) {
  Engine::Testing::TempFolder folder;
  Engine::Application::SetPersistentDataPath(folder.Path());
  Global& root = AddRoot();
  EXPECT_EQ(root.SettingsFile(), folder / "Settings.xml");
  root.LoadSettingsFromFile();  // no file: nothing
  root.Settings().SetMusicVolume(0.5f);
  root.SaveSettingsToFile();
  root.Settings().SetMusicVolume(1.0f);
  root.LoadSettingsFromFile();
  EXPECT_FLOAT_EQ(root.Settings().MusicVolume(), 0.5f);

  ASSERT_TRUE(Engine::Files::ReplaceAtomically(root.SettingsFile(), std::string_view("<Root><MV V=")));
  root.Settings().SetMusicVolume(0.25f);
  root.LoadSettingsFromFile();
  EXPECT_FLOAT_EQ(root.Settings().MusicVolume(), 0.25f);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Settings in the file"));

  root.SaveSettingsToFile("pw");
  root.Settings().SetMusicVolume(1.0f);
  root.LoadSettingsFromFile("pw");
  EXPECT_FLOAT_EQ(root.Settings().MusicVolume(), 0.25f) << "encrypted form";
  logs.Clear();
  root.Settings().SetMusicVolume(0.75f);
  root.LoadSettingsFromFile("wrong");
  // A wrong key is refused by the padding check, or (about one time in a hundred)
  // passes it and yields text that does not read: an error either way.
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "Settings in the file"));
  EXPECT_FLOAT_EQ(root.Settings().MusicVolume(), 0.75f) << "nothing loaded";
}

// --- one-shot sounds --------------------------------------------------------------------------------

class SoundTest : public GlobalTest {
 protected:
  void SetUp() override {
    GlobalTest::SetUp();
    source = &Engine::SceneObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
  }
  Engine::AudioSource* source = nullptr;
  std::shared_ptr<Engine::AudioClip> a = std::make_shared<Engine::AudioClip>("A", 1.0f);
  std::shared_ptr<Engine::AudioClip> b = std::make_shared<Engine::AudioClip>("B", 1.0f);
  std::shared_ptr<Engine::AudioClip> c = std::make_shared<Engine::AudioClip>("C", 1.0f);
  Engine::HeadlessAudio audio;
};

TEST_F(SoundTest, OneShotPlaysAtTheCategoryVolumeAndNothingAtZero) {
  Global& root = AddRoot();
  root.Settings().SetFxVolume(0.5f);
  root.PlayOneShot(source, a, SoundCategory::FX);
  root.PlayOneShot(source, b, SoundCategory::FX, 0.5f);
  root.PlayOneShot(source, a, SoundCategory::FX, 0.0f);
  root.PlayOneShot(nullptr, a, SoundCategory::FX);
  root.PlayOneShot(source, nullptr, SoundCategory::FX);
  root.Settings().SetMute(true);
  root.PlayOneShot(source, a, SoundCategory::Music);
  EXPECT_EQ(audio.Lines(), (std::vector<std::string>{"PlayOneShot Speaker A 0.5", "PlayOneShot Speaker B 0.25"}));
}

TEST_F(SoundTest, RandomOneShotDrawsOnlyAmongSeveralClips) {
  Global& root = AddRoot();
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Ints({2});
  root.PlayOneShotRandom(source, {}, SoundCategory::FX);
  root.PlayOneShotRandom(source, {a}, SoundCategory::FX);
  EXPECT_FALSE(random->Exhausted()) << "one clip draws nothing";
  root.PlayOneShotRandom(source, {a, b, c}, SoundCategory::FX, 0.5f);
  EXPECT_TRUE(random->Exhausted());
  EXPECT_EQ(audio.Lines(), (std::vector<std::string>{"PlayOneShot Speaker A 1", "PlayOneShot Speaker C 0.5"}));
}

// --- controller registry ------------------------------------------------------------------------------

class Manager : public IControllerManager {
 public:
  Manager(std::string name, std::vector<std::string>& calls, bool removes) : name_(std::move(name)), calls_(calls), removes_(removes) {}
  void Register(Controller&) override { calls_.push_back(name_ + "+"); }
  bool UnRegister(Controller&) override {
    calls_.push_back(name_ + "-");
    return removes_;
  }

 private:
  std::string name_;
  std::vector<std::string>& calls_;
  bool removes_;
};

TEST_F(GlobalTest, ControllerRegistryTellsEveryManagerInOrder) {
  std::vector<std::string> calls;
  Manager a("a", calls, true);
  Manager b("b", calls, false);
  Controller& controller = Engine::SceneObject::Create("Controller")->AddComponent<Controller>();

  EXPECT_FALSE(Global::UnRegister(&a)) << "no list yet";
  Global::Register(Engine::Ref<Controller>(&controller));  // no manager: ignored
  EXPECT_FALSE(Global::UnRegister(Engine::Ref<Controller>(&controller)));
  Global::Register(static_cast<IControllerManager*>(nullptr));
  Global::Register(&b);
  Global::Register(&a);
  Global::Register(&b);
  Global::Register(Engine::Ref<Controller>(&controller));
  EXPECT_TRUE(Global::UnRegister(Engine::Ref<Controller>(&controller))) << "a removed it, b did not";
  EXPECT_EQ(calls, (std::vector<std::string>{"b+", "a+", "b-", "a-"})) << "one entry per manager, all asked";

  calls.clear();
  EXPECT_TRUE(Global::UnRegister(&a));
  EXPECT_FALSE(Global::UnRegister(&a));
  EXPECT_FALSE(Global::UnRegister(Engine::Ref<Controller>(&controller)));
  Engine::Ref<Controller> gone(&controller);
  Engine::Destroy(controller.gameObject());
  Step();
  Global::Register(gone);
  EXPECT_EQ(calls, (std::vector<std::string>{"b-"}));
}

class ManagerComponent : public Engine::Component, public Manager {
 public:
  ManagerComponent() : Manager("component", calls, true) {}
  static inline std::vector<std::string> calls;
};

TEST_F(GlobalTest, AManagerComponentDestroyedWithoutUnregisteringIsToldNothingMore) {
  std::vector<std::string> calls;
  Manager kept("kept", calls, false);
  ManagerComponent::calls.clear();
  auto& gone = Engine::SceneObject::Create("Manager")->AddComponent<ManagerComponent>();
  Controller& controller = Engine::SceneObject::Create("Controller")->AddComponent<Controller>();
  Global::Register(&gone);
  Global::Register(&kept);
  Global::Register(Engine::Ref<Controller>(&controller));
  Engine::Destroy(gone);
  Step();
  Global::Register(Engine::Ref<Controller>(&controller));
  EXPECT_FALSE(Global::UnRegister(Engine::Ref<Controller>(&controller)));
  EXPECT_EQ(ManagerComponent::calls, (std::vector<std::string>{"component+"}));
  EXPECT_EQ(calls, (std::vector<std::string>{"kept+", "kept+", "kept-"}));
  EXPECT_TRUE(Global::UnRegister(&kept));
}

TEST_F(GlobalTest, AppInfoIsASingleInstance) {
  auto& info = Engine::SceneObject::Create("Info")->AddComponent<AppInfo>();
  info.ApplicationIdentifier = "com.example.game";
  Engine::Ref<Engine::SceneObject> duplicate = Engine::SceneObject::Create("Duplicate");
  duplicate->AddComponent<AppInfo>();
  auto parent = Engine::SceneObject::Create("Parent");
  auto& inert = Engine::SceneObject::Create("Child", parent.Get())->AddComponent<AppInfo>();
  Step();
  EXPECT_EQ(AppInfo::Instance(), &info);
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(inert.gameObject().IsAlive());
  Engine::Destroy(info.gameObject());
  Step();
  EXPECT_EQ(AppInfo::Instance(), nullptr);
}

TEST_F(GlobalTest, QuitHookSetsAppIsClosing) {
  AddRoot();
  EXPECT_FALSE(Global::AppIsClosing());
  Engine::Shutdown();
  EXPECT_TRUE(Global::AppIsClosing());
}

}  // namespace
}  // namespace Tarvo::Framework
