// Tried as a new player would on a desktop: a real X server (Xvfb), the game's real
// window at the screen's top-left with its test banner, and the mouse moved and clicked by xdotool at the
// screen positions of the start page's Start button and of three keyboard keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/testsupport/GameDriver.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/round/CharRow.h"
#include "game/round/GamePage.h"
#include "engine/testing/XvfbServer.h"

namespace {

using GameTesting::GameDriver;

// The X screen position of an object: the window's top-left is the screen's, and
// the UI's y runs up from the bottom.
bool XClick(GameDriver& driver, const std::string& path) {
  Engine::SceneObject* object = driver.Find(path);
  if (object == nullptr) {
    std::fprintf(stderr, "%s is not on screen (%s)\n", path.c_str(), driver.TopName().c_str());
    return false;
  }
  const Engine::Vector2 at = GameDriver::ScreenCentre(*object);
  const int x = static_cast<int>(std::lround(at.x));
  const int y = Engine::UI::Screen::height() - static_cast<int>(std::lround(at.y));
  const std::string command = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1";
  if (std::system(command.c_str()) != 0) return false;
  // The click reaches the window through the X server: frames until it is taken.
  for (int i = 0; i < 10; ++i) {
    usleep(20000);
    driver.Run(1.0 / 30.0);
  }
  return true;
}

// An object's lower and upper edges on screen (y up).
float Bottom(const Engine::SceneObject& object) {
  Engine::Vector3 corners[4];
  if (const auto* rt = Engine::UI::RectTransform::Of(object)) rt->GetWorldCorners(corners);
  return corners[0].y;
}
float Top(const Engine::SceneObject& object) {
  Engine::Vector3 corners[4];
  if (const auto* rt = Engine::UI::RectTransform::Of(object)) rt->GetWorldCorners(corners);
  return corners[1].y;
}

// How many pixels differ between two frames.
long Changed(const Engine::Image& a, const Engine::Image& b) {
  if (a.rgba.size() != b.rgba.size()) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1];
  return n;
}

// Child side: 0 when every step changed the screen as expected.
int ClickThrough(const std::string& display, const std::string& dataDir) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  GameDriver driver(dataDir, GameDriver::Display::Window);
  if (!driver.ok()) return 1;
  driver.window()->KeepPixels(true);
  driver.RunUntil([&] { return driver.AtRest("HelpPage"); }, 12.0);
  if (driver.AtRest("HelpPage")) driver.Press(Engine::KeyCode::Escape);
  if (!driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 6.0)) return 2;
  auto before = driver.window()->ReadPixels();
  if (!XClick(driver, "StartPage/Content/Start")) return 3;
  if (!driver.RunUntil([&] { return driver.AtRest("GamePage") && driver.Find("Keyboard") != nullptr; }, 8.0)) return 4;
  driver.Run(0.5);
  auto board = driver.window()->ReadPixels();
  if (!before || !board || Changed(*before, *board) < 10000) return 5;
  // The test banner shows, and the keyboard's lowest row stays above it.
  Engine::SceneObject* banner = Engine::SceneObject::Find("TestBanner");
  Engine::SceneObject* erase = driver.Find("Keyboard/Erase");
  if (banner == nullptr || !banner->ActiveInHierarchy() || erase == nullptr) return 9;
  if (Bottom(*erase) < Top(*banner) - 0.5f) {
    std::fprintf(stderr, "the keyboard reaches down to %.1f, the banner up to %.1f\n", Bottom(*erase), Top(*banner));
    return 9;
  }
  const PersianChar keys[] = {PersianChar::Meem, PersianChar::Seen, PersianChar::Teh};
  for (int i = 0; i < 3; ++i) {
    auto last = driver.window()->ReadPixels();
    if (!XClick(driver, "Keyboard/Key" + std::to_string(static_cast<int>(keys[i])))) return 6;
    GamePage* page = driver.Game();
    if (page == nullptr || page->Row(0) == nullptr || page->Row(0)->GetChar(i) != keys[i]) return 7;
    auto now = driver.window()->ReadPixels();
    // The letter shows in its tile: the screen changed there, and only a little.
    const long changed = last && now ? Changed(*last, *now) : -1;
    if (changed < 100 || changed > 60000) {
      std::fprintf(stderr, "key %d changed %ld pixels\n", i, changed);
      return 8;
    }
  }
  return 0;
}

TEST(GameUnderXvfb, StartAndThreeKeysClickedOnScreenChangeTheScreen) {
  if (!Engine::Testing::XvfbServer::Available()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Engine::Testing::XvfbServer xvfb("540x960x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
  const std::string& display = xvfb.display();
  ASSERT_TRUE(xvfb.WaitReady()) << "Xvfb did not come up on " << display;

  Engine::Testing::TempFolder data;
  std::fflush(nullptr);
  // The window runs in a child: the X11 libraries keep one-time allocations.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(ClickThrough(display, data.Path()));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no window, 2: no start page, 3: Start not clicked, 4: no round, "
                                       "5: the screen did not change, 6: a key not clicked, 7: the letter not in the "
                                       "row, 8: the tile did not change";
}

}  // namespace
