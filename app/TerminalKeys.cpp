#include "app/TerminalKeys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

struct TerminalKeys::Saved {
  termios mode;
};

TerminalKeys::TerminalKeys() {
  if (isatty(STDIN_FILENO) == 0) return;
  auto saved = std::make_unique<Saved>();
  if (tcgetattr(STDIN_FILENO, &saved->mode) != 0) return;
  termios raw = saved->mode;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  saved_ = std::move(saved);
}

TerminalKeys::~TerminalKeys() {
  if (saved_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
}

void TerminalKeys::Poll(std::vector<std::string>& keys) {
  if (!saved_) return;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  while (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0) {
    unsigned char buffer[64];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != 0x1b) {
        keys.push_back(std::string(1, static_cast<char>(buffer[i])));
        continue;
      }
      // ESC followed by '[' or 'O' starts a sequence (an arrow key), not the key
      // itself; the rest of this read goes with it.
      if (i + 1 < n && (buffer[i + 1] == '[' || buffer[i + 1] == 'O')) break;
      keys.push_back("Escape");
    }
  }
}
