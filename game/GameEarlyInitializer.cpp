#include "game/GameEarlyInitializer.h"

#include "core/FadeScreen.h"
#include "core/Global.h"
#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/Startup.h"
#include "engine/core/Templates.h"
#include "game/GameDatabase.h"

void GameEarlyInitializer::Register() {
  Engine::Startup::Register(&InitializeGameOnStartup);
  Engine::Application::quitting().Add([] { _AppIsClosing = true; });
}

void GameEarlyInitializer::InitializeGameOnStartup() {
  if (_AppIsClosing || Engine::Scenes::ActiveScene().Name() == SplashSceneName) return;
  if (Tarvo::Framework::Global::Instance() == nullptr) Engine::Templates::Instantiate("GlobalSettings");
  if (GameDatabase::Instance() == nullptr) Engine::Templates::Instantiate("Database");
  if (Tarvo::Framework::UI::FadeScreen::Instance() == nullptr) Engine::Templates::Instantiate("FadeScreen");
}
