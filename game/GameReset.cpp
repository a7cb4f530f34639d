#include "game/GameReset.h"

#include "game/GameDatabase.h"
#include "game/WordAssetLookup.h"

void ResetGameForTests() {
  ResetWordAssets();
  GameDatabase::ResetForTests();
}
