// XvfbServer: a virtual X server for tests that click a real window. It starts
// on a free display that Xvfb picks itself and is stopped (and waited for) when
// the object goes. display() is empty when it could not start; Available() says
// whether Xvfb and xdotool are installed at all.
#pragma once

#include <sys/types.h>

#include <string>

namespace Engine::Testing {

class XvfbServer {
 public:
  static bool Available();
  // `screen` as Xvfb takes it, e.g. "540x960x24".
  explicit XvfbServer(const std::string& screen);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", or empty.
  const std::string& display() const { return _Display; }
  // Waits up to 5 s for the server to answer xdotool; false when it never does.
  bool WaitReady() const;

 private:
  pid_t _Pid = -1;
  std::string _Display;
};

}  // namespace Engine::Testing
