// wordgame: picks a backend, registers the game's content, loads the first scene
// and runs the frame loop.
//   --headless        no window; with --frames N, N frames, then exit
//   --frames N        stop after N frames
//   --data-dir DIR    keep the saved state in DIR
// Until a window backend exists, a run without --headless is paced at 60 frames
// a second and ends on Escape typed in the terminal.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/TerminalKeys.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

struct Options {
  bool headless = false;
  std::int64_t frames = -1;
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
    } else if (arg == "--data-dir") {
      ++i;  // read by Application::ParseCommandLine
    }
  }
  return options;
}

// The one place a backend is chosen.
std::unique_ptr<Engine::Backend> MakeBackend(const Options& options) {
  auto backend = std::make_unique<Engine::HeadlessBackend>();
  if (options.headless) return backend;
  backend->SetFrameRate(60);
  backend->SetQuitOnEscape(true);
  backend->SetKeySource([keys = std::make_shared<TerminalKeys>()](std::vector<std::string>& out) { keys->Poll(out); });
  return backend;
}

// Ctrl-C and SIGTERM end the loop normally, so quit hooks run and the terminal is restored.
void CatchSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

class SignalWatch final : public Engine::Backend {
 public:
  explicit SignalWatch(std::unique_ptr<Engine::Backend> inner) : inner_(std::move(inner)) {}
  void PollEvents() override { inner_->PollEvents(); }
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

std::string ExecutableFolder(const char* argv0) {
  std::string path = argv0 ? argv0 : "";
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: wordgame [--headless] [--frames N] [--data-dir DIR]\n");
    return 2;
  }
  Engine::Application::ParseCommandLine(argc, argv);
  // One data folder for both: the platform's files and what components ask for.
  Engine::Files::SetDataFolder(Engine::Application::persistentDataPath());
  Engine::Assets::AddFolder(ExecutableFolder(argv[0]) + "/../assets");
  Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
  RegisterContent();
  if (!Engine::Scenes::Load("Empty")) return 1;
  CatchSignals();
  SignalWatch backend(MakeBackend(*options));
  return Engine::Run(backend, options->frames);
}
