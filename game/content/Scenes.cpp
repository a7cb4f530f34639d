// The game's scenes and service templates.
//   Service templates   "GlobalSettings" (economy and hint costs), "Database" (word
//                       list Version, hearts), "FadeScreen" (the black cover)
//   Splash scene        the logo page, then the main scene
//   Main scene          sounds, scheduler, save game, the page stack with every
//                       page and dialog, letterboxed at 540 x 960
#include <memory>

#include "core/FadeScreen.h"
#include "core/Global.h"
#include "core/Scheduler.h"
#include "core/SoundManager.h"
#include "core/SplashScreen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameDatabase.h"
#include "game/GameMainMenu.h"
#include "game/GamePage.h"
#include "game/GameSaver.h"
#include "game/GlobalSettings.h"
#include "game/Hearts.h"
#include "game/HelpPage.h"
#include "game/RateDialog.h"
#include "game/ResultPage.h"
#include "game/SaveGame.h"
#include "game/StartPage.h"
#include "game/StatisticsPage.h"
#include "game/StorePage.h"
#include "game/content/GameContent.h"
#include "game/content/PageKit.h"
#include "ui/BlockScreen.h"

namespace Content {

using Engine::UI::RectTransform;

namespace {

// ---------------------------------------------------------------------------
// Service templates

void GlobalSettingsTemplate(Engine::SceneObject& root) {
  auto& settings = root.AddComponent<GlobalSettings>();
  settings.WinReward = 10;
  settings.AnswerCost = 4;
  settings.RetryCost = 5;
  settings.HintCosts = {{HintType::ShowLetter, 10}, {HintType::RemoveLetters, 6}, {HintType::NewTry, 5}};
}

void DatabaseTemplate(Engine::SceneObject& root) {
  root.SetActive(false);
  auto hearts = Engine::SceneObject::Create("Hearts", &root);
  hearts->AddComponent<Hearts>().Id = 1;
  auto& db = root.AddComponent<GameDatabase>();
  db.Id = 1;
  db.Version = 1;
  db.DefaultGem = 100;
  root.SetActive(true);
}

void FadeScreenTemplate(Engine::SceneObject& root) {
  root.AddComponent<RectTransform>();
  root.AddComponent<Engine::UI::Canvas>().SetSortingOrder(32000);
  RectTransform& cover = Element("Cover", root);
  auto& image = cover.gameObject().AddComponent<Engine::UI::Image>();
  image.SetSprite(WhiteSprite());
  image.SetColor(kPageColor);
  auto& fader = root.AddComponent<Tarvo::Framework::UI::FadeScreen>();
  fader.UIElement = &image;
  fader.FadeInTime = 0.4f;
  fader.FadeOutTime = 0.4f;
}

// The three long-lived objects, made when the scene finds none (after a splash,
// the start-up hook has made nothing).
void EnsureServices() {
  if (Tarvo::Framework::Global::Instance() == nullptr) Engine::Templates::Instantiate("GlobalSettings");
  if (GameDatabase::Instance() == nullptr) Engine::Templates::Instantiate("Database");
  if (Tarvo::Framework::UI::FadeScreen::Instance() == nullptr) Engine::Templates::Instantiate("FadeScreen");
}

// A canvas scaled to the 540 x 960 reference, with a frame of exactly that size
// in its middle: wider or taller windows show the background around it.
RectTransform& LetterboxedFrame(const std::string& name, int order) {
  auto root = Engine::SceneObject::Create(name);
  root->AddComponent<RectTransform>();
  root->AddComponent<Engine::UI::Canvas>().SetSortingOrder(order);
  auto& scaler = root->AddComponent<Engine::UI::CanvasScaler>();
  scaler.uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {540, 960};
  scaler.screenMatchMode = Engine::UI::CanvasScaler::ScreenMatchMode::Shrink;
  root->AddComponent<Engine::UI::Image>().SetColor(Hex(0x141B2D));
  RectTransform& frame = Element("Frame", *root);
  Box(frame, {0.5f, 0.5f}, {540, 960});
  return frame;
}

// ---------------------------------------------------------------------------
// Splash

class LogoPage : public Tarvo::Framework::SplashPage {};

void BuildSplash(Engine::Scene&) {
  if (Tarvo::Framework::UI::FadeScreen::Instance() == nullptr) Engine::Templates::Instantiate("FadeScreen");
  RectTransform& frame = LetterboxedFrame("Splash", 0);
  frame.gameObject().AddComponent<Engine::UI::Image>().SetColor(kPageColor);
  RectTransform& logo = Element("Logo", frame);
  Box(logo, {0.5f, 0.55f}, {440, 110});
  const Engine::Color colors[] = {Hex(0x05E27B), Hex(0xFFA500), Hex(0x848484), Hex(0x05E27B)};
  const char* letters[] = {"\uFEED", "\uFE8D", "\uFB8A", "\uFEE9"};  // و ا ژ ه, isolated
  for (int i = 0; i < 4; ++i) {
    RectTransform& tile = Element("Tile" + std::to_string(i), logo);
    Box(tile, {0.5f, 0.5f}, {96, 96}, {156 - 104.0f * static_cast<float>(i), 0});
    Panel(tile, colors[i]);
    RectTransform& letter = Element("Letter", tile);
    Label(letter, 58, Engine::Color(1, 1, 1, 1), Engine::UI::TextAnchor::MiddleCenter, true).SetText(letters[i]);
  }
  auto& page = logo.gameObject().AddComponent<LogoPage>();
  page.MinDuration = 0.6f;
  page.MaxDuration = 1.2f;
  auto& splash = frame.gameObject().AddComponent<Tarvo::Framework::SplashScreen>();
  splash.SceneToLoad = kMainScene;
  splash.FastEscape = true;
  splash.Pages = {Engine::Ref<Tarvo::Framework::SplashPage>(&page)};
}

// ---------------------------------------------------------------------------
// Main

void BuildSounds() {
  auto sounds = Engine::SceneObject::Create("Sounds");
  sounds->SetActive(false);
  sounds->AddComponent<Engine::AudioSource>();
  auto& manager = sounds->AddComponent<Tarvo::Framework::Audio::SoundManager>();
  for (const char* name : kSoundNames) {
    if (auto clip = Engine::AudioClip::Load(name)) manager.Clips.push_back({name, clip});
  }
  sounds->SetActive(true);
}

void BuildMain(Engine::Scene&) {
  EnsureServices();
  Engine::SceneObject::Create("Scheduler")->AddComponent<Tarvo::Framework::Modules::Scheduler>();
  BuildSounds();
  auto save = Engine::SceneObject::Create("SaveGame");
  save->AddComponent<::SaveGame>();
  save->AddComponent<GameSaver>();

  RectTransform& frame = LetterboxedFrame("UI", 0);
  Engine::SceneObject& menuObject = frame.gameObject();
  menuObject.SetActive(false);

  StartPage& start = BuildStartPage(frame);
  GamePage& game = BuildGamePage(frame);
  ResultPage& result = BuildResultPage(frame);
  StatisticsPage& statistics = BuildStatisticsPage(frame);
  StorePage& store = BuildStorePage(frame);
  HelpPage& help = BuildHelpPage(frame);
  AskDialog& ask = BuildAskDialog(frame);
  HeartDialog& hearts = BuildHeartDialog(frame);
  TransactionDialog& transaction = BuildTransactionDialog(frame);
  RateDialog& rate = BuildRateDialog(frame);
  Tarvo::Framework::UI::Dialog& waiting = BuildWaitingDialog(frame);

  // The dim layer between the pages and the dialogs.
  RectTransform& dim = Element("DialogBlockScreen", frame);
  Place(dim, {-1, -1}, {2, 2});
  auto& dimImage = dim.gameObject().AddComponent<Engine::UI::Image>();
  dimImage.SetSprite(WhiteSprite());
  dimImage.SetColor(Hex(0x000000, 0.55f));
  auto& block = dim.gameObject().AddComponent<Tarvo::Framework::UI::BlockScreen>();
  dim.gameObject().SetActive(false);

  // The exit sign: a second back press quits.
  RectTransform& exitSign = Element("ExitSign", frame);
  Box(exitSign, {0.5f, 0}, {420, 70}, {0, 150});
  Panel(exitSign, Hex(0x1B1B1B, 0.92f)).SetRaycastTarget(false);
  RectTransform& exitText = Element("Text", exitSign);
  PersianLabel(exitText, 26, Engine::Color(1, 1, 1, 1), "MSG_Quit", Engine::UI::TextAnchor::MiddleCenter, true);
  exitSign.gameObject().AddComponent<HideAfter>().Seconds = 2.0f;
  exitSign.gameObject().AddComponent<PopIn>().From = {0.8f, 0.8f, 1};

  start.Game = &game;
  start.Store = &store;
  start.Help = &help;
  start.Statistics = &statistics;
  start.HeartDialog = &hearts;
  start.UpdateDatabaseDialog = &waiting;
  start.Rate = &rate;
  game.Result = &result;
  result.StartPage = &start;
  result.Statistics = &statistics;
  result.Rate = &rate;
  game.Ask = &ask;

  auto& menu = menuObject.AddComponent<GameMainMenu>();
  menu.StartPage = &start;
  menu.DialogBlockScreen = &block;
  menu.ExitSign = &exitSign.gameObject();
  menu.Store = &store;
  menu.Game = &game;
  menu.Transaction = &transaction;
  menu.Ask = &ask;
  // Pages find their manager when first shown; the result page is shown by the
  // game page's call, before it has ever been active.
  for (auto* page : menuObject.GetComponentsInChildren<Tarvo::Framework::UI::BasePage>(true)) page->SetMenu(&menu);
  menuObject.SetActive(true);
}

}  // namespace

void RegisterServiceTemplates() {
  Engine::Templates::Register("GlobalSettings", GlobalSettingsTemplate);
  Engine::Templates::Register("Database", DatabaseTemplate);
  Engine::Templates::Register("FadeScreen", FadeScreenTemplate);
}

void RegisterScenes() {
  Engine::Scenes::Register(kSplashScene, BuildSplash);
  Engine::Scenes::Register(kMainScene, BuildMain);
  Engine::Scenes::Register(kReloadScene, BuildMain);
}

void RegisterGameContent() {
  RegisterServiceTemplates();
  RegisterBoardTemplates();
  RegisterScenes();
}

}  // namespace Content
