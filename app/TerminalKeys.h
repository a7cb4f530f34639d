// TerminalKeys: reads keys typed into the controlling terminal without waiting
// (non-canonical, no echo) while it lives, and restores the terminal after. A
// lone ESC byte reads as "Escape"; escape sequences (arrow keys) are skipped.
// Without a terminal on stdin it reads nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TerminalKeys {
 public:
  TerminalKeys();
  ~TerminalKeys();
  TerminalKeys(const TerminalKeys&) = delete;
  TerminalKeys& operator=(const TerminalKeys&) = delete;

  void Poll(std::vector<std::string>& keys);

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;  // the mode to restore; empty while nothing was switched
};
