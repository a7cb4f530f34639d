// UrlOpener: the one way the program opens an address outside itself (a web
// page, a store page, a mail draft). Only http, https, mailto and the app
// stores' schemes are accepted (schemes compare case-insensitively); an
// address with any other scheme, with no scheme, or holding a space or a
// control character is refused, logged as a warning without the address, and
// Open returns false. Accepted addresses go to the backend: by default the
// desktop's opener `xdg-open`, started directly with the address as its one
// argument (never through a shell) and not waited for. Tests install a
// recording backend (RecordingUrlOpener). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UrlOpener {
 public:
  // Hands an accepted address over; false when it could not be handed over.
  using Backend = std::function<bool(const std::string& url)>;

  static bool Open(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // nullptr restores the desktop opener.
  static void SetBackend(Backend backend);
  static const Backend& CurrentBackend();
  // Tests: a backend that refuses everything (logged), so no test starts a program.
  static void RefuseForTests();
  // The accepted schemes, lower case.
  static const std::vector<std::string>& Schemes();
  // Starts `xdg-open url` (argv, no shell); false when it could not start.
  static bool OpenWithDesktop(const std::string& url);
};

// Records what it is handed and opens nothing; installs itself while it lives
// and puts the backend it replaced back when it goes.
class RecordingUrlOpener {
 public:
  RecordingUrlOpener();
  ~RecordingUrlOpener();
  RecordingUrlOpener(const RecordingUrlOpener&) = delete;
  RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
  UrlOpener::Backend previous_;
};

}  // namespace Engine
