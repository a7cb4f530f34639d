// The scene hosts of the control tree: the pause menu, the splash image, the
// software cursor and the audio test screen.
#include "gui/PauseMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Global.h"
#include "core/audio/AudioController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Texture.h"
#include "gui/GUICursor.h"
#include "gui/SplashImage.h"
#include "gui/TestAudioController.h"
#include "gui/testing/ControlsTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

namespace G = Engine::GUI;

class PlainFrame : public MenuFrame {
 protected:
  std::shared_ptr<GUI::Frame> CreateUI(const std::string& name) override { return std::make_shared<GUI::Frame>(name); }
};

class HostTest : public Testing::FrameFixture {
 protected:
  void TearDown() override {
    Global::IsGamePaused = false;
    Global::CutSceneEnable = false;
    Engine::AudioListener::SetPause(false);
    Engine::Time::SetTimeScale(1);
    Engine::Input::Reset();
    Engine::Cursor::Reset();
    FrameFixture::TearDown();
  }
  // A pause menu with the views MainFrame and Options and the dialog Quit, and a cursor.
  PauseMenu& NewPauseMenu() {
    Engine::SceneObject& root = *Engine::SceneObject::Create("pause");
    root.SetActive(false);
    auto& menu = root.AddComponent<PauseMenu>();
    for (const char* n : {"MainFrame", "Options", "Quit"}) Engine::SceneObject::Create(n, &root)->AddComponent<PlainFrame>();
    cursorObject = Engine::SceneObject::Create("cursor").Get();
    menu.Cursor = Engine::Ref<Engine::SceneObject>(cursorObject);
    root.SetActive(true);
    Step();
    return menu;
  }
  void Escape() {
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Step();
    Engine::Input::EndFrame();
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    Step();
    Engine::Input::EndFrame();
  }
  std::string Top(PauseMenu& m) {
    Menu& menu = *m.Menu();
    std::string s = menu.TopFrame() != nullptr ? menu.TopFrame()->Name() : "-";
    return s + "/" + (menu.TopDialog() != nullptr ? menu.TopDialog()->Name() : "-");
  }
  Engine::SceneObject* cursorObject = nullptr;
};

TEST_F(HostTest, EscapeShowsThePauseMenuAndBackClosesItFrameByFrame) {
  PauseMenu& pause = NewPauseMenu();
  Engine::Time::SetTimeScale(0.5f);
  EXPECT_FALSE(cursorObject->ActiveSelf()) << "the cursor shows only with the menu";
  Escape();
  EXPECT_TRUE(pause.IsVisible());
  EXPECT_TRUE(Global::IsGamePaused);
  EXPECT_TRUE(Engine::AudioListener::pause());
  EXPECT_EQ(Engine::Time::timeScale(), 0.5f) << "PauseTime off keeps the time scale";
  EXPECT_TRUE(cursorObject->ActiveSelf());
  EXPECT_EQ(Top(pause), "MainFrame/-");
  pause.Menu()->ShowFrame("Options");
  Step();
  Escape();
  EXPECT_EQ(Top(pause), "MainFrame/-") << "back one frame";
  pause.Menu()->ShowDialog("Quit");
  Step();
  Escape();
  EXPECT_EQ(Top(pause), "MainFrame/Quit") << "nothing closes while a dialog is open";
  pause.Menu()->FindFrame("Quit")->SetDialogResult(DialogResult::Cancel);
  Step();
  Escape();
  EXPECT_FALSE(pause.IsVisible()) << "back on the last view hides the menu";
  EXPECT_FALSE(Global::IsGamePaused);
  EXPECT_FALSE(Engine::AudioListener::pause());
  EXPECT_FALSE(cursorObject->ActiveSelf());
}

TEST_F(HostTest, PauseTimeTheApplicationsPauseAndFocusAndACutScene) {
  PauseMenu& pause = NewPauseMenu();
  pause.PauseTime = true;
  Engine::Time::SetTimeScale(0.75f);
  Engine::Application::NotifyPause(true);
  EXPECT_TRUE(pause.IsVisible()) << "the application's pause shows it";
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  Engine::Application::NotifyPause(false);
  pause.Hide();
  EXPECT_EQ(Engine::Time::timeScale(), 0.75f) << "given back";

  Engine::Application::NotifyFocus(false);
  EXPECT_FALSE(pause.IsVisible()) << "a lost focus shows it only when asked";
  Engine::Application::NotifyFocus(true);
  pause.PauseOnApplicationLostFocus = true;
  Engine::Application::NotifyFocus(false);
  EXPECT_TRUE(pause.IsVisible());
  Global::IsGamePaused = false;  // as the platform may do meanwhile
  Engine::Time::SetTimeScale(1);
  Engine::Application::NotifyFocus(true);
  EXPECT_TRUE(Global::IsGamePaused) << "a regained focus applies the pause again";
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);

  Step();
  pause.Menu()->ShowFrame("Options");
  Step();
  Global::CutSceneEnable = true;
  Step();
  EXPECT_EQ(Top(pause), "MainFrame/-") << "a cut scene steps the shown menu back each frame";
  Step();
  Step();
  EXPECT_FALSE(pause.IsVisible());
}

