#include "game/pages/GameMainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "game/pages/Texts.h"
#include "game/startup/GameSaver.h"
#include "game/testing/GamePagesTestSupport.h"

namespace {

using Tarvo::Framework::GUI::DialogResult;

class GameMainMenuTest : public GameTesting::GamePagesFixture {
 protected:
  void TearDown() override {
    Engine::Input::Reset();
    GamePagesFixture::TearDown();
  }
  void PressBack() {
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Step();
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    Engine::Input::EndFrame();
  }
  static std::uint32_t CloudCopies() { return ::SaveGame::My()->ServerVersion(); }
};

TEST_F(GameMainMenuTest, AtCreationItIsTheInstanceHidesTheExitSignAndStartsTheAutosave) {
  Build();
  EXPECT_EQ(GameMainMenu::Instance(), mainMenu);
  EXPECT_FALSE(mainMenu->ExitSign->ActiveSelf());
  auto saver = Engine::SceneObject::Create("Saver");
  GameSaver& autosave = saver->AddComponent<GameSaver>();
  EXPECT_TRUE(autosave.IsRunning()) << "asked for before the autosave existed";
}

TEST_F(GameMainMenuTest, TheFirstBackShowsTheExitSignAndSavesWithACloudCopyAtMostEvery4s) {
  Build();
  Run(0.5);
  const std::string before = Stored();
  const std::uint32_t copies = CloudCopies();
  PressBack();
  EXPECT_TRUE(mainMenu->ExitSign->ActiveSelf());
  EXPECT_NE(Stored(), before) << "saved";
  EXPECT_EQ(CloudCopies(), copies + 1) << "with a cloud copy";
  EXPECT_FALSE(Engine::Application::isQuitRequested());

  Run(2.5);  // past the double-press window
  PressBack();
  EXPECT_EQ(CloudCopies(), copies + 1) << "no cloud copy within 4 s";
  Run(4.1);
  PressBack();
  EXPECT_EQ(CloudCopies(), copies + 2) << "4 s after the last exit sign";
  EXPECT_FALSE(Engine::Application::isQuitRequested());

  Run(1.0);
  PressBack();  // a second press within 2 s
  Run(1.0);
  EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST_F(GameMainMenuTest, TheLowGemPromptHasNoPriceNoThirdButtonAndYesOpensTheStore) {
  for (DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    Build();
    Run(0.5);
    mainMenu->ShowStore(true);
    Run(0.3);
    ASSERT_EQ(TopDialog(), ask);
    EXPECT_FALSE(ask->Price->ActiveSelf());
    EXPECT_FALSE(ask->SaveAndQuit->ActiveSelf());
    EXPECT_EQ(askTitle->text(), Texts::TITLE_LowGem());
    EXPECT_EQ(askMessage->text(), Texts::MSG_AYWToStore());
    ask->Close(answer);
    Run(0.3);
    EXPECT_EQ(TopDialog(), nullptr);
    EXPECT_EQ(Top(), answer == DialogResult::Yes ? static_cast<Tarvo::Framework::UI::MenuPage*>(store) : start);
    Kill();
  }
}

TEST_F(GameMainMenuTest, WithoutAskTheStoreOpensDirectly) {
  Build();
  Run(0.5);
  mainMenu->ShowStore(false);
  Run(0.3);
  EXPECT_EQ(Top(), store);
}

}  // namespace
