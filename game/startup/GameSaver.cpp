/*
 * Saves on a repeating timer polled in Update; Begin and End also record the request, so that
 * Awake can pick it up.
 */
#include "game/startup/GameSaver.h"

#include "game/words/GameDatabase.h"
#include "savegame/ProfileRecords.h"
#include "savegame/SaveGame.h"

using BaseSaveGame = Tarvo::Framework::IO::SaveGame;

void GameSaver::Begin() {
  _BeginRequested = true;
  if (GameSaver* saver = Instance()) saver->_TW.Begin(INTERVAL);
}

void GameSaver::End() {
  _BeginRequested = false;
  if (GameSaver* saver = Instance()) saver->_TW.End();
}

void GameSaver::SaveNow(bool saveToCloud) {
  if (BaseSaveGame* game = BaseSaveGame::Instance()) game->Save(saveToCloud);
}

void GameSaver::ResetForTests() {
  _Instance.Reset();
  _BeginRequested = false;
}

void GameSaver::Awake() {
  _Instance = this;
  if (_BeginRequested) _TW.Begin(INTERVAL);
}

void GameSaver::OnDestroy() {
  // A newer saver may have taken over the reference; only the current one clears it.
  if (_Instance.Get() == this) _Instance.Reset();
}

void GameSaver::Update() {
  if (!_TW.IsEnabledAndOver()) return;
  // Restarted before the checks, so a tick without a save game or a change still leads to the next
  // one.
  _TW.Begin(INTERVAL);
  BaseSaveGame* game = BaseSaveGame::Instance();
  if (game == nullptr) return;
  const GameDatabase* db = GameDatabase::Instance();
  Tarvo::Framework::IO::Profile* profile = game->ActiveProfile();
  const bool changed = (db != nullptr && db->IsChanged()) || (profile != nullptr && profile->IsDirty());
  if (!changed) return;
  game->Save(false);
  if (profile != nullptr) profile->ClearDirtyAll();
}
