#include "app/testsupport/GameSession.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "game/player/Hearts.h"
#include "game/player/UserData.h"
#include "game/round/GamePage.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"

namespace GameTesting {

namespace {

const UserData::Statistics* Stats() {
  MyProfile* profile = ::SaveGame::My();
  const ::UserData* data = profile != nullptr ? profile->Data() : nullptr;
  return data != nullptr ? data->Stats().get() : nullptr;
}

}  // namespace

int Launch(const std::string& dataDir, const std::function<int(GameDriver&)>& play) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return 100;
  if (child == 0) {
    int code = 0;
    {
      // WG_E2E_WINDOW=1 with a DISPLAY: the launches play in a real window, to be watched.
      const char* window = std::getenv("WG_E2E_WINDOW");
      const bool shown = window != nullptr && *window != '\0' && std::getenv("DISPLAY") != nullptr;
      GameDriver driver(dataDir, shown ? GameDriver::Display::Window : GameDriver::Display::Offscreen);
      code = driver.ok() ? play(driver) : 99;
    }
    // _exit: the display and driver libraries keep one-time allocations.
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

void Kill(int code) {
  std::fflush(nullptr);
  _exit(code);
}

int ReachStartPage(GameDriver& driver) {
  REQUIRE(driver.RunUntil([&] { return driver.TopPage() != nullptr; }, 8.0), 10);
  driver.RunUntil([&] { return driver.AtRest("HelpPage") || driver.AtRest("GamePage"); }, 4.0);
  if (driver.AtRest("HelpPage")) {
    driver.Run(0.5);
    driver.Screenshot("help-page");
    driver.Press(Engine::KeyCode::Escape);
  }
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage") || driver.AtRest("GamePage"); }, 6.0), 11);
  return 0;
}

int StartRound(GameDriver& driver) {
  REQUIRE(driver.Click("StartPage/Content/Start"), 20);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("GamePage"); }, 10.0), 21);
  REQUIRE(driver.RunUntil([&] { return driver.Find("Keyboard") != nullptr && driver.Game()->IsPlaying(); }, 6.0), 22);
  driver.Run(0.5);
  return 0;
}

int LeaveResultPage(GameDriver& driver) {
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("ResultPage"); }, 8.0), 30);
  REQUIRE(driver.RunUntil([&] { return driver.Find("ResultPage/Continue") != nullptr; }, 8.0), 31);
  REQUIRE(driver.Click("ResultPage/Continue"), 32);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 10.0), 33);
  return 0;
}

int HeartCount() { return ::Hearts::Instance() != nullptr ? ::Hearts::Instance()->Count() : -1; }

long GemCount() {
  GameDatabase* db = GameDatabase::Instance();
  return db != nullptr ? static_cast<long>(db->GetCurrencyCount(Tarvo::Framework::CurrencyType::Gem)) : -1;
}

int Wins() {
  const UserData::Statistics* stats = Stats();
  return stats != nullptr ? stats->Win() : -1;
}

int Losses() {
  const UserData::Statistics* stats = Stats();
  return stats != nullptr ? stats->Lose() : -1;
}

}  // namespace GameTesting
