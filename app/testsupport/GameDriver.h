// GameDriver: the whole game as a player meets it, in this process: the game's
// content and data folder, the splash scene first, a manual clock advanced 1/30 s
// a frame, and the window backend offscreen (real drawing, screenshots), a real
// window, or the headless backend with the UI's layout and draw lists but no
// pixels (what the game itself does in a frame). Clicks go
// to screen positions, found from the objects' rectangles the way a player sees
// them. Meant to run once per process (a child per launch): it sets the engine's
// statics and never resets them. Failures are written to stderr by the callers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "game/round/PersianChar.h"

namespace Tarvo::Framework::UI {
class MenuPage;
class Dialog;
}  // namespace Tarvo::Framework::UI
class GamePage;

namespace GameTesting {

class GameDriver {
 public:
  enum class Display { Offscreen, Window, Headless };

  // The game on `dataDir`, started in the splash scene. Window: a real window (the
  // display in DISPLAY) at the screen's top-left, with the test ads the game shows.
  explicit GameDriver(const std::string& dataDir, Display display = Display::Offscreen);
  ~GameDriver();

  bool ok() const { return _backend != nullptr; }
  // The window backend; nullptr when headless.
  Engine::SdlBackend* window() { return _window; }

  // The clock's step per frame (1/30 s unless set; the window paces at 1/60 s).
  void SetFrameTime(double seconds) { _frame = seconds; }
  double FrameTime() const { return _frame; }
  // Frames covering that many seconds (one at least).
  void Run(double seconds);
  // Frames for that many seconds of real time, as the game's own loop runs them: the
  // clock follows the real one and a window paces itself at 60 frames a second.
  void RunLive(double seconds);
  // Frames until `done` holds, at most `seconds`; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds);

  Tarvo::Framework::UI::MenuPage* TopPage() const;
  Tarvo::Framework::UI::Dialog* TopDialog() const;
  std::string TopName() const;
  // The start page on top with nothing over it and the stack at rest.
  bool AtRest(const std::string& pageName) const;

  // The object at that path in the UI ("Page/Child/...", the first part found by name
  // anywhere), active in the hierarchy; nullptr when there is none on screen.
  Engine::SceneObject* Find(const std::string& path) const;
  // The centre of an object's rectangle in screen pixels (y up).
  static Engine::Vector2 ScreenCentre(const Engine::SceneObject& object);
  // A click at the object's centre on screen, then a few frames.
  bool Click(const std::string& path);
  bool Click(Engine::SceneObject* object);
  // A key pressed for one frame.
  void Press(Engine::KeyCode key);

  GamePage* Game() const;
  // Clicks the keys of the word's letters on the on-screen keyboard.
  bool Type(const std::vector<PersianChar>& word);
  // Types the word, clicks the submit key and waits until the next guess is taken.
  bool Guess(const std::vector<PersianChar>& word);
  // The letters as the desktop's Persian keyboard layout types them.
  static std::string Typed(const std::vector<PersianChar>& word);
  // The word typed on the physical keyboard, then one frame.
  void TypeOnKeys(const std::vector<PersianChar>& word);
  // Known words of the answer's length other than it, from the word queue.
  std::vector<std::vector<PersianChar>> WrongWords(std::size_t count) const;

  // Writes the screen as PNG under $WG_SCREENSHOTS (when set and drawn); true when nothing to do.
  // A real window keeps its pixels for it when the variable is set at construction.
  bool Screenshot(const std::string& name);

 private:
  std::shared_ptr<Engine::ManualClock> _clock;
  double _frame = 1.0 / 30.0;
  std::unique_ptr<Engine::Backend> _headless;  // under the UI backend, when headless
  std::unique_ptr<Engine::Backend> _backend;
  Engine::SdlBackend* _window = nullptr;
  bool _offscreen = true;
};

}  // namespace GameTesting
