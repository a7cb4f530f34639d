#include "engine/backend/sdl/SdlGuiBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/testing/UiTestSupport.h"
#include "engine/testing/GoldenImage.h"
#include "engine/testing/XvfbServer.h"

namespace Engine {
namespace {

using GUI::GUIContent;
namespace G = Engine::GUI;

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/engine/backend/sdl/testdata") + "/" + name;
}


class GuiDrawer : public Component {
 public:
  std::function<void()> draw;

 private:
  void OnGUI() override {
    if (draw) draw();
  }
};

// The recorded window of the GUI tests, drawn for real.
struct Panel {
  std::string name = "Ali";
  std::string notes = "two\nlines";
  std::string secret = "pw";
  float volume = 0.5f;
  bool music = true;
  int grid = 1, tab = 0, clicks = 0;
  Vector2 scroll;
  Rect window{20, 20, 300, 400};

  void Draw() {
    window = G::GUI::Window(7, window, [this](int) {
      G::GUI::Box({10, 30, 280, 20}, "box");
      G::GUI::Label({10, 50, 280, 20}, "label");
      if (G::GUI::Button({10, 70, 100, 24}, "button")) ++clicks;
      G::GUI::RepeatButton({120, 70, 100, 24}, "repeat");
      music = G::GUI::Toggle({10, 98, 100, 20}, music, "music");
      G::GUI::TextField({10, 122, 200, 22}, name, 8);
      G::GUI::TextArea({10, 146, 200, 44}, notes);
      G::GUI::PasswordField({10, 192, 200, 22}, secret, U'*');
      volume = G::GUI::HorizontalSlider({10, 218, 200, 16}, volume, 0, 1);
      const GUIContent cells[] = {"a", "b", "c", "d"};
      grid = G::GUI::SelectionGrid({10, 238, 200, 44}, grid, cells, 2);
      tab = G::GUI::Toolbar({10, 286, 200, 22}, tab, std::span(cells, 3));
      scroll = G::GUI::BeginScrollView({10, 312, 200, 60}, scroll, {0, 0, 180, 200});
      G::GUI::Label({0, 0, 150, 20}, "inside");
      G::GUI::EndScrollView();
      G::GUI::DragWindow({0, 0, 300, 20});
    }, "settings");
    G::GUI::RotateAroundPivot(30, {420, 200});
    G::GUI::Button({370, 185, 100, 30}, "turned");
  }
};

class SdlGuiBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UI::Testing::ResetAll();
    SetGuiPassDriver(&passes);
    G::GUI::ResetForTests();
    SdlOptions options;
    options.offscreen = true;
    options.width = 520;
    options.height = 440;
    options.audio = false;
    backend = SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    ASSERT_NE(backend->gui(), nullptr);
    SetBackend(backend.get());
    drawer = &SceneObject::Create("gui")->AddComponent<GuiDrawer>();
  }
  void TearDown() override {
    SetBackend(nullptr);
    backend.reset();
    G::GUI::ResetForTests();
    UI::Testing::ResetAll();
  }
  void OneFrame() {
    backend->PollEvents();
    Frame();
  }
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
  }
  Color32 PixelAt(const Image& image, int x, int yDown) const {
    const std::size_t i = (static_cast<std::size_t>(yDown) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return Color32(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]);
  }

  G::GuiPasses passes;
  std::unique_ptr<SdlBackend> backend;
  GuiDrawer* drawer = nullptr;
};

