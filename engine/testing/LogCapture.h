// LogCapture: records what is written to the engine log while it lives (and
// turns the log's echo off), so tests can assert exact messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::Testing {

struct LogEntry {
  LogLevel level;
  std::string message;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;  // a substring of one message
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  Log::Token token_;
  std::vector<LogEntry> entries_;
};

}  // namespace Engine::Testing
