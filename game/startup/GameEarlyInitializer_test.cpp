/*
 * Loads scenes with the start-up hook registered and counts which templates it instantiates. The
 * cases are the splash scene, a scene that brings its own GlobalSettings, an empty scene, and a
 * load after the app began to quit.
 */
#include "game/startup/GameEarlyInitializer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/animation/FadeScreen.h"
#include "core/localization/Localization.h"
#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "game/startup/GlobalSettings.h"
#include "game/testing/GameTestSupport.h"
#include "game/words/GameDatabase.h"

namespace {

using Tarvo::Framework::Localization;

// Registers templates that count themselves in made and add the real component, so the tests can
// check both the count and the instances.
class StartUpTest : public GameTesting::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UseLanguages();
    // GlobalSettings::Awake is what selects Persian here, so this count tells whether and how
    // often it got that far.
    Localization::LanguageChanged().Add([this] { ++languageChanges; });
    Engine::Templates::Register("GlobalSettings", [this](Engine::SceneObject& root) {
      ++made["GlobalSettings"];
      root.AddComponent<GlobalSettings>();
    });
    Engine::Templates::Register("Database", [this](Engine::SceneObject& root) {
      ++made["Database"];
      root.AddComponent<GameDatabase>();
    });
    Engine::Templates::Register("FadeScreen", [this](Engine::SceneObject& root) {
      ++made["FadeScreen"];
      root.AddComponent<Tarvo::Framework::UI::FadeScreen>();
    });
    // Has to come before a test loads its scene, since the hook acts during the load.
    GameEarlyInitializer::Register();
  }

  std::map<std::string, int> made;
  int languageChanges = 0;
};

TEST_F(StartUpTest, TheSplashScreenCreatesNothing) {
  Engine::Scenes::Register("SplashScreen", [](Engine::Scene&) {});
  ASSERT_TRUE(Engine::Scenes::Load("SplashScreen"));
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(Tarvo::Framework::Global::Instance(), nullptr);
  EXPECT_EQ(GameDatabase::Instance(), nullptr);
  EXPECT_EQ(Tarvo::Framework::UI::FadeScreen::Instance(), nullptr);
  EXPECT_EQ(languageChanges, 0);
}

TEST_F(StartUpTest, AnyOtherSceneGetsTheMissingObjectsOnlyAndPersianOnce) {
  // The placed root has not registered yet when the hook runs; Missing finds it by searching the
  // scene.
  Engine::Scenes::Register("Main", [](Engine::Scene&) { Engine::SceneObject::Create("Placed")->AddComponent<GlobalSettings>(); });
  ASSERT_TRUE(Engine::Scenes::Load("Main"));
  // Comparing the whole map also proves that GlobalSettings was not instantiated: it would have
  // added a third entry.
  EXPECT_EQ(made, (std::map<std::string, int>{{"Database", 1}, {"FadeScreen", 1}}));
  ASSERT_NE(GlobalSettings::MyInstance(), nullptr);
  EXPECT_EQ(GlobalSettings::MyInstance()->gameObject().Name(), "Placed");
  EXPECT_NE(GameDatabase::Instance(), nullptr);
  EXPECT_NE(Tarvo::Framework::UI::FadeScreen::Instance(), nullptr);
  EXPECT_EQ(Localization::SelectedLanguage(), Localization::Language::Persian);
  EXPECT_EQ(languageChanges, 1);
}

TEST_F(StartUpTest, AnEmptySceneGetsAllThree) {
  Engine::Scenes::Register("Main", [](Engine::Scene&) {});
  ASSERT_TRUE(Engine::Scenes::Load("Main"));
  EXPECT_EQ(made, (std::map<std::string, int>{{"GlobalSettings", 1}, {"Database", 1}, {"FadeScreen", 1}}));
  EXPECT_NE(GlobalSettings::MyInstance(), nullptr);
  EXPECT_EQ(languageChanges, 1);
}

TEST_F(StartUpTest, OnceTheAppIsClosingTheHookCreatesNothing) {
  // Raises the event that the handler added by Register listens to, which sets the closing flag
  // before the load.
  Engine::Application::quitting().Raise();
  EXPECT_TRUE(GameEarlyInitializer::AppIsClosing());
  Engine::Scenes::Register("Main", [](Engine::Scene&) {});
  ASSERT_TRUE(Engine::Scenes::Load("Main"));
  EXPECT_TRUE(made.empty());
}

}  // namespace
