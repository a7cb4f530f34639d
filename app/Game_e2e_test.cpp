// The whole game played through its screens: each launch runs in a child process
// of its own on one data folder, as separate starts of the game would, and clicks
// the on-screen keyboard and buttons where a player sees them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/testsupport/GameSession.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/testing/GoldenImage.h"
#include "engine/platform/testsupport/TempFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/round/CharRow.h"
#include "game/words/GameDatabase.h"
#include "game/round/GamePage.h"
#include "game/player/Hearts.h"
#include "game/round/Keyboard.h"
#include "game/pages/ResultPage.h"
#include "game/startup/SaveGame.h"
#include "game/player/UserData.h"
#include "savegame/SaveGame.h"

namespace {

using GameTesting::GameDriver;
using GameTesting::GemCount;
using GameTesting::HeartCount;
using GameTesting::Launch;
using GameTesting::ReachStartPage;
using GameTesting::StartRound;
using Word = std::vector<PersianChar>;

// The screen's rows from `top` to `bottom` (pixels from the top) against the
// golden testdata/<name>.png; false, with the reason on stderr, when they differ.
// The game's own clock is manual, so a screen at rest draws the same each run.
bool BandMatchesGolden(GameDriver& driver, const std::string& name, int top, int bottom) {
  const char* testdata = std::getenv("WG_TESTDATA");
  Engine::SdlBackend* window = driver.window();
  if (testdata == nullptr || window == nullptr) return false;
  Engine::Testing::TempFolder folder;
  const std::string shot = folder.Path() + "/screen.png";
  if (!window->SaveScreenshot(shot)) return false;
  auto bytes = Engine::Files::ReadAll(shot);
  auto image = bytes ? Engine::DecodeImage(*bytes) : std::nullopt;
  if (!image || top < 0 || bottom > image->height || top >= bottom) return false;
  const auto row = static_cast<std::size_t>(image->width) * 4;
  const Engine::Bytes band(image->rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                           image->rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
  const std::string cut = folder.Path() + "/" + name + ".png";
  if (!Engine::Files::ReplaceAtomically(cut, Engine::EncodePng(image->width, bottom - top, band))) return false;
  const auto result = Engine::Testing::MatchesGolden(cut, std::string(testdata) + "/" + name + ".png");
  if (!result) std::fprintf(stderr, "%s: %s\n", name.c_str(), result.message());
  return static_cast<bool>(result);
}

// The text a label hands on to be shaped and drawn.
std::string LabelText(GameDriver& driver, const std::string& path) {
  Engine::SceneObject* object = driver.Find(path);
  auto* text = object != nullptr ? object->GetComponent<Engine::UI::Text>() : nullptr;
  return text != nullptr ? text->text() : "<none>";
}

// Waits out the autosave, so the next launch finds what this one did.
void Leave(GameDriver& driver) { driver.Run(2.5); }

int WinInThree(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  driver.Run(0.4);
  driver.Screenshot("start-page");
  REQUIRE(HeartCount() == 5 && GemCount() == 100, 30);
  // The balances read in Persian digit shapes; the hearts' string keeps U+0665
  // as the display format writes it.
  REQUIRE(BandMatchesGolden(driver, "start_page", 0, 960), 29);
  REQUIRE(LabelText(driver, "StartPage/Content/Header/Hearts/Count") == "\xD9\xA5", 29);
  if (int code = StartRound(driver)) return code;
  REQUIRE(HeartCount() == 4, 31);
  // Before any guess: the header (hearts "4", the level) and the keyboard with
  // the hint button ("show one letter", shaped with the Arabic kaf's final form)
  // and the kaf key, drawn with the Persian shapes; the hearts' string is still
  // U+0664.
  REQUIRE(BandMatchesGolden(driver, "round_header", 0, 77), 29);
  REQUIRE(BandMatchesGolden(driver, "round_keyboard", 680, 960), 29);
  REQUIRE(LabelText(driver, "GamePage/Header/Hearts/Count") == "\xD9\xA4", 29);
  GamePage* page = driver.Game();
  const Word answer = Keyboard::ConvertText(page->State()->Answer());
  const auto wrong = driver.WrongWords(2);
  REQUIRE(wrong.size() == 2, 32);
  // An unknown word is refused with its sign and spends no row.
  const Word unknown(answer.size(), PersianChar::Zah);
  REQUIRE(driver.Type(unknown) && driver.Click("Keyboard/Submit"), 33);
  driver.Run(0.2);
  REQUIRE(driver.Find("NotExistSign") != nullptr && page->ActiveRow() == 0, 34);
  for (std::size_t i = 0; i < answer.size(); ++i) driver.Click("Keyboard/Erase");
  REQUIRE(page->Row(0)->GetChar(0) == PersianChar::None, 35);

  REQUIRE(driver.Guess(wrong[0]) && driver.Guess(wrong[1]), 36);
  REQUIRE(page->ActiveRow() == 2, 37);
  // Judged rows: every block coloured, the keyboard's keys after them.
  for (int r = 0; r < 2; ++r) {
    for (int i = 0; i < static_cast<int>(answer.size()); ++i) REQUIRE(page->Row(r)->GetState(i) != KeyState::Normal, 38);
  }
  // The hint panel opens over the keyboard and closes again.
  REQUIRE(driver.Click("HintButton"), 48);
  driver.Run(0.6);
  REQUIRE(driver.Find("HintPanel") != nullptr, 49);
  driver.Screenshot("hint-panel");
  REQUIRE(driver.Click("HintPanel/Sheet/Close"), 49);
  REQUIRE(driver.RunUntil([&] { return driver.Find("HintPanel") == nullptr; }, 3.0), 49);
  REQUIRE(driver.Type({answer[0], answer[1]}), 39);
  driver.Run(0.3);
  driver.Screenshot("round");
  for (std::size_t i = 2; i < answer.size(); ++i) REQUIRE(driver.Type({answer[i]}), 39);
  REQUIRE(driver.Click("Keyboard/Submit"), 40);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("ResultPage"); }, 8.0), 41);
  REQUIRE(driver.RunUntil([&] { return driver.Find("ResultPage/Continue") != nullptr; }, 6.0), 42);
  driver.Run(0.5);
  driver.Screenshot("result-page");
  // Winning on the third row of six: the base reward and three rows not needed.
  const long reward = ResultPage::ComputeReward(10, 2, 6);
  REQUIRE(GemCount() == 100, 43);
  REQUIRE(driver.Click("ResultPage/Continue"), 44);
  // The reward counts into the balance gem by gem.
  REQUIRE(driver.RunUntil([&] { return GemCount() > 100 && GemCount() < 100 + reward; }, 2.0), 45);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 8.0), 46);
  REQUIRE(GemCount() == 100 + reward, 47);
  Leave(driver);
  return 0;
}

