#include "savegame/DeviceClock.h"

#include <utility>

namespace Tarvo::Framework::DeviceClock {

namespace {
std::function<IO::SystemDateTime()>& Override() {
  static std::function<IO::SystemDateTime()> now;
  return now;
}
}  // namespace

IO::SystemDateTime UtcNow() {
  if (const auto& now = Override()) return now();
  return IO::SystemDateTime::UtcNow();
}

void SetForTests(std::function<IO::SystemDateTime()> now) { Override() = std::move(now); }

}  // namespace Tarvo::Framework::DeviceClock
