#include "game/startup/GameEarlyInitializer.h"

#include "core/Global.h"
#include "core/animation/FadeScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/Startup.h"
#include "engine/core/Templates.h"
#include "game/words/GameDatabase.h"

void GameEarlyInitializer::Register() {
  Engine::Startup::Register(&InitializeGameOnStartup);
  Engine::Application::quitting().Add([] { _AppIsClosing = true; });
}

namespace {

// The hook runs before the scene's components are created, so an object the
// scene brings has not registered yet: it counts as present all the same.
template <class T>
bool Missing(T* instance) {
  return instance == nullptr && Engine::FindObjectOfType<T>(Engine::FindMode::All) == nullptr;
}

}  // namespace

void GameEarlyInitializer::InitializeGameOnStartup() {
  if (_AppIsClosing || Engine::Scenes::ActiveScene().Name() == SplashSceneName) return;
  if (Missing(Tarvo::Framework::Global::Instance())) Engine::Templates::Instantiate("GlobalSettings");
  if (Missing(GameDatabase::Instance())) Engine::Templates::Instantiate("Database");
  if (Missing(Tarvo::Framework::UI::FadeScreen::Instance())) Engine::Templates::Instantiate("FadeScreen");
}
