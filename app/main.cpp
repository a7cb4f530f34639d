// wordgame: picks a backend, registers the game's content, loads the first scene
// and runs the frame loop.
//   --headless        no window; with --frames N, N frames, then exit
//   --frames N        stop after N frames
//   --data-dir DIR    keep the saved state in DIR
//   --screenshot PATH with --frames N (1 when absent): render N frames without any
//                     display and write the last one to PATH as PNG
// Without --headless the game opens its window (540 x 960, resizable). When no
// window can open (no display), it runs headless, paced at 60 frames a second,
// ending on Escape typed in the terminal.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/TerminalKeys.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/ui/UiBackend.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

struct Options {
  bool headless = false;
  std::int64_t frames = -1;
  std::string screenshot;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (i + 1 >= argc) return std::nullopt;
      const std::string_view value = argv[++i];
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.frames);
      if (error != std::errc() || end != value.data() + value.size() || options.frames < 0) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return std::nullopt;
      options.screenshot = argv[++i];
    } else if (arg == "--data-dir") {
      // Read by Application::ParseCommandLine; without a folder the saves would
      // silently go to the default one.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return std::nullopt;
      ++i;
    } else if (!(arg.starts_with("--data-dir=") && arg.size() > 11)) {
      return std::nullopt;  // a mistyped option must not start a different game
    }
  }
  return options;
}

// A headless backend that still runs the screen UI (layout, draw list, hit tests)
// exactly as the window does.
class HeadlessWithUi final : public Engine::Backend {
 public:
  explicit HeadlessWithUi(std::unique_ptr<Engine::HeadlessBackend> inner)
      : inner_(std::move(inner)), ui_(*inner_) {}
  void PollEvents() override { ui_.PollEvents(); }
  void Draw() override { ui_.Draw(); }
  bool ShouldQuit() const override { return ui_.ShouldQuit(); }
  void EndFrame() override { ui_.EndFrame(); }

 private:
  std::unique_ptr<Engine::HeadlessBackend> inner_;
  Engine::UI::UiBackend ui_;
};

std::unique_ptr<Engine::Backend> Headless(bool paced) {
  auto backend = std::make_unique<Engine::HeadlessBackend>();
  if (paced) {
    backend->SetFrameRate(60);
    backend->SetQuitOnEscape(true);
    backend->SetKeySource(
        [keys = std::make_shared<TerminalKeys>()](std::vector<std::string>& out) { keys->Poll(out); });
  }
  return std::make_unique<HeadlessWithUi>(std::move(backend));
}

// The one place a backend is chosen.
std::unique_ptr<Engine::Backend> MakeBackend(const Options& options) {
  if (options.headless && options.screenshot.empty()) return Headless(false);
  Engine::SdlOptions sdl;
  sdl.offscreen = !options.screenshot.empty();
  sdl.audio = !sdl.offscreen;
  auto window = Engine::SdlBackend::Create(sdl);
  if (!window) {
    if (sdl.offscreen) return nullptr;
    Engine::Log::Warning("no window could open; running headless (Escape in the terminal quits)");
    return Headless(true);
  }
  // Until the game's menus handle the back key, Escape closes the window.
  window->SetQuitOnEscape(true);
  if (sdl.offscreen) window->ScreenshotAfter(options.frames > 0 ? options.frames : 1, options.screenshot);
  return window;
}

// Ctrl-C and SIGTERM end the loop normally, so quit hooks run and the terminal is restored.
void CatchSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

// The outermost backend: ends the loop on SIGINT or SIGTERM, and hands finished web
// requests over once a frame so routines waiting on them resume.
class SignalWatch final : public Engine::Backend {
 public:
  explicit SignalWatch(std::unique_ptr<Engine::Backend> inner) : inner_(std::move(inner)) {}
  void PollEvents() override {
    inner_->PollEvents();
    Engine::Http::Pump();
  }
  void Draw() override { inner_->Draw(); }
  bool ShouldQuit() const override { return interrupted != 0 || inner_->ShouldQuit(); }
  void EndFrame() override { inner_->EndFrame(); }

 private:
  std::unique_ptr<Engine::Backend> inner_;
};

void RegisterContent() {
  // The game's scenes and templates join here; until then, one empty scene.
  Engine::Scenes::Register("Empty", [](Engine::Scene&) {});
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: wordgame [--headless] [--frames N] [--data-dir DIR] [--screenshot PATH]\n");
    return 2;
  }
  Engine::Application::ParseCommandLine(argc, argv);
  // One data folder for both: the platform's files and what components ask for.
  Engine::Files::SetDataFolder(Engine::Application::persistentDataPath());
  Engine::Assets::AddFolder(Engine::Files::ParentFolder(argc > 0 ? argv[0] : "") + "/../assets");
  Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
  RegisterContent();
  if (!Engine::Scenes::Load("Empty")) return 1;
  CatchSignals();
  auto chosen = MakeBackend(*options);
  if (!chosen) return 1;
  auto* window = dynamic_cast<Engine::SdlBackend*>(chosen.get());
  const bool screenshot = !options->screenshot.empty();
  SignalWatch backend(std::move(chosen));
  const std::int64_t frames = screenshot && options->frames <= 0 ? 1 : options->frames;
  const int code = Engine::Run(backend, frames);
  Engine::Http::Shutdown();
  if (screenshot && (window == nullptr || !window->screenshotWritten())) {
    std::fprintf(stderr, "wordgame: could not write the screenshot %s\n", options->screenshot.c_str());
    return 1;
  }
  return code;
}
