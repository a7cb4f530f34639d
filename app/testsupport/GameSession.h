// Launches of the whole game for tests that play it through its screens: each
// launch is a child process of its own on one data folder, as separate starts of
// the game are, and reports by its exit code (0: every check held). Inside a
// launch, REQUIRE(cond, code) ends the play with that code and says on stderr
// which check failed and what was on top. Kill ends a launch the way the system
// kills a game: at once, with no quit notice and nothing saved on the way out.
// The launches draw offscreen; WG_E2E_WINDOW=1 with a DISPLAY shows them in a
// real window instead.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "app/testsupport/GameDriver.h"

#define REQUIRE(cond, code)                                                                                     \
  do {                                                                                                          \
    if (!(cond)) {                                                                                              \
      std::fprintf(stderr, "%s:%d: %s failed (%s)\n", __FILE__, __LINE__, #cond, driver.TopName().c_str()); \
      return code;                                                                                              \
    }                                                                                                           \
  } while (0)

namespace GameTesting {

// One launch of the game on dataDir; its exit code. 99: no display, 100: no child,
// 101: the child died.
int Launch(const std::string& dataDir, const std::function<int(GameDriver&)>& play);
// Ends the launch now with that exit code: no quit hooks run, nothing is flushed.
[[noreturn]] void Kill(int code = 0);

// From the splash to the start page at rest (or to a resumed round); on a first
// launch the help page comes up after the queue's build and is closed with the back key.
int ReachStartPage(GameDriver& driver);
// Start, then the start-up of the round until its board takes letters.
int StartRound(GameDriver& driver);
// From the result page, once its continue button has arrived, back to the start page.
int LeaveResultPage(GameDriver& driver);

int HeartCount();
long GemCount();
// The active profile's wins and losses; -1 each without a profile.
int Wins();
int Losses();

}  // namespace GameTesting
