// The game's scenes and service templates.
//   Service templates   "GlobalSettings" (economy and hint costs), "Database" (word
//                       list Version, hearts), "FadeScreen" (the black cover)
//   Splash scene        the logo page, then the main scene
//   Main scene          sounds, scheduler, save game, the ad mediation with its
//                       zones and the banner, the page stack with every page and
//                       dialog, letterboxed at 540 x 960
#include <memory>

#include "ads/InterstitialUI.h"
#include "ads/StandardBanner.h"
#include "core/Global.h"
#include "core/animation/FadeScreen.h"
#include "core/audio/SoundManager.h"
#include "core/loading/SplashScreen.h"
#include "core/modules/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/content/PageKit.h"
#include "game/pages/GameMainMenu.h"
#include "game/pages/HelpPage.h"
#include "game/pages/RateDialog.h"
#include "game/pages/ResultPage.h"
#include "game/pages/StartPage.h"
#include "game/pages/StatisticsPage.h"
#include "game/pages/StorePage.h"
#include "game/player/HeartDialog.h"
#include "game/player/Hearts.h"
#include "game/round/GamePage.h"
#include "game/startup/GameSaver.h"
#include "game/startup/GlobalSettings.h"
#include "game/startup/SaveGame.h"
#include "game/words/GameDatabase.h"
#include "ui/pages/BlockScreen.h"

