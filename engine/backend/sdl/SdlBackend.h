// SdlBackend: the window. SDL2 opens a resizable window (portrait, 540 x 960 by
// default) or, offscreen, a software-rendered surface that needs no display (SDL's
// offscreen or dummy video driver). Each frame it turns SDL events into UI events
// (the mouse is the pointer, moved once a frame at its latest position; keys and
// typed text go to the selection; Escape is the back key), runs the UI update and
// draws the UI tree and then the immediate-mode GUI; the canvas scaler follows the
// window's size. A window draws and presents a frame only when its picture differs
// from the one on screen (or the screen's was lost: exposed, resized), and sleeps
// to its frame rate between frames; the game's logic still steps every frame. After
// a frame that presented nothing, while the engine knows of no work before then,
// it waits longer: until input comes, the work is due, or a quarter second (at most
// the longest step time runs in one frame) has passed. Sound goes through
// SDL2_mixer when an audio device opens and is silently off when none does.
// Create() answers nullptr (and logs) when SDL fails.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/ShownFrame.h"
#include "engine/core/Backend.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/platform/ImageCodec.h"
#include "engine/ui/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class SdlRenderer;
class SdlAudio;
class SdlGuiBackend;

struct SdlOptions {
  std::string title = "wordgame";
  int width = 540;
  int height = 960;
  // No window: draw into a surface with the software renderer.
  bool offscreen = false;
  // A window at this position (tests place it); -1: centred.
  int x = -1;
  int y = -1;
  bool audio = true;
  // A window paces its frames to this rate (0: off): between frames it sleeps, so a
  // frame that presents nothing, or a present that does not wait for the display,
  // does not spin.
  int frameRate = 60;
  Color32 background{0, 0, 0, 255};
};

class SdlBackend final : public Backend {
 public:
  static std::unique_ptr<SdlBackend> Create(const SdlOptions& options);
  ~SdlBackend() override;

  void PollEvents() override;
  void Draw() override;
  bool ShouldQuit() const override { return _quit; }
  void EndFrame() override;

  // Frame pacing as the quality settings ask, applied at the end of each frame:
  // whether presenting waits for the vertical blank, and the rate frames are paced
  // to by the clock (0: not paced): the application's target frame rate, or the
  // options' rate when it sets none; every second blank paces at half the
  // display's refresh rate at most.
  bool WaitsForVSync() const { return _vsync; }
  int PacedFrameRate() const { return _pacedRate; }
  // Milliseconds the window waits for input now, past its paced frame: 0 unless it
  // is paced, the last frame presented nothing and nothing is due before then (no
  // component steps every frame, no fade, layout or scheduled sound).
  int RestAfterFrame() const;

  void SetQuitOnEscape(bool quit) { _quitOnEscape = quit; }
  void SetFrameRate(int framesPerSecond) { _options.frameRate = framesPerSecond < 0 ? 0 : framesPerSecond; }
  void RequestQuit() { _quit = true; }
  // After that many drawn frames, write what was drawn as PNG to `path` (and quit).
  void ScreenshotAfter(std::int64_t frames, std::string path);
  bool screenshotWritten() const { return _screenshotWritten; }

  // The last frame drawn, as RGBA rows from the top, at the size it was drawn. A
  // window's shown buffer cannot be read back, and drawing the list again could name
  // textures destroyed since: a window answers a copy of the last frame it presented,
  // taken as it went on screen, and only while it keeps one (see KeepPixels; nothing
  // before the first such frame). An offscreen surface always holds its last frame.
  std::optional<Image> ReadPixels();
  // Whether a window copies each frame it presents, for ReadPixels and screenshots
  // to read later. Off by default: the copy is a read back from the renderer, costly
  // on a software GL. A scheduled screenshot keeps pixels until it is written. Turned
  // on, the next frame is presented (and kept) even if its picture did not change;
  // turned off, the copy is dropped.
  void KeepPixels(bool keep);
  bool keepsPixels() const { return _keepPixels || ScreenshotPending(); }
  bool SaveScreenshot(const std::string& path);
  // Key names pressed in the last PollEvents ("Escape", "Return", "A", ...).
  const std::vector<std::string>& keysThisFrame() const { return _keys; }
  const UI::DrawList& drawList() const { return _list; }
  SdlRenderer* renderer() const { return _renderer.get(); }
  std::int64_t framesDrawn() const { return _framesDrawn; }
  // Frames a window put on screen: one whose picture equals the last one shown is
  // not drawn or presented again (offscreen, every frame is drawn).
  std::int64_t framesPresented() const { return _framesPresented; }
  // Whether the screen saver is held off, as the display's sleep timeout asks.
  bool keepsScreenAwake() const { return _keepAwake; }
  SdlAudio* audio() const { return _audio.get(); }
  // The immediate-mode GUI drawn in this window (the current GUI backend while it lives).
  SdlGuiBackend* gui() const { return _gui.get(); }
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  SdlBackend() = default;
  void UpdateSize();
  void ApplySleepTimeout();
  // Drawing pixels per window point, per axis (above 1 on a high-density display).
  Vector2 PointScale() const;
  // What the renderer has drawn so far this frame, into `image` (its buffer reused).
  bool ReadRendered(Image& image);
  bool ScreenshotPending() const { return _screenshotFrames >= 0 && !_screenshotWritten; }

  SDL_Window* _window = nullptr;
  SDL_Renderer* _sdlRenderer = nullptr;
  SDL_Surface* _surface = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  std::unique_ptr<SdlAudio> _audio;
  std::unique_ptr<SdlGuiBackend> _gui;
  UI::DrawList _list;
  UI::DrawList _frame;  // the scene's triangles under the UI's
  // What the frame draws: the UI's list alone, or the scene's with it.
  const UI::DrawList& FrameList();
  std::vector<std::string> _keys;
  // SDL's finger ids (arbitrary) and the touch ids they were given (lowest free).
  std::vector<std::pair<std::int64_t, int>> _fingers;
  SdlOptions _options;
  int _width = 0, _height = 0;
  bool _vsync = false;
  int _vsyncApplied = -1;  // the vSyncCount last applied
  int _pacedRate = 0;
  void ApplyFramePacing();
  bool _quit = false;
  bool _quitOnEscape = false;
  bool _keepAwake = false;  // the screen saver is switched off
  bool _sleepApplied = false;
  std::int64_t _framesDrawn = 0;
  std::int64_t _framesPresented = 0;
  ShownFrame _shown;  // what the window shows now
  Image _presented;   // its pixels (a window's, while it keeps them)
  bool _keepPixels = false;
  std::int64_t _screenshotFrames = -1;
  std::string _screenshotPath;
  bool _screenshotWritten = false;
  std::uint64_t _nextFrameTicks = 0;
  bool _presentedLast = true;
};

}  // namespace Engine
