// Resets the statics of the game folder for tests: the found word assets, the
// game database's, the autosave's, the hearts' and the main menu's instances,
// the start-up hook's closing flag, the kept text of the saved round and the
// tests' ad mediation.
#pragma once

void ResetGameForTests();