TEST_F(SdlGuiBackendTest, DrawsTheWindowWithEveryControlInTheWindow) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  OneFrame();
  OneFrame();
  const std::string shot = (std::filesystem::temp_directory_path() / "wg_gui_window.png").string();
  ASSERT_TRUE(backend->SaveScreenshot(shot));
  auto image = backend->ReadPixels();
  ASSERT_TRUE(image.has_value());
  // The built-in look: the button's face is (0.30, 0.30, 0.33); its middle has text.
  EXPECT_EQ(PixelAt(*image, 35, 93), Color32(76, 76, 84, 255)) << "button face, left of its text";
  EXPECT_EQ(PixelAt(*image, 5, 5), Color32(0, 0, 0, 255)) << "outside the window: the background";
  int light = 0;
  for (int x = 30; x < 90; ++x)
    for (int y = 70; y < 90; ++y)
      if (PixelAt(*image, x, y).r > 180) ++light;
  EXPECT_GT(light, 10) << "the label's letters";
  EXPECT_GT(backend->gui()->quadCount(), 20u);

  // The whole picture, as looked at (WG_UPDATE_GOLDEN=1 writes it anew).
  // Glyph edges may move by a shade between font builds; shapes and colours may not.
  EXPECT_TRUE(Engine::Testing::MatchesGolden(shot, TestData("gui_window.png")));
}

TEST_F(SdlGuiBackendTest, WindowEventsReachTheControlUnderThePointer) {
  Panel panel;
  drawer->draw = [&] { panel.Draw(); };
  OneFrame();
  Mouse(SDL_MOUSEBUTTONDOWN, 60, 102);  // the button (window at 20,20; button at 10,70)
  Mouse(SDL_MOUSEBUTTONUP, 60, 102);
  OneFrame();
  EXPECT_EQ(panel.clicks, 1);
  Mouse(SDL_MOUSEBUTTONDOWN, 200, 25);  // the title bar, dragged
  Mouse(SDL_MOUSEMOTION, 230, 45);
  Mouse(SDL_MOUSEBUTTONUP, 230, 45);
  OneFrame();
  EXPECT_EQ(panel.window.position(), Vector2(50, 40));
}

TEST_F(SdlGuiBackendTest, ARightClickIsAlsoAContextClick) {
  std::vector<G::EventType> types;
  drawer->draw = [&types] {
    const G::Event& e = G::Event::current();
    if (e.isMouse()) types.push_back(e.type);
  };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 10;
  e.button.y = 10;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  OneFrame();
  EXPECT_EQ(types, (std::vector<G::EventType>{G::EventType::MouseDown, G::EventType::MouseUp, G::EventType::ContextClick}));
}

TEST_F(SdlGuiBackendTest, TextGoesThroughTheShaperAndIsKeptWhileDrawn) {
  std::vector<std::string> shaped;
  backend->gui()->SetTextShaper([&shaped](std::string_view text) {
    shaped.emplace_back(text);
    return std::string(text == "hide" ? "" : text);
  });
  drawer->draw = [] {
    G::GUI::Label({10, 10, 100, 20}, "show");
    G::GUI::Label({10, 40, 100, 20}, "hide");
  };
  OneFrame();
  EXPECT_EQ(shaped, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(backend->gui()->quadCount(), 1u) << "an empty shaped text draws nothing";
  OneFrame();
  EXPECT_EQ(backend->gui()->cachedTexts(), 2u);
}

// A right-to-left field: its text is drawn shaped (here simply reversed), its caret
// and selection stand where the shaped letters are, and the arrows step as they look.
TEST_F(SdlGuiBackendTest, ARightToLeftFieldPlacesItsCaretAndSelectionInTheShapedText) {
  backend->gui()->SetTextShaper([](std::string_view t) { return std::string(t.rbegin(), t.rend()); });
  backend->gui()->SetRightToLeft([](std::string_view t) { return t.starts_with("AB"); });
  const G::GUIStyle& style = G::GUI::skin().textField;
  const float whole = backend->gui()->CaretX("ABCDEF", 0, style);
  EXPECT_GT(whole, 30.0f) << "the start of the text is at its right edge";
  EXPECT_EQ(backend->gui()->CaretX("ABCDEF", 6, style), 0.0f) << "its end at the left";
  EXPECT_LT(backend->gui()->CaretX("ABCDEF", 3, style), backend->gui()->CaretX("ABCDEF", 1, style));
  EXPECT_EQ(backend->gui()->CaretX("xyz", 0, style), 0.0f) << "left-to-right text starts at the left";

  std::string text = "ABCDEF";
  drawer->draw = [&] { G::GUI::TextField({20, 20, 240, 30}, text); };
  OneFrame();
  Mouse(SDL_MOUSEBUTTONDOWN, 26, 35);  // the left edge: the end of the text
  Mouse(SDL_MOUSEBUTTONUP, 26, 35);
  OneFrame();
  auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  };
  key(SDLK_RIGHT);  // to the right: back towards the start
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof(typed.text.text), "%s", "X");
  SDL_PushEvent(&typed);
  OneFrame();
  EXPECT_EQ(text, "ABCDEXF");
  key(SDLK_RIGHT, KMOD_LSHIFT);
  key(SDLK_RIGHT, KMOD_LSHIFT);
  OneFrame();
  OneFrame();
  // "FXEDCBA" drawn, "XE" selected, the caret at the selection's right edge.
  const std::string shot = (std::filesystem::temp_directory_path() / "wg_gui_rtl_field.png").string();
  ASSERT_TRUE(backend->SaveScreenshot(shot));
  EXPECT_TRUE(Engine::Testing::MatchesGolden(shot, TestData("gui_rtl_field.png")));
  key(SDLK_BACKSPACE);
  OneFrame();
  EXPECT_EQ(text, "ABCDF");
}

