// Start-up hooks: functions registered before the first scene loads, run once per
// run of the program, in registration order, after the first scene has been built
// and before any of its components is created. A hook registered later than that
// never runs.
#pragma once

#include <functional>

namespace Engine {

class Startup {
 public:
  static void Register(std::function<void()> hook);
  // Whether the hooks have run (the first scene has loaded).
  static bool HasRun();
};

}  // namespace Engine
