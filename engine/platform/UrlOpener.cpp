#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace Engine {

namespace {

UrlOpener::Backend& Installed() {
  static UrlOpener::Backend backend;
  return backend;
}

std::string LowerScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  // RFC 3986: a letter, then letters, digits, "+", "-" and ".".
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

}  // namespace

const std::vector<std::string>& UrlOpener::Schemes() {
  // The web, mail drafts, and the app stores' own links.
  static const std::vector<std::string> schemes = {"http",  "https",    "mailto", "market",  "bazaar",
                                                   "myket", "iranapps", "cando",  "parshub", "amzn"};
  return schemes;
}

bool UrlOpener::IsAllowed(std::string_view url) {
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  const std::string scheme = LowerScheme(url);
  if (scheme.empty() || scheme.size() + 1 >= url.size()) return false;
  const auto& schemes = Schemes();
  return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Warning("An address with a scheme that is not allowed was not opened.");
    return false;
  }
  const std::string text(url);
  if (Installed()) return Installed()(text);
  return OpenWithDesktop(text);
}

void UrlOpener::SetBackend(Backend backend) { Installed() = std::move(backend); }

const UrlOpener::Backend& UrlOpener::CurrentBackend() { return Installed(); }

void UrlOpener::RefuseForTests() {
  SetBackend([](const std::string&) {
    Log::Warning("Opening addresses is switched off in tests.");
    return false;
  });
}

bool UrlOpener::OpenWithDesktop(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("The desktop opener (xdg-open) could not be started.");
    return false;
  }
  // Reaped in the background so that no zombie stays behind; the game never waits.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

RecordingUrlOpener::RecordingUrlOpener() : previous_(UrlOpener::CurrentBackend()) {
  UrlOpener::SetBackend([this](const std::string& url) {
    opened_.push_back(url);
    return true;
  });
}

RecordingUrlOpener::~RecordingUrlOpener() { UrlOpener::SetBackend(std::move(previous_)); }

}  // namespace Engine