int LoseAll(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  if (int code = StartRound(driver)) return code;
  REQUIRE(HeartCount() == 3, 50);
  // A letter bought through its cell in the hint panel shows in the result row.
  const long before = GemCount();
  GamePage* page = driver.Game();
  const Word answer = Keyboard::ConvertText(page->State()->Answer());
  REQUIRE(driver.Click("HintButton"), 70);
  driver.Run(0.6);
  Engine::SceneObject* cells = driver.Find("HintPanel/Sheet/HintHINT_ShowLetter/Cells");
  REQUIRE(cells != nullptr && cells->ChildCount() > 1, 71);
  REQUIRE(driver.Click(cells->GetChild(1)), 72);
  driver.Run(0.6);
  REQUIRE(GemCount() == before - 10, 73);
  REQUIRE(page->ResultRow() != nullptr && page->ResultRow()->GetChar(1) == answer[1], 74);
  if (driver.Find("HintPanel") != nullptr) REQUIRE(driver.Click("HintPanel/Sheet/Close"), 75);
  REQUIRE(driver.RunUntil([&] { return driver.Find("HintPanel") == nullptr; }, 3.0), 75);
  const auto wrong = driver.WrongWords(6);
  REQUIRE(wrong.size() == 6, 51);
  for (const Word& w : wrong) REQUIRE(driver.Guess(w), 52);
  // Rows used up: one more row is offered for gems; no.
  REQUIRE(driver.RunUntil([&] { return driver.TopDialog() != nullptr; }, 4.0), 53);
  driver.Run(0.5);
  driver.Screenshot("one-more-try");
  REQUIRE(driver.Click("AskDialog/Card/No"), 54);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("ResultPage"); }, 8.0), 55);
  // A loss offers the answer, for gems or after an ad.
  REQUIRE(driver.RunUntil([&] { return driver.Find("ResultPage/AnswerOptions") != nullptr; }, 6.0), 58);
  REQUIRE(driver.RunUntil([&] { return driver.Find("ResultPage/Continue") != nullptr; }, 6.0), 59);
  driver.Run(0.5);
  driver.Screenshot("result-page-lost");
  REQUIRE(driver.Click("ResultPage/Continue"), 56);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 8.0), 57);
  Leave(driver);
  return 0;
}

