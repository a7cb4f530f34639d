// The engine log: three levels, fanned out to subscribers in the order they
// subscribed. Thread-safe: any thread may write; subscribers are called on the
// writing thread under the log's lock. What a subscriber writes to the log is
// echoed but reaches no subscriber; a subscriber that throws is skipped for that
// line. A subscriber must not subscribe or unsubscribe. Secrets are never passed here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Subscriber = std::function<void(LogLevel, std::string_view message)>;
  using Token = std::uint64_t;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Returns a token for Unsubscribe; a token is never reused.
  static Token Subscribe(Subscriber subscriber);
  static void Unsubscribe(Token token);

  // Echo to stderr (on by default; tests may turn it off).
  static void SetEcho(bool echo);
};

}  // namespace Engine
