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
  for (const auto& hook : Hooks()) {
    try {
      hook();
    } catch (const std::exception& e) {
      Log::Error(std::string("A start-up hook failed: ") + e.what());
    }
  }
  W().building = building;
}

void ResetStartup() { Hooks().clear(); }

}  // namespace detail
}  // namespace Engine