// The window's field typed through the desktop's Persian keyboard layout: a real X
// server, its layout switched to Persian, and keys pressed by xdotool by their
// Persian names, so SDL's text input hands the field what the layout types.
int TypePersianScenario(const std::string& display) {
  UI::Testing::ResetAll();
  G::GuiPasses passes;
  SetGuiPassDriver(&passes);
  G::GUI::ResetForTests();
  SdlOptions options;
  options.title = "persian-field";
  options.width = 320;
  options.height = 120;
  options.x = 0;
  options.y = 0;
  options.audio = false;
  auto backend = SdlBackend::Create(options);
  if (backend == nullptr) return 1;
  SetBackend(backend.get());
  std::string text;
  auto& drawer = SceneObject::Create("gui")->AddComponent<GuiDrawer>();
  drawer.draw = [&] {
    G::GUI::SetNextControlName("field");
    G::GUI::TextField({10, 10, 300, 30}, text);
  };
  G::GUI::FocusControl("field");
  for (int i = 0; i < 10; ++i) {
    backend->PollEvents();
    Frame();
  }
  if (G::GUI::GetNameOfFocusedControl() != "field") return 2;
  const std::string command = "setxkbmap -display " + display + " ir && xdotool search --sync --name persian-field "
                              "windowfocus --sync key Arabic_seen Arabic_lam Arabic_alef Arabic_meem";
  if (std::system(command.c_str()) != 0) return 3;
  for (int i = 0; i < 200 && text != "سلام"; ++i) {
    backend->PollEvents();
    Frame();
    SDL_Delay(10);
  }
  SetBackend(nullptr);
  return text == "سلام" ? 0 : 4;
}

TEST(SdlGuiBackendWindowTest, APersianLayoutTypesPersianIntoTheField) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("400x200x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  ASSERT_TRUE(xvfb.WaitReady());
  const char* oldDisplay = std::getenv("DISPLAY");
  const std::string savedDisplay = oldDisplay != nullptr ? oldDisplay : "";
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  std::fflush(nullptr);
  // The window runs in a child: the X11 libraries keep one-time allocations, and _exit skips them.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(TypePersianScenario(xvfb.display()));
  int status = 0;
  waitpid(child, &status, 0);
  if (oldDisplay != nullptr) {
    setenv("DISPLAY", savedDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no window, 2: the field not focused, 3: no layout or keys, 4: not typed";
}

}  // namespace
}  // namespace Engine
