// The game's content, built in code: the scenes "SplashScreen", "Main" (the page
// stack with every page and dialog) and "Reload" (the same, entered after a
// profile hand-over), and the object templates "GlobalSettings", "Database" (with
// its Hearts child), "FadeScreen", "Block", "Row", "ResultRow" and "Key", with the
// values set in the editor. RegisterGameContent() registers them all; it may be
// called again (a name registered again is replaced).
// The page builders below make one page or dialog under `parent` (the page
// stack's frame, 540 x 960 reference pixels) and answer its component; the main
// scene wires their references to each other.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/round/PersianChar.h"

namespace Engine::UI {
class Button;
class RectTransform;
}  // namespace Engine::UI

class AskDialog;
class GamePage;
class HelpPage;
class HeartDialog;
class Keyboard;
class RateDialog;
class ResultPage;
class StartPage;
class StatisticsPage;
class StorePage;
class TransactionDialog;
class UIPage;
namespace Tarvo::Framework::UI {
class Dialog;
}

namespace Content {

inline constexpr const char* kSplashScene = "SplashScreen";
inline constexpr const char* kMainScene = "Main";
inline constexpr const char* kReloadScene = "Reload";

// The sounds the game plays by name; files "<name>.wav" among the assets.
inline constexpr std::array<const char*, 7> kSoundNames = {"Popup3", "StartGame1", "StartGame2", "StartGame3",
                                                           "Win",    "Lose",       "GemCounter"};

void RegisterGameContent();

// Templates and scenes by area.
void RegisterBoardTemplates();
void RegisterServiceTemplates();
void RegisterScenes();

// Board.
const std::array<std::vector<PersianChar>, 3>& KeyboardRows();
Keyboard& BuildKeyboard(Engine::UI::RectTransform& parent, std::function<void()> submit,
                        Engine::UI::Button** submitButton);

// Pages and dialogs.
StartPage& BuildStartPage(Engine::UI::RectTransform& parent);
GamePage& BuildGamePage(Engine::UI::RectTransform& parent);
ResultPage& BuildResultPage(Engine::UI::RectTransform& parent);
StatisticsPage& BuildStatisticsPage(Engine::UI::RectTransform& parent);
StorePage& BuildStorePage(Engine::UI::RectTransform& parent);
HelpPage& BuildHelpPage(Engine::UI::RectTransform& parent);
AskDialog& BuildAskDialog(Engine::UI::RectTransform& parent);
HeartDialog& BuildHeartDialog(Engine::UI::RectTransform& parent);
TransactionDialog& BuildTransactionDialog(Engine::UI::RectTransform& parent);
RateDialog& BuildRateDialog(Engine::UI::RectTransform& parent);
Tarvo::Framework::UI::Dialog& BuildWaitingDialog(Engine::UI::RectTransform& parent);

}  // namespace Content
