// Resets the statics of the game folder for tests: the found word assets and
// the game database's instance.
#pragma once

void ResetGameForTests();
