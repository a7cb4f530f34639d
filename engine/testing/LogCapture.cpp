#include "engine/testing/LogCapture.h"

namespace Engine::Testing {

LogCapture::LogCapture() {
  Log::SetEcho(false);
  token_ = Log::Subscribe([this](LogLevel level, std::string_view message) { entries_.push_back({level, std::string(message)}); });
}

LogCapture::~LogCapture() {
  Log::Unsubscribe(token_);
  Log::SetEcho(true);
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> found;
  for (const auto& e : entries_) {
    if (e.level == level) found.push_back(e.message);
  }
  return found;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_) {
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace Engine::Testing
