#include "game/GameReset.h"

#include "game/GameAds.h"
#include "game/GameDatabase.h"
#include "game/GameEarlyInitializer.h"
#include "game/GameMainMenu.h"
#include "game/GameSaver.h"
#include "game/GameState.h"
#include "game/Hearts.h"
#include "game/SaveGame.h"
#include "game/WordAssetLookup.h"

void ResetGameForTests() {
  ResetWordAssets();
  GameDatabase::ResetForTests();
  GameSaver::ResetForTests();
  GameEarlyInitializer::ResetForTests();
  Prefs::ResetForTests();
  SaveGame::ResetForTests();
  Hearts::ResetForTests();
  GameMainMenu::ResetForTests();
  GameAds::SetMediationForTests(nullptr);
}
