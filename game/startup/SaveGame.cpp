/*
 * Connects the framework's save game to the game's profile, database and key, and keeps the
 * unfinished round as XML text in the preferences. Reading a round goes through a one-entry cache
 * keyed by the whole text, so writing needs no step to invalidate it.
 */
#include "game/startup/SaveGame.h"

#include <exception>
#include <string>

#include "core/plugins/PluginSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "game/player/UserData.h"
#include "game/words/GameDatabase.h"
#include "io/SaveUtil.h"

::SaveGame* SaveGame::MyInstance() { return dynamic_cast<::SaveGame*>(Tarvo::Framework::IO::SaveGame::Instance()); }

// Asks the base instance, not MyInstance, so the cast that matters here is that of the profile.
MyProfile* SaveGame::My() {
  Tarvo::Framework::IO::SaveGame* game = Tarvo::Framework::IO::SaveGame::Instance();
  return game != nullptr ? dynamic_cast<MyProfile*>(game->ActiveProfile()) : nullptr;
}

std::shared_ptr<GameState> SaveGame::LastState() {
  const std::string& text = Prefs::SaveState();
  if (text.empty()) return nullptr;
  if (!_LastRead || _LastRead->Text != text) {
    std::shared_ptr<GameState> state = GameState::CreateGameState();
    try {
      Tarvo::Framework::IO::SaveUtil::LoadFromXmlContent(*state, text);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("The saved round does not read: ") + e.what());
      state.reset();
    }
    // A failed read is cached too, with a null State, so the same damaged text is neither parsed
    // nor logged again.
    _LastRead = ReadRound{text, std::move(state)};
  }
  // Returns a copy, because a caller changing the shared state would alter what later callers
  // read.
  return _LastRead->State ? std::make_shared<GameState>(*_LastRead->State) : nullptr;
}

void SaveGame::SetLastState(const std::shared_ptr<GameState>& state) {
  if (!state) {
    Prefs::SetSaveState(std::string());
    return;
  }
  Prefs::SetSaveState(Tarvo::Framework::IO::SaveUtil::SaveToXmlContent(*state));
}

std::shared_ptr<Tarvo::Framework::IO::Profile> SaveGame::CreateProfile() { return std::make_shared<MyProfile>(); }

std::string SaveGame::SaveSecretKey() const {
  std::string key = Tarvo::Plugins::GameSecrets::Instance().SaveSecretKey();
  if (key.empty()) Engine::Log::Error("SaveSecretKey is empty");
  return key;
}

Tarvo::Framework::Database* SaveGame::Database() const { return GameDatabase::Instance(); }

void SaveGame::ReloadUI() {
  Tarvo::Framework::IO::SaveGame::ReloadUI();
  if (Engine::Scenes::ActiveScene().Name() == ReloadSceneName) return;
  LoadScene(ReloadSceneName);
}
