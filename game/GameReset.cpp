#include "game/GameReset.h"

#include "game/pages/GameMainMenu.h"
#include "game/player/Hearts.h"
#include "game/round/GameState.h"
#include "game/startup/GameAds.h"
#include "game/startup/GameEarlyInitializer.h"
#include "game/startup/GameSaver.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"
#include "game/words/WordAssetLookup.h"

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
