#include "engine/core/Startup.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {
std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

void Startup::Register(std::function<void()> hook) {
  if (hook) Hooks().push_back(std::move(hook));
}

bool Startup::HasRun() { return detail::W().startupRan; }

namespace detail {

void RunStartupHooks() {
  Scene* building = W().building;
  W().building = nullptr;
  // By index over the hooks registered so far: one registered by a hook never runs.
  auto& hooks = Hooks();
  const std::size_t count = hooks.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::function<void()> hook = hooks[i];
    try {
      hook();
    } catch (const std::exception& e) {
      Log::Error(std::string("A start-up hook failed: ") + e.what());
    } catch (...) {
      Log::Error("A start-up hook failed");
    }
  }
  W().building = building;
}

void ResetStartup() { Hooks().clear(); }

}  // namespace detail
}  // namespace Engine