namespace Content {

using Engine::UI::RectTransform;

namespace {

// ---------------------------------------------------------------------------
// Service templates

void GlobalSettingsTemplate(Engine::SceneObject& root) {
  // RetryCost and the NewTry entry of HintCosts both hold 5, and nothing here ties one to the
  // other, so a change to one leaves the other as it was.
  auto& settings = root.AddComponent<GlobalSettings>();
  settings.WinReward = 10;
  settings.AnswerCost = 4;
  settings.RetryCost = 5;
  settings.HintCosts = {{HintType::ShowLetter, 10}, {HintType::RemoveLetters, 6}, {HintType::NewTry, 5}};
}

// The object is filled while switched off and switched on last, so activation finds the Hearts
// child, both Ids, the Version and the DefaultGem already in place. A field set after the last
// line would come too late for code that reads it on activation.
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

// The sorting order 32000 puts the cover above the other canvases built here: the pages at 0 and
// the ad panel at 30000. The fader sits on the root and works on the image of its child through
// UIElement, so both belong to one object tree.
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
  // Each service is asked for by its Instance() first, so a service that is still alive is kept
  // and not made twice. This matters because BuildMain runs for the main scene and again for the
  // reload scene, and because BuildSplash may already have made the FadeScreen.
  if (Tarvo::Framework::Global::Instance() == nullptr) Engine::Templates::Instantiate("GlobalSettings");
  if (GameDatabase::Instance() == nullptr) Engine::Templates::Instantiate("Database");
  if (Tarvo::Framework::UI::FadeScreen::Instance() == nullptr) Engine::Templates::Instantiate("FadeScreen");
}

// A canvas scaled to the 540 x 960 reference, with a frame of exactly that size
// in its middle: wider or taller windows show the background around it.
// With `room`, the frame also keeps clear of the ad banner.
RectTransform& LetterboxedFrame(const std::string& name, int order, bool background = true, bool room = false) {
  // The canvas root is made here, but the caller gets the frame, its child. Content added to the
  // frame stays within the 540 x 960 area, while whatever belongs to the whole window, such as the
  // background and the scaler, sits on the root.
  auto root = Engine::SceneObject::Create(name);
  root->AddComponent<RectTransform>();
  root->AddComponent<Engine::UI::Canvas>().SetSortingOrder(order);
  auto& scaler = root->AddComponent<Engine::UI::CanvasScaler>();
  scaler.uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // With Expand the smaller of the two ratios sets the scale. A 1080 x 1920 window gives 2 and 2,
  // so the frame fills it; a 1920 x 1080 window gives 3.56 and 1.125, so the frame is drawn 607.5
  // x 1080 with free space left and right.
  scaler.referenceResolution = {540, 960};
  // Expand: the whole frame stays on screen, the window's extra width or height around it.
  scaler.screenMatchMode = Engine::UI::CanvasScaler::ScreenMatchMode::Expand;
  // The colour goes on the root and not on the frame, so it also fills the margins. The ad panel
  // passes false, which leaves the page behind it visible.
  if (background) root->AddComponent<Engine::UI::Image>().SetColor(Hex(0x141B2D));
  RectTransform& frame = Element("Frame", *root);
  Box(frame, {0.5f, 0.5f}, {540, 960});
  // BannerRoom gets pointers to the scaler on its own object and to the frame below it, so it can
  // only be set up once both exist.
  if (room) {
    auto& banner = root->AddComponent<BannerRoom>();
    banner.Scaler = &scaler;
    banner.Frame = &frame;
  }
  return frame;
}

// ---------------------------------------------------------------------------
// Splash

class LogoPage : public Tarvo::Framework::SplashPage {};

// Of the three services only the FadeScreen is made here; the settings and the database wait for
// EnsureServices in the main scene.
void BuildSplash(Engine::Scene&) {
  if (Tarvo::Framework::UI::FadeScreen::Instance() == nullptr) Engine::Templates::Instantiate("FadeScreen");
  RectTransform& frame = LetterboxedFrame("Splash", 0);
  frame.gameObject().AddComponent<Engine::UI::Image>().SetColor(kPageColor);
  RectTransform& logo = Element("Logo", frame);
  Box(logo, {0.5f, 0.55f}, {500, 110});
  // Colours and letters are parallel arrays read with the same index, and the loop below has its
  // bound 6 written out. A longer or shorter logo needs all three changed together.
  const Engine::Color colors[] = {Hex(0x05E27B), Hex(0xFFA500), Hex(0x848484), Hex(0x05E27B), Hex(0x848484), Hex(0xFFA500)};
  const char* letters[] = {"\uFEED", "\uFE8D", "\uFB8A", "\uFB92", "\uFE8D", "\uFEE5"};  // و ا ژ گ ا ن, isolated
  for (int i = 0; i < 6; ++i) {
    RectTransform& tile = Element("Tile" + std::to_string(i), logo);
    // The first letter goes to the right end, as the word reads from right to left: tile 0 sits at
    // x = 195, tile 1 at 117, tile 5 at -195. A step of 78 with tiles 72 wide leaves gaps of 6,
    // and the row takes 462 of the logo's 500.
    Box(tile, {0.5f, 0.5f}, {72, 72}, {195 - 78.0f * static_cast<float>(i), 0});
    Panel(tile, colors[i]);
    RectTransform& letter = Element("Letter", tile);
    Label(letter, 44, Engine::Color(1, 1, 1, 1), Engine::UI::TextAnchor::MiddleCenter, true).SetText(letters[i]);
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
  // The object stays off until the clip list is full, so the manager is activated with its clips
  // and with an AudioSource beside it.
  auto sounds = Engine::SceneObject::Create("Sounds");
  sounds->SetActive(false);
  sounds->AddComponent<Engine::AudioSource>();
  auto& manager = sounds->AddComponent<Tarvo::Framework::Audio::SoundManager>();
  for (const char* name : kSoundNames) {
    // A clip that fails to load is skipped and the rest still go in. Positions in Clips can
    // therefore differ from those in kSoundNames, and the stored name is what identifies a clip.
    if (auto clip = Engine::AudioClip::Load(name)) manager.Clips.push_back({name, clip});
  }
  sounds->SetActive(true);
}

// The game's mediation: the five zones by position (a heart, the banner, the
// answer of a lost round, the interval ad, the doubled reward) with their daily
// caps, its waiting panel, and the standard banner.
void BuildAds() {
  // The mediation object is off until its zones, panel parts and texts are set. The panel lives on
  // a canvas of its own, outside this object, so switching the mediation on or off does not switch
  // the panel.
  auto root = Engine::SceneObject::Create("Mediation");
  root->SetActive(false);
  auto& ads = root->AddComponent<InterstitialUI>();
  using Zone = Tarvo::Advertisement::InterstitialManager::AdZone;
  // The order is part of the meaning: Heart is 0, Banner 1, Word 2, Interval 3, Gem 4. A zone put
  // in front would move Gem to 5, so new ones belong at the end.
  ads.Zones = {std::make_shared<Zone>("Heart", 5), std::make_shared<Zone>("Banner", 100),
               std::make_shared<Zone>("Word", 10), std::make_shared<Zone>("Interval", 20),
               std::make_shared<Zone>("Gem", 5)};
  ads.Url = "";
  // Order 30000 lies above the pages at 0 and below the fade cover at 32000.
  RectTransform& frame = LetterboxedFrame("MediationPanel", 30000, false);
  RectTransform& panel = Element("Panel", frame);
  Box(panel, {0.5f, 0.5f}, {420, 240});
  Panel(panel, Hex(0xF4F6FA));
  RectTransform& loading = Element("Loading", panel);
  Box(loading, {0.5f, 0.7f}, {40, 40});
  Icon(loading, CircleSprite(), kAccentColor);
  loading.gameObject().AddComponent<PopIn>().Duration = 0.5f;
  RectTransform& message = Element("Message", panel);
  // The anchors take the full width and the band from 35 to 60 percent of the height; with the
  // inset of 20 on both sides the message gets 380 x 60 of the 420 x 240 panel.
  Place(message, {0, 0.35f}, {1, 0.6f}, {20, 0}, {-20, 0});
  ads.Message = &PersianLabel(message, 24, kInkColor);
  RectTransform& button = Element("Button", panel);
  Box(button, {0.5f, 0.2f}, {200, 60});
  Engine::UI::Button& b = MakeButton(button, kAccentColor);
  ads.Button = &b;
  RectTransform& caption = Element("Caption", button);
  ads.ButtonText = &PersianLabel(caption, 24, Engine::Color(1, 1, 1, 1));
  // The panel starts hidden. The loading sign, the message and the button are its children, so
  // they are hidden and shown with it.
  panel.gameObject().SetActive(false);
  ads.Panel = &panel.gameObject();
  ads.Loading = &loading.gameObject();
  Tarvo::Advertisement::InterstitialManager::LanguageInfo persian;
  persian.Language = Tarvo::Framework::LocalizationLanguage::Persian;
  persian.Ok = "\u0628\u0627\u0634\u0647";
  persian.Cancel = "\u0627\u0646\u0635\u0631\u0627\u0641";
  persian.Loading = "\u062F\u0631 \u062D\u0627\u0644 \u0628\u0627\u0631\u06AF\u0630\u0627\u0631\u06CC...";
  persian.Showing = "\u062F\u0631 \u062D\u0627\u0644 \u0646\u0645\u0627\u06CC\u0634";
  persian.NotAvailable = "\u0627\u0644\u0627\u0646 \u062A\u0628\u0644\u06CC\u063A\u06CC \u0646\u06CC\u0633\u062A";
  persian.NotComplete = "\u062A\u0628\u0644\u06CC\u063A \u062A\u0627 \u0622\u062E\u0631 \u062F\u06CC\u062F\u0647 \u0646\u0634\u062F";
  persian.ZoneNotAvailable = "\u0641\u0631\u062F\u0627 \u062F\u0648\u0628\u0627\u0631\u0647 \u0633\u0631 \u0628\u0632\u0646\u06CC\u062F";
  persian.NoNetwork = "\u0627\u06CC\u0646\u062A\u0631\u0646\u062A \u0648\u0635\u0644 \u0646\u06CC\u0633\u062A";
  // Persian is the one language entered, so this single entry supplies the texts for every state
  // of the panel.
  ads.Languages = {persian};
  root->AddComponent<StandardBanner>();
  root->SetActive(true);
}

// Services come first, so that the settings, the database and the fade cover exist before any page
// is built. The other objects are made anew on each run.
void BuildMain(Engine::Scene&) {
  EnsureServices();
  Engine::SceneObject::Create("Scheduler")->AddComponent<Tarvo::Framework::Modules::Scheduler>();
  BuildSounds();
  BuildAds();
  auto save = Engine::SceneObject::Create("SaveGame");
  save->AddComponent<::SaveGame>();
  save->AddComponent<GameSaver>();

  RectTransform& frame = LetterboxedFrame("UI", 0, true, true);
  // The frame doubles as the menu object: the pages are its children and GameMainMenu is added to
  // it below. It stays off until all links are set, so no page becomes active half wired.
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
  // Anchors from -1 to 2 span three frames each way, 1620 x 2880, so the dimming reaches past the
  // frame into the margins.
  Place(dim, {-1, -1}, {2, 2});
  auto& dimImage = dim.gameObject().AddComponent<Engine::UI::Image>();
  dimImage.SetSprite(WhiteSprite());
  dimImage.SetColor(Hex(0x000000, 0.55f));
  auto& block = dim.gameObject().AddComponent<Tarvo::Framework::UI::BlockScreen>();
  dim.gameObject().SetActive(false);

  // The exit sign: a second back press quits.
  RectTransform& exitSign = Element("ExitSign", frame);
  Box(exitSign, {0.5f, 0}, {420, 70}, {0, 150});
  // The sign's panel takes no touches, so it does not block the page beneath it.
  Panel(exitSign, Hex(0x1B1B1B, 0.92f)).SetRaycastTarget(false);
  RectTransform& exitText = Element("Text", exitSign);
  PersianLabel(exitText, 26, Engine::Color(1, 1, 1, 1), "MSG_Quit", Engine::UI::TextAnchor::MiddleCenter, true);
  exitSign.gameObject().AddComponent<HideAfter>().Seconds = 2.0f;
  // The sign grows from 80 percent, 336 x 56, to its full 420 x 70.
  exitSign.gameObject().AddComponent<PopIn>().From = {0.8f, 0.8f, 1};

  // The links are set only after every page exists because they form a ring: start points to game,
  // game to result, and result back to start. Some targets are shared, such as the rate dialog and
  // the statistics page, which start and result both use.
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
  // Switching on comes last. The search above passes true to include inactive objects, which it
  // needs because the whole frame is still off at that point.
  menuObject.SetActive(true);
}

}  // namespace

// These names must match the strings given to Instantiate in EnsureServices and BuildSplash,
// letter for letter.
void RegisterServiceTemplates() {
  Engine::Templates::Register("GlobalSettings", GlobalSettingsTemplate);
  Engine::Templates::Register("Database", DatabaseTemplate);
  Engine::Templates::Register("FadeScreen", FadeScreenTemplate);
}

// The main and the reload scene share one builder, so a change in BuildMain affects both.
void RegisterScenes() {
  Engine::Scenes::Register(kSplashScene, BuildSplash);
  Engine::Scenes::Register(kMainScene, BuildMain);
  Engine::Scenes::Register(kReloadScene, BuildMain);
}

// This has to run before the first scene is loaded, since the scene builders look up the service
// templates by name.
void RegisterGameContent() {
  RegisterServiceTemplates();
  RegisterBoardTemplates();
  RegisterScenes();
}

}  // namespace Content
