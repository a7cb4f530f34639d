#include "engine/core/Log.h"

#define BOOST_STACKTRACE_LINK
#define BOOST_STACKTRACE_USE_BACKTRACE
#include <boost/stacktrace.hpp>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr int kMaxFrames = 64;

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<Log::Token, Log::RecordSubscriber>> subscribers;
  std::vector<Log::Token> recordTokens;  // those that read the stack trace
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
    case LogLevel::Assert: return "assert";
  }
  return "?";
}

bool CarriesStackTrace(LogLevel level) { return level == LogLevel::Error || level == LogLevel::Assert; }

Log::Token Add(Log::RecordSubscriber subscriber, bool wantsStackTrace) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  Log::Token token = s.next++;
  s.subscribers.emplace_back(token, std::move(subscriber));
  if (wantsStackTrace) s.recordTokens.push_back(token);
  return token;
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
  // Resolving frames reads debug information: only when someone reads the trace.
  std::string trace;
  if (CarriesStackTrace(level) && !s.recordTokens.empty()) {
    try {
      trace = StackTrace();
    } catch (...) {
    }
  }
  const LogRecord record{level, message, trace};
  fanningOut = true;
  for (auto& [token, subscriber] : s.subscribers) {
    // Logging never fails its caller: a throwing subscriber misses this line.
    try {
      subscriber(record);
    } catch (...) {
    }
  }
  fanningOut = false;
}

Log::Token Log::Subscribe(Subscriber subscriber) {
  return Add([plain = std::move(subscriber)](const LogRecord& r) { plain(r.level, r.message); }, false);
}

Log::Token Log::Subscribe(RecordSubscriber subscriber) { return Add(std::move(subscriber), true); }

void Log::Unsubscribe(Token token) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.subscribers, [token](const auto& entry) { return entry.first == token; });
  std::erase(s.recordTokens, token);
}

std::string Log::StackTrace(int skip) {
  // Frame 0 is this function.
  const std::size_t first = static_cast<std::size_t>(std::max(0, skip)) + 1;
  const boost::stacktrace::stacktrace frames(first, kMaxFrames);
  std::string text;
  bool inLog = true;  // the log's own frames on top are left out
  for (const boost::stacktrace::frame& frame : frames) {
    std::string line = frame.name();
    if (inLog && line.starts_with("Engine::Log::")) continue;
    inLog = false;
    if (line.empty()) line = boost::stacktrace::to_string(frame);
    const std::string file = frame.source_file();
    if (!file.empty()) line += " at " + file + ":" + std::to_string(frame.source_line());
    text += line;
    text += '\n';
  }
  return text;
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

}  // namespace Engine
