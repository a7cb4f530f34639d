// wordgame: picks a backend, registers the game's content, loads the splash
// scene (which goes on to the main scene) and runs the frame loop. The options are in app/CommandLine.h. Without
// --headless the game opens its window (540 x 960, resizable). When no window can
// open (no display), it runs headless, paced at 60 frames a second, ending on
// Escape typed in the terminal.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/PlatformHooks.h"
#include "app/TerminalKeys.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlGuiBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/gui/GuiPasses.h"
#include "engine/platform/Files.h"
#include "engine/platform/AdPlugins.h"
#include "engine/platform/Http.h"
#include "engine/platform/TapsellPlus.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBackend.h"
#include "game/startup/GameEarlyInitializer.h"
#include "services/backend/GameSettings.h"
#include "game/content/GameContent.h"
#include "text/Persian.h"
#include "ui/localization/LocalizationRefresh.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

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
std::unique_ptr<Engine::Backend> MakeBackend(const CommandLine& options) {
  if (options.display() == CommandLine::Display::Headless) return Headless(options.paced());
  Engine::SdlOptions sdl;
  sdl.offscreen = options.display() == CommandLine::Display::Offscreen;
  sdl.audio = !sdl.offscreen;
  auto window = Engine::SdlBackend::Create(sdl);
  if (!window) {
    if (sdl.offscreen) return nullptr;
    Engine::Log::Warning("no window could open; running headless (Escape in the terminal quits)");
    return Headless(true);
  }
  // Escape is the game's back key; closing the window quits.
  window->SetQuitOnEscape(false);
  // The immediate-mode GUI shapes Persian text as the screen UI's texts are shaped.
  window->gui()->SetTextShaper([](std::string_view text) {
    using Tarvo::Framework::Text::Persian;
    return Persian::IsPersian(text) ? Persian::Convert(text, 0) : std::string(text);
  });
  window->gui()->SetRightToLeft([](std::string_view text) { return Tarvo::Framework::Text::Persian::IsPersian(text); });
  // The screen UI's input fields show their text shaped the same way.
  Engine::UI::InputField::SetTextShaper(
      [](std::string_view text) {
        using Tarvo::Framework::Text::Persian;
        return Persian::IsPersian(text) ? Persian::Convert(text, 0) : std::string(text);
      },
      [](std::string_view text) { return Tarvo::Framework::Text::Persian::IsPersian(text); });
  if (sdl.offscreen) window->ScreenshotAfter(options.frames > 0 ? options.frames : 1, options.screenshot);
  return window;
}

// Ctrl-C and SIGTERM end the loop normally, so quit hooks run and the terminal is restored.
void CatchSignals() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

// The outermost backend: ends the loop on SIGINT or SIGTERM, and hands finished web
// requests, the ad network's answers and the ad plug-ins' messages over once a frame.
class SignalWatch final : public Engine::Backend {
 public:
  explicit SignalWatch(std::unique_ptr<Engine::Backend> inner) : inner_(std::move(inner)) {}
  void PollEvents() override {
    inner_->PollEvents();
    Engine::Http::Pump();
    Engine::TapsellPlus::Pump();
    Engine::AdPlugins::Pump();
  }
  void Draw() override { inner_->Draw(); }
  bool ShouldQuit() const override { return interrupted != 0 || inner_->ShouldQuit(); }
  void EndFrame() override { inner_->EndFrame(); }

 private:
  std::unique_ptr<Engine::Backend> inner_;
};

void RegisterContent() {
  // The screen UI's language refreshers, which the localization runs on a change.
  Tarvo::Framework::UI::RegisterLocalizationRefreshers();
  Quorv::Service::GameSettings::RegisterGroup();
  Content::RegisterGameContent();
  GameEarlyInitializer::Register();
}

int RunGame(int argc, char** argv) {
  const CommandLine options = ParseCommandLine(argc, argv);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "wordgame: %s\n%s", options.error.c_str(), kUsage);
    return 2;
  }
  // One data folder for both: the platform's files and what components ask for.
  if (!options.dataDir.empty()) Engine::Application::SetPersistentDataPath(options.dataDir);
  Engine::Files::SetDataFolder(Engine::Application::persistentDataPath());
  // Prepared at every start, so what a crashed run left in it goes even when this
  // run writes nothing.
  std::string why;
  if (!Engine::Files::PrepareDataFolder(&why)) {
    if (!options.dataDir.empty()) {
      std::fprintf(stderr, "wordgame: --data-dir %s cannot be the data folder: %s\n", options.dataDir.c_str(),
                   why.c_str());
      return 2;
    }
    std::fprintf(stderr, "wordgame: the data folder %s cannot be used: %s\n", Engine::Application::persistentDataPath().c_str(),
                 why.c_str());
  }
  Engine::Assets::AddFolder(Engine::Files::ParentFolder(argc > 0 ? argv[0] : "") + "/../assets");
  Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
  RegisterContent();
  InstallUrlOpener();
  InstallOwnVideoAds();
  if (!Engine::Scenes::Load(Content::kSplashScene)) return 1;
  InstallTestAds();
  CatchSignals();
  auto chosen = MakeBackend(options);
  if (!chosen) return 1;
  auto* window = dynamic_cast<Engine::SdlBackend*>(chosen.get());
  const bool screenshot = options.display() == CommandLine::Display::Offscreen;
  SignalWatch backend(std::move(chosen));
  Engine::GUI::GuiPasses guiPasses;  // OnGUI hooks run the layout, event and repaint passes
  const std::int64_t frames = screenshot && options.frames <= 0 ? 1 : options.frames;
  const int code = Engine::Run(backend, frames);
  Engine::Http::Shutdown();
  if (screenshot && (window == nullptr || !window->screenshotWritten())) {
    std::fprintf(stderr, "wordgame: could not write the screenshot %s\n", options.screenshot.c_str());
    return 1;
  }
  return code;
}

}  // namespace

// The frame passes and hooks log their own faults and go on; this reports what still
// escapes them (a backend, a scene's builder) instead of ending in an abort.
int main(int argc, char** argv) {
  try {
    return RunGame(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wordgame: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "wordgame: stopped by an unexpected error\n");
  }
  return 1;
}