int CheckAfterTwoRounds(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  REQUIRE(driver.AtRest("StartPage"), 60);
  REQUIRE(HeartCount() == 3, 61);
  REQUIRE(GameDatabase::Instance()->GameLevel() == 2, 62);
  MyProfile* profile = ::SaveGame::My();
  REQUIRE(profile != nullptr && profile->Data() != nullptr && profile->Data()->Stats() != nullptr, 63);
  const auto& stats = *profile->Data()->Stats();
  REQUIRE(stats.Win() == 1 && stats.Lose() == 1, 64);
  REQUIRE(stats.Rows().size() == 6 && stats.Rows()[2] == 1, 65);
  // The reward, less the letter bought in the lost round.
  REQUIRE(GemCount() == 100 + ResultPage::ComputeReward(10, 2, 6) - 10, 66);
  REQUIRE(driver.Click("StartPage/Content/Statistics"), 67);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StatisticsPage"); }, 3.0), 68);
  driver.Run(0.5);
  driver.Screenshot("statistics-page");
  // The counts and the guess rows 1 to 6 in Persian digit shapes.
  REQUIRE(BandMatchesGolden(driver, "statistics_page", 0, 960), 67);
  driver.Press(Engine::KeyCode::Escape);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 3.0), 69);
  REQUIRE(driver.Click("StartPage/Content/Store"), 70);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StorePage"); }, 3.0), 71);
  driver.Run(0.5);
  driver.Screenshot("store-page");
  return 0;
}

TEST(GameEndToEnd, AWonRoundThenALostRoundAreKeptAcrossLaunches) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  ASSERT_EQ(Launch(data.Path(), WinInThree), 0) << "the won round";
  ASSERT_EQ(Launch(data.Path(), LoseAll), 0) << "the lost round";
  EXPECT_EQ(Launch(data.Path(), CheckAfterTwoRounds), 0) << "the next launch";
}

// The first guess typed on the physical keyboard: letters, Backspace, Return.
int GuessOnceAndClose(GameDriver& driver) {
  if (int code = ReachStartPage(driver)) return code;
  if (int code = StartRound(driver)) return code;
  const auto wrong = driver.WrongWords(1);
  REQUIRE(wrong.size() == 1, 80);
  GamePage* page = driver.Game();
  const Word& w = wrong[0];
  Engine::UI::EventSystem::TextInput(GameDriver::Typed(w));
  driver.Run(0.1);
  for (std::size_t i = 0; i < w.size(); ++i) REQUIRE(page->Row(0)->GetChar(static_cast<int>(i)) == w[i], 81);
  driver.Press(Engine::KeyCode::Backspace);
  REQUIRE(page->Row(0)->GetChar(static_cast<int>(w.size()) - 1) == PersianChar::None, 82);
  Engine::UI::EventSystem::TextInput(GameDriver::Typed({w.back()}));
  driver.Press(Engine::KeyCode::Return);
  REQUIRE(driver.RunUntil([&] { return !page->IsSubmitting() && page->ActiveRow() == 1; }, 5.0), 83);
  return 0;  // the window closes mid-round
}

