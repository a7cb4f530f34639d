#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<Log::Token, Log::Subscriber>> subscribers;
  Log::Token next = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  // Set while this thread calls the subscribers (and so holds the lock).
  thread_local bool fanningOut = false;
  LogState& s = State();
  // A subscriber that writes would lock again and hang; it is only echoed.
  std::unique_lock lock(s.mutex, std::defer_lock);
  if (!fanningOut) lock.lock();
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
  }
  if (fanningOut) return;
  fanningOut = true;
  for (auto& [token, subscriber] : s.subscribers) {
    // Logging never fails its caller: a throwing subscriber misses this line.
    try {
      subscriber(level, message);
    } catch (...) {
    }
  }
  fanningOut = false;
}

Log::Token Log::Subscribe(Subscriber subscriber) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  Token token = s.next++;
  s.subscribers.emplace_back(token, std::move(subscriber));
  return token;
}

void Log::Unsubscribe(Token token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.subscribers, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace Engine
