#include "game/GameReset.h"

#include "game/GameDatabase.h"
#include "game/GameEarlyInitializer.h"
#include "game/GameSaver.h"
#include "game/GameState.h"
#include "game/WordAssetLookup.h"

void ResetGameForTests() {
  ResetWordAssets();
  GameDatabase::ResetForTests();
  GameSaver::ResetForTests();
  GameEarlyInitializer::ResetForTests();
  Prefs::ResetForTests();
}