int ResumedRound(GameDriver& driver) {
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("GamePage"); }, 10.0), 90);
  REQUIRE(driver.RunUntil([&] { return driver.Game()->State() != nullptr && driver.Game()->ActiveRow() == 1; }, 6.0), 91);
  REQUIRE(driver.Game()->Row(0)->GetState(0) != KeyState::Normal, 92);
  REQUIRE(HeartCount() == 4, 93);
  return 0;
}

TEST(GameEndToEnd, ARoundTypedOnThePhysicalKeyboardAndClosedMidwayResumesAtTheNextLaunch) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  EXPECT_EQ(Launch(data.Path(), GuessOnceAndClose), 0);
  EXPECT_EQ(Launch(data.Path(), ResumedRound), 0);
}

// --- the keyboard alone ------------------------------------------------------------------

// A key pressed and released on the window as SDL reports it, then a few frames.
void WindowKey(GameDriver& driver, SDL_Keycode key) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    driver.Run(driver.FrameTime());
  }
  driver.Run(0.2);
}

// Text typed on the window's keyboard, as SDL hands it on.
void WindowText(GameDriver& driver, const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", utf8.c_str());
  SDL_PushEvent(&e);
  driver.Run(driver.FrameTime());
}

bool Selected(GameDriver& driver, const std::string& path) {
  Engine::SceneObject* target = driver.Find(path);
  return target != nullptr && Engine::UI::EventSystem::currentSelectedGameObject() == target;
}

// Tab until the control at `path` holds the selection (a page has few controls).
bool TabTo(GameDriver& driver, const std::string& path) {
  for (int i = 0; i < 40 && !Selected(driver, path); ++i) WindowKey(driver, SDLK_TAB);
  return Selected(driver, path);
}

int WinWithKeysAlone(GameDriver& driver) {
  REQUIRE(driver.window() != nullptr, 120);
  REQUIRE(driver.RunUntil([&] { return driver.TopPage() != nullptr; }, 8.0), 121);
  driver.RunUntil([&] { return driver.AtRest("HelpPage"); }, 4.0);
  if (driver.AtRest("HelpPage")) WindowKey(driver, SDLK_ESCAPE);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 6.0), 122);
  driver.Run(0.4);
  const long gems = GemCount();
  // The arrows reach a control from nothing selected; Tab walks on to Start.
  WindowKey(driver, SDLK_DOWN);
  REQUIRE(Engine::UI::EventSystem::currentSelectedGameObject() != nullptr, 123);
  REQUIRE(TabTo(driver, "StartPage/Content/Start"), 124);
  WindowKey(driver, SDLK_RETURN);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("GamePage"); }, 10.0), 125);
  REQUIRE(driver.RunUntil([&] { return driver.Find("Keyboard") != nullptr && driver.Game()->IsPlaying(); }, 6.0), 126);
  driver.Run(0.5);
  GamePage* page = driver.Game();
  const Word answer = Keyboard::ConvertText(page->State()->Answer());
  const auto wrong = driver.WrongWords(1);
  REQUIRE(wrong.size() == 1, 127);
  WindowText(driver, GameDriver::Typed(wrong[0]));
  WindowKey(driver, SDLK_RETURN);
  REQUIRE(driver.RunUntil([&] { return !page->IsSubmitting() && page->ActiveRow() == 1; }, 5.0), 128);
  WindowText(driver, GameDriver::Typed(answer));
  WindowKey(driver, SDLK_RETURN);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("ResultPage"); }, 8.0), 129);
  REQUIRE(driver.RunUntil([&] { return driver.Find("ResultPage/Continue") != nullptr; }, 6.0), 130);
  driver.Run(0.5);
  REQUIRE(TabTo(driver, "ResultPage/Continue"), 131);
  WindowKey(driver, SDLK_SPACE);
  REQUIRE(driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 10.0), 132);
  REQUIRE(GemCount() == gems + ResultPage::ComputeReward(10, 1, 6), 133);
  return 0;
}

TEST(GameEndToEnd, ARoundIsWonWithTheKeyboardAloneFromTheStartPage) {
  Engine::Testing::TempFolder data;
  ASSERT_FALSE(data.Path().empty());
  EXPECT_EQ(Launch(data.Path(), WinWithKeysAlone), 0);
}

}  // namespace
