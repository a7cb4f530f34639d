#include "ui/pages/MainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Global.h"
#include "core/animation/FadeScreen.h"
#include "core/loading/SceneLoadManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/RecordingComponent.h"
#include "ui/testing/UiTestSupport.h"
#include "ui/tutorial/Tutorial.h"

namespace Tarvo::Framework::UI {
namespace {

using Testing::Journal;
using Testing::BackKeyMenuFixture;
using Testing::TestDialog;
using Testing::TestPage;

class TestMainMenu : public MainMenu {
 public:
  Journal* journal = nullptr;
  int exitSigns = 0;

 protected:
  void OnStartPage() override { journal->push_back("OnStartPage@" + Now()); }
  void FinishStartup() override { journal->push_back("FinishStartup@" + Now()); }
  void ShowExitSign() override { ++exitSigns; }

 private:
  static std::string Now() { return std::to_string(static_cast<int>(Engine::Time::time() * 10 + 0.5)); }
};

class MainMenuTest : public BackKeyMenuFixture {
 protected:
  TestMainMenu& NewMainMenu() {
    TestMainMenu& menu = NewMenu<TestMainMenu>();
    menu.journal = &journal;
    start = &NewPage<TestPage>("Start");
    menu.StartPage = start;
    return menu;
  }
  TestPage* start = nullptr;
};

TEST_F(MainMenuTest, StartUpCoversTheScreenThenShowsTheStartPageAndFadesIn) {
  FadeScreen& fader = FadeScreen::CreateCover(Engine::Color(0, 0, 0, 1));
  fader.FullyTransparent();
  TestMainMenu& menu = NewMainMenu();
  auto layout = Engine::SceneObject::Create("LayoutOnly", root_.Get());
  auto hooks = std::make_shared<Engine::Testing::HookLog>();
  layout->AddComponent<Engine::Testing::RecordingComponent>(hooks, "Layout").RecordOnly({"OnEnable", "OnDisable"});
  layout->SetActive(false);
  menu.LayoutBuildPages = {layout.Get()};
  Start();
  EXPECT_FLOAT_EQ(fader.Alpha(), 1.0f);
  Step(0.1);
  EXPECT_EQ(*hooks, (Engine::Testing::HookLog{"Layout.OnEnable", "Layout.OnDisable"})) << "on for the first frame only";
  for (int i = 0; i < 12; ++i) Step(0.1);
  EXPECT_EQ(menu.TopPage(), start);
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], "Start.Show(0)");
  EXPECT_EQ(journal[1].substr(0, 12), "OnStartPage@");
  EXPECT_EQ(journal[2].substr(0, 14), "FinishStartup@");
  const int onStart = std::stoi(journal[1].substr(12));
  const int finish = std::stoi(journal[2].substr(14));
  EXPECT_GE(onStart, 5) << "after 0.5 s";
  EXPECT_NEAR(finish - onStart, 2, 1) << "0.2 s later";
  EXPECT_TRUE(fader.IsFading());
}

TEST_F(MainMenuTest, LayoutPagesRunOneWholeFrameWithOrWithoutAFader) {
  for (const bool withFader : {true, false}) {
    TearDown();
    SetUp();
    if (withFader) FadeScreen::CreateCover(Engine::Color(0, 0, 0, 1));
    TestMainMenu& menu = NewMainMenu();
    auto layout = Engine::SceneObject::Create("LayoutOnly", root_.Get());
    auto hooks = std::make_shared<Engine::Testing::HookLog>();
    layout->AddComponent<Engine::Testing::RecordingComponent>(hooks, "Layout")
        .RecordOnly({"OnEnable", "Update", "LateUpdate", "OnDisable"});
    layout->SetActive(false);
    menu.LayoutBuildPages = {layout.Get()};
    Start();
    for (int i = 0; i < 3; ++i) Step(0.1);
    EXPECT_EQ(*hooks, (Engine::Testing::HookLog{"Layout.OnEnable", "Layout.Update", "Layout.LateUpdate",
                                                "Layout.OnDisable"}))
        << (withFader ? "with" : "without") << " a fader";
  }
}

TEST_F(MainMenuTest, BackKeyRules) {
  TestMainMenu& menu = NewMainMenu();
  TestPage& store = NewPage<TestPage>("Store");
  TestDialog& ask = NewPage<TestDialog>("Ask");
  ask.BackResult = GUI::DialogResult::Cancel;
  Start();
  for (int i = 0; i < 10; ++i) Step(0.1);
  ASSERT_EQ(menu.TopPage(), start);

  ask.ShowDialog(nullptr);
  Step();
  PressBack();
  EXPECT_EQ(menu.DialogStackCount(), 0) << "the key goes back from the dialog";

  Tutorial::IsShowing = true;
  menu.Show(&store);
  Step();
  PressBack();
  EXPECT_EQ(menu.TopPage(), &store) << "ignored while a tutorial shows";
  Tutorial::IsShowing = false;
  PressBack();
  EXPECT_EQ(menu.TopPage(), start);

  // The start page: a sign, then a second press within 2 s quits.
  PressBack();
  EXPECT_EQ(menu.exitSigns, 1);
  EXPECT_FALSE(menu.IsQuitting());
  for (int i = 0; i < 25; ++i) Step(0.1);
  PressBack();
  EXPECT_EQ(menu.exitSigns, 2) << "after 2 s a press counts as a first one again";
  Step(0.5);
  PressBack();
  EXPECT_TRUE(menu.IsQuitting());
  menu.QuitGame();  // a second quit changes nothing
  EXPECT_FALSE(Engine::Application::isQuitRequested());
  Engine::Time::SetTimeScale(0);  // the quit waits in real time
  for (int i = 0; i < 6; ++i) Step(0.1);
  EXPECT_TRUE(Engine::Application::isQuitRequested());
}

TEST_F(MainMenuTest, SingleEscapeQuitsAndAnotherSinglePageIgnoresTheKey) {
  TestMainMenu& menu = NewMainMenu();
  TestPage& other = NewPage<TestPage>("Other");
  menu.StartPage = &other;  // the page on the stack is not the start page
  menu.SetDoubleEscape(false);
  Start();
  menu.Show(start);
  Step();
  PressBack();
  EXPECT_FALSE(menu.IsQuitting());
  menu.StartPage = start;
  PressBack();
  EXPECT_TRUE(menu.IsQuitting()) << "without DoubleEscape the first press quits";
  EXPECT_EQ(menu.exitSigns, 0);
}

TEST_F(MainMenuTest, QuitGoesThroughTheSceneLoadManagerWhenThereIsOne) {
  TestMainMenu& menu = NewMainMenu();
  auto loaderObject = Engine::SceneObject::Create("Loader");
  auto& loader = loaderObject->AddComponent<SceneLoadManager>();
  Start();
  Step();
  menu.QuitGame();
  EXPECT_TRUE(loader.IsQuiting());
  EXPECT_TRUE(menu.IsQuitting());
}

}  // namespace
}  // namespace Tarvo::Framework::UI