TEST_F(HostTest, APauseMenuDestroyedWhileShownGivesBackWhatItTook) {
  PauseMenu& pause = NewPauseMenu();
  pause.PauseTime = true;
  Engine::Time::SetTimeScale(0.5f);
  pause.Show();
  Engine::Destroy(pause.gameObject());
  Step();
  EXPECT_FALSE(Global::IsGamePaused);
  EXPECT_FALSE(Engine::AudioListener::pause());
  EXPECT_EQ(Engine::Time::timeScale(), 0.5f);
}

// ---- splash image ----

TEST_F(HostTest, SplashColumnsAndItsZoom) {
  const struct {
    float percent;
    float left, middle, right;
  } rows[] = {{0.6f, 20, 60, 20}, {1.5f, 0, 100, 0}, {-1, 50, 0, 50}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.percent);
    Engine::SceneObject& o = *Engine::SceneObject::Create("splash");
    o.SetActive(false);
    auto& splash = o.AddComponent<SplashImage>();
    splash.WidthPercent = r.percent;
    splash.ImageResourcePath = "no such texture";
    o.SetActive(true);
    Step();
    auto& cols = splash.Frame().Grid().ColumnDefinitions();
    EXPECT_FLOAT_EQ(cols[0]->Width().Value(), r.left);
    EXPECT_FLOAT_EQ(cols[1]->Width().Value(), r.middle);
    EXPECT_FLOAT_EQ(cols[2]->Width().Value(), r.right);
    EXPECT_EQ(splash.ImageControl().Texture(), nullptr) << "a path naming nothing: an empty frame";
    EXPECT_FALSE(splash.ScaleTween().IsEnabled());
    Engine::Destroy(o);
    Step();
  }

  Engine::SceneObject& o = *Engine::SceneObject::Create("zoom");
  o.SetActive(false);
  auto& splash = o.AddComponent<SplashImage>();
  splash.Image = std::make_shared<Engine::UI::Texture2D>(8, 8);
  splash.EndScale = 1.0000001f;
  o.SetActive(true);
  Step();
  EXPECT_FALSE(splash.ScaleTween().IsEnabled()) << "approximately 1: no zoom";
  splash.EndScale = 1.2f;
  splash.LoadTexture();
  EXPECT_FLOAT_EQ(splash.ScaleTween().Duration(), 4.2f);
  EXPECT_EQ(splash.ScaleTween().From, 1.0f);
  EXPECT_EQ(splash.ScaleTween().To, 1.2f);
  Step();
  ASSERT_NE(gui.calls().size(), 0u);
  EXPECT_NE(gui.calls().back().matrix, Engine::Matrix4x4::identity) << "zooming";
  StepFrames(30, 0.15);
  EXPECT_EQ(gui.calls().back().matrix, Engine::Matrix4x4::identity) << "reset after the zoom";
  EXPECT_FALSE(splash.ScaleTween().IsEnabled());
}

// ---- cursor ----

TEST_F(HostTest, TheCursorFollowsTheMouseAndHidesTheSystemOne) {
  Engine::UI::Screen::SetSize(400, 300);
  auto& cursor = Engine::SceneObject::Create("cursor")->AddComponent<GUICursor>();
  EXPECT_FALSE(cursor.gameObject().ActiveSelf()) << "off until a pause menu shows it";
  EXPECT_FALSE(Engine::Cursor::visible());
  cursor.gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(gui.calls().empty()) << "no texture, nothing drawn";
  cursor.SetCursorTexture(std::make_shared<Engine::UI::Texture2D>(16, 24));
  Engine::Input::SetMousePosition({100, 50});
  Step();
  ASSERT_EQ(gui.calls().size(), 1u);
  EXPECT_EQ(gui.calls()[0].rect, Engine::Rect(132, 282, 16, 24));
  EXPECT_EQ(gui.calls()[0].depth, 12);
}

// ---- audio test screen ----

TEST_F(HostTest, TheAudioTestScreenHasAButtonPerTrigger) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("audio");
  o.SetActive(false);
  auto& controller = o.AddComponent<Audio::AudioController>();
  controller.Triggers = {"calm", "", "battle"};
  auto& screen = o.AddComponent<Audio::TestAudioController>();
  o.SetActive(true);
  Step();
  ASSERT_EQ(screen.Buttons().size(), 2u);
  EXPECT_EQ(screen.Buttons()[1]->Text(), "battle");
  EXPECT_EQ(screen.Buttons()[1]->Tag(), "battle");
  controller["battle"]->Set();
  Step();
  EXPECT_TRUE(screen.Buttons()[0]->IsEnabled());
  EXPECT_FALSE(screen.Buttons()[1]->IsEnabled()) << "off while its trigger is on";
  EXPECT_EQ(screen.DspLabel().Text().rfind("Dsp: ", 0), 0u);
  EXPECT_NE(screen.DspLabel().Text().find('.'), std::string::npos);
  EXPECT_EQ(screen.CurrentDetails().Text(), "") << "no state";
  Audio::AudioState state;
  state.Name = "calm";
  EXPECT_EQ(Audio::TestAudioController::Details(&state),
            "calm: 0.000\nStart: 0.000\n End: 0.000\nStartDsp: 0.000\n EndDsp: 0.000\nisplay: False");

  Engine::SceneObject& bare = *Engine::SceneObject::Create("bare");
  auto& alone = bare.AddComponent<Audio::TestAudioController>();
  Step();
  EXPECT_TRUE(alone.Buttons().empty()) << "no controller: the frame without buttons";
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
