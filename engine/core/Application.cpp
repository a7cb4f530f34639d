#include "engine/core/Application.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/World.h"

namespace Engine {
namespace {

struct AppState {
  std::string dataPath;
  bool quitRequested = false;
  bool paused = false;
  bool focused = true;
  bool playing = true;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string identifier = "com.tarvo.wordgame";
  std::string version = "1.0";
  std::string productName = "wordgame";
  int targetFrameRate = -1;
  Event<> quitting;
};

AppState& S() {
  static AppState state;
  return state;
}

}  // namespace

std::string Application::DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/wordgame";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/wordgame";
  return "wordgame-data";
}

const std::string& Application::persistentDataPath() {
  AppState& s = S();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  return s.dataPath;
}

void Application::SetPersistentDataPath(std::string path) { S().dataPath = std::move(path); }

void Application::ParseCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      SetPersistentDataPath(argv[++i]);
    } else if (arg.starts_with("--data-dir=")) {
      SetPersistentDataPath(std::string(arg.substr(11)));
    }
  }
}

void Application::Quit() { S().quitRequested = true; }

bool Application::isQuitRequested() { return S().quitRequested; }

Event<>& Application::quitting() { return S().quitting; }

void Application::NotifyPause(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  detail::Lifecycle::Notify(&detail::Lifecycle::CallPause, paused);
}

void Application::NotifyFocus(bool focused) {
  if (S().focused == focused) return;
  S().focused = focused;
  detail::Lifecycle::Notify(&detail::Lifecycle::CallFocus, focused);
}

bool Application::isPaused() { return S().paused; }

bool Application::isFocused() { return S().focused; }

bool Application::isPlaying() { return S().playing; }

void Application::SetIsPlaying(bool playing) { S().playing = playing; }

NetworkReachability Application::internetReachability() { return S().reachability; }

void Application::SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }

const std::string& Application::identifier() { return S().identifier; }

const std::string& Application::version() { return S().version; }

const std::string& Application::productName() { return S().productName; }

void Application::SetIdentity(std::string identifier, std::string version, std::string productName) {
  S().identifier = std::move(identifier);
  S().version = std::move(version);
  S().productName = std::move(productName);
}

int Application::targetFrameRate() { return S().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }

namespace detail {
void ResetApplication() { S() = AppState{}; }
}  // namespace detail

}  // namespace Engine
