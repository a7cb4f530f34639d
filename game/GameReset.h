// Resets the statics of the game folder for tests: the found word assets, the
// game database's and the autosave's instances, the start-up hook's closing
// flag and the kept text of the saved round.
#pragma once

void ResetGameForTests();
