#include "engine/testing/XvfbServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine::Testing {

namespace {
bool OnPath(const char* tool) {
  const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}
}  // namespace

bool XvfbServer::Available() { return OnPath("Xvfb") && OnPath("xdotool"); }

XvfbServer::XvfbServer(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) return;
  _Pid = fork();
  if (_Pid == 0) {
    close(fds[0]);
    // Xvfb writes the display number it chose to the pipe.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (_Pid < 0) {
    close(fds[0]);
    return;
  }
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) _Display = ":" + number;
}

bool XvfbServer::WaitReady() const {
  if (_Display.empty()) return false;
  const std::string wait = "for i in $(seq 50); do DISPLAY=" + _Display +
                           " xdotool getmouselocation >/dev/null 2>&1 && exit 0; sleep 0.1; done; exit 1";
  return std::system(wait.c_str()) == 0;
}

XvfbServer::~XvfbServer() {
  if (_Pid <= 0) return;
  kill(_Pid, SIGTERM);
  waitpid(_Pid, nullptr, 0);
}

}  // namespace Engine::Testing
