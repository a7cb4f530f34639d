// The engine log: four levels, fanned out to subscribers in the order they
// subscribed. Thread-safe: any thread may write; subscribers are called on the
// writing thread under the log's lock. What a subscriber writes to the log is
// echoed but reaches no subscriber; a subscriber that throws is skipped for that
// line. A subscriber must not subscribe or unsubscribe. Secrets are never passed here.
// Error and Assert entries carry the stack trace of the thread that wrote them
// (one frame a line, innermost first, the log's own frames left out); it is worked
// out only while a record subscriber listens. Log::Assert logs a failed condition
// in builds that keep asserts (no NDEBUG) and answers the condition in every build,
// so the caller takes its fallback instead of stopping.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Assert };

// One entry as a record subscriber hears it; the views last for the call only.
struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string_view message;
  std::string_view stackTrace;  // empty for Info and Warning
};

class Log {
 public:
  using Subscriber = std::function<void(LogLevel, std::string_view message)>;
  using RecordSubscriber = std::function<void(const LogRecord&)>;
  using Token = std::uint64_t;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static bool Assert(bool condition, std::string_view message) {
#ifndef NDEBUG
    if (!condition) Write(LogLevel::Assert, message);
#endif
    return condition;
  }

  // Returns a token for Unsubscribe; a token is never reused.
  static Token Subscribe(Subscriber subscriber);
  static Token Subscribe(RecordSubscriber subscriber);
  static void Unsubscribe(Token token);

  // The calling thread's stack trace, one frame a line, innermost first, without
  // the frames of this call and the `skip` callers below it; at most 64 frames.
  static std::string StackTrace(int skip = 0);

  // Echo to stderr (on by default; tests may turn it off).
  static void SetEcho(bool echo);
};

}  // namespace Engine
