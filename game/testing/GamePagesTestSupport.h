// Test support for the game's pages: the game's main menu over a canvas with
// every page and dialog it opens (start, game stand-in, result, statistics,
// store, help, the lives, rate, ask, transaction and waiting dialogs), the game
// database with its hearts, the save game, a scheduler, a sound manager whose
// sounds are recorded, the game's texts, and an ad mediation whose calls are
// recorded and whose ads end when the test says so.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/SoundManager.h"
#include "core/localization/Localization.h"
#include "core/modules/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pages/AskDialog.h"
#include "game/pages/GameMainMenu.h"
#include "game/pages/RateDialog.h"
#include "game/pages/ResultPage.h"
#include "game/pages/StartPage.h"
#include "game/pages/StatisticsPage.h"
#include "game/pages/StorePage.h"
#include "game/player/HeartDialog.h"
#include "game/player/Hearts.h"
#include "game/player/UserData.h"
#include "game/startup/GameAds.h"
#include "game/startup/GameSaver.h"
#include "game/testing/GameTestSupport.h"
#include "ui/pages/MenuManager.h"
#include "ui/pages/TimeTexts.h"

namespace GameTesting {

// Records "zone N", "rewarded" / "interstitial"; End finishes the ad shown.
class FakeAds final : public GameAds::Mediation {
 public:
  // The stored callback is the whole state: an ad counts as showing from Show until End. Show with
  // an empty callback is recorded but does not count as showing.
  bool IsShowing() const override { return static_cast<bool>(_Done); }
  void SetActiveZone(GameAds::Zone zone) override { Calls.push_back("zone " + std::to_string(static_cast<int>(zone))); }
  // Records the kind of ad and holds the callback back, so the test decides when and how the ad
  // ends. A second Show before End replaces the first callback, which is then never called.
  void Show(bool rewarded, std::function<void(bool)> done) override {
    Calls.push_back(rewarded ? "rewarded" : "interstitial");
    _Done = std::move(done);
  }
  void End(bool completed) {
    // The callback is taken out and the member cleared before the call, so the callback already
    // sees IsShowing as false and may show another ad at once. Clearing afterwards would throw
    // away that new ad's callback. Without an ad shown, End does nothing.
    auto done = std::move(_Done);
    _Done = nullptr;
    if (done) done(completed);
  }
  // Holds the calls in order, zones by their numeric value; a test may clear it between steps.
  std::vector<std::string> Calls;

 private:
  std::function<void(bool)> _Done;
};

// Fixture for tests of the menu and its pages. Launch loads the database and save game, Build adds
// the services and the menu on top, and Kill tears all of it down so that another Build acts as a
// restart of the app. A test may call Launch itself to change stored data before the pages see it.
class GamePagesFixture : public GameFixture {
 protected:
  // The id under which the hearts are added to the database; it has to stay the same across
  // launches so that a relaunch finds the saved hearts again.
  static constexpr int kHeartsId = 2;

  void SetUp() override {
    GameFixture::SetUp();
    Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
    Tarvo::Framework::Localization::Instance();
    Tarvo::Framework::Localization::SetSelectedLanguage(Tarvo::Framework::Localization::Language::English);
    UseSaveKey("k");
  }

  // The database with its hearts and the save game, loaded.
  void Launch() {
    // The database is made before the save game is launched, since the save game asks
    // GameDatabase::Instance for it. The hearts are added while the database is being built.
    MakeDatabase<GameDatabase>(1, [](Engine::SceneObject& root) { AddEntity<Hearts>(root, "Hearts", kHeartsId); });
    LaunchSaveGame();
  }
  // The app closed: the save game, the database and every page gone.
  void Kill() {
    // Objects that were never built are skipped, so Kill also works after Launch alone. The step
    // lets the destruction finish before the game's static state is reset. The raw page pointers
    // of the fixture keep their old values until the next Build and must not be used in between.
    for (Engine::Ref<Engine::SceneObject>* o : {&menuObject, &services, &gameObject, &root}) {
      if (o->Get() != nullptr) Engine::Destroy(o->Get());
    }
    Step();
    ResetGameForTests();
  }

  // Each part of the test interface is made here, so each has a RectTransform from the start;
  // NewText, NewButton and AddPage add their components to the object it returns.
  static Engine::SceneObject& Child(const std::string& name, Engine::SceneObject& parent) {
    auto object = Engine::SceneObject::Create(name, &parent);
    object->AddComponent<Engine::UI::RectTransform>();
    return *object;
  }
  static Engine::UI::Text& NewText(const std::string& name, Engine::SceneObject& parent) {
    return Child(name, parent).AddComponent<Engine::UI::Text>();
  }
  static Engine::UI::Button& NewButton(const std::string& name, Engine::SceneObject& parent) {
    Engine::SceneObject& o = Child(name, parent);
    o.AddComponent<Engine::UI::Image>();
    return o.AddComponent<Engine::UI::Button>();
  }
  template <class P>
  P& AddPage(const std::string& name) {
    // Needs menuObject and menu, so Build sets both before the first page is added. The page is
    // attached to the menu here but not hidden; Build does that for the whole group later.
    Engine::SceneObject& o = Child(name, *menuObject);
    o.AddComponent<Engine::UI::CanvasGroup>();
    P& page = o.AddComponent<P>();
    page.SetMenu(menu);
    // The delays exist in the two in-and-out base classes. For other page types the branch is not
    // compiled, so they need not have these fields.
    if constexpr (std::is_base_of_v<Tarvo::Framework::UI::InOutPage, P> ||
                  std::is_base_of_v<Tarvo::Framework::UI::InOutDialog, P>) {
      page.InDelay = page.OutDelay = 0.0f;
    }
    return page;
  }

  // Launches when needed, then builds the menu and lets it show the start page.
  void Build() {
    // A test that has already launched keeps its database and the changes made to it; otherwise
    // the launch happens here.
    if (GameDatabase::Instance() == nullptr) Launch();
    services = Engine::SceneObject::Create("Services");
    services->AddComponent<Tarvo::Framework::Modules::Scheduler>();
    // The source must not start by itself, so that the recorded audio events come from sounds the
    // game asked for.
    services->AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    auto& sounds = services->AddComponent<Tarvo::Framework::Audio::SoundManager>();
    // Very short clips under the names the tests count. A sound the pages play by another name
    // needs an entry here.
    for (const char* name : {"Win", "Lose", "GemCounter"}) sounds.Clips.push_back({name, std::make_shared<Engine::AudioClip>(name, 0.05f)});

    menuObject = Engine::SceneObject::Create("Menu");
    menuObject->SetActive(false);
    menuObject->AddComponent<Engine::UI::RectTransform>();
    menuObject->AddComponent<Engine::UI::Canvas>();
    mainMenu = &menuObject->AddComponent<GameMainMenu>();
    // Both pointers refer to the same menu: mainMenu reaches the game's own fields, while menu
    // serves AddPage and the general calls.
    menu = mainMenu;
    mainMenu->ExitSign = &Child("ExitSign", *menuObject);

    start = &AddPage<::StartPage>("Start");
    start->Content = &Child("Content", start->gameObject());
    start->StartText = &NewText("StartText", start->gameObject());
    mainMenu->StartPage = start;

    // A plain menu page takes the place of the round, so the start page can open it without any of
    // the round's logic running.
    game = &AddPage<Tarvo::Framework::UI::MenuPage>("Game");
    start->Game = game;
    mainMenu->Game = game;

    help = &AddPage<UIPage>("Help");
    start->Help = help;

    statistics = &AddPage<StatisticsPage>("Statistics");
    start->Statistics = statistics;

    store = &AddPage<StorePage>("Store");
    start->Store = store;
    mainMenu->Store = store;

    // BuildResult comes after the start and statistics pages, which it links to, and before
    // BuildDialogs, which links the rate dialog into the result page.
    BuildResult();
    BuildDialogs();
    // Hides all pages but the start page. A page added to Build must be added to this list as
    // well, or it would be active as soon as the menu is.
    for (Tarvo::Framework::UI::BasePage* p : std::initializer_list<Tarvo::Framework::UI::BasePage*>{
             game, help, statistics, store, result, rate, heartDialog, ask, transaction, waiting}) {
      p->gameObject().SetActive(false);
    }
    menuObject->SetActive(true);
    Run(0.8);  // the main menu's start-up shows the start page
  }

  void BuildResult() {
    result = &AddPage<ResultPage>("Result");
    Engine::SceneObject& o = result->gameObject();
    result->Word = &NewText("Word", o);
    result->Reward = &NewText("Reward", o);
    result->AnswerCost = &NewText("AnswerCost", o);
    result->Button = &NewText("Button", o);
    result->Time = &NewText("Time", o);
    result->ContinueButton = &NewButton("Continue", o);
    // Pairs the address of each object slot of the result page with the name of the child made for
    // it, so one loop creates and assigns them all. A new slot needs one more pair here.
    for (auto [slot, name] : std::initializer_list<std::pair<Engine::Ref<Engine::SceneObject>*, const char*>>{
             {&result->TitleObject, "Title"},
             {&result->WordObject, "WordObject"},
             {&result->WonObject, "Won"},
             {&result->LoseObject, "Lose"},
             {&result->StarsObject, "Stars"},
             {&result->RewardObject, "RewardObject"},
             {&result->ContinueObject, "ContinueObject"},
             {&result->AnswerOptions, "AnswerOptions"},
             {&result->DoubleButton, "Double"},
             {&result->Out, "Out"}}) {
      *slot = &Child(name, o);
    }
    result->StartPage = start;
    result->Statistics = statistics;
  }

  void BuildDialogs() {
    rate = &AddPage<RateDialog>("Rate");
    // Five stars with the indices 0 to 4, each with its lit picture hidden, so the dialog starts
    // with no star chosen.
    for (int i = 0; i < 5; ++i) {
      Engine::SceneObject& s = Child("Star" + std::to_string(i), rate->gameObject());
      RateStar& star = s.AddComponent<RateStar>();
      star.Index = i;
      star.On = &Child("On", s);
      star.On->SetActive(false);
    }
    result->Rate = rate;
    start->Rate = rate;

    heartDialog = &AddPage<HeartDialog>("HeartDialog");
    Engine::SceneObject& h = heartDialog->gameObject();
    // The heart watch sits on the dialog's own object and is therefore active just while the
    // dialog is.
    h.AddComponent<HeartWatch>();
    Engine::UI::Text& timer = NewText("Timer", h);
    heartDialog->Timer = &timer.gameObject().AddComponent<Tarvo::Game::UI::TimerText>();
    heartDialog->MovieButton = &NewButton("Movie", h);
    heartDialog->RefillButton = &NewButton("Refill", h);
    heartDialog->RefillCountText = &NewText("RefillCount", h);
    heartDialog->RefillPriceText = &NewText("RefillPrice", h);
    Engine::SceneObject& fill = Child("Fill", h);
    heartDialog->Fill = &fill.AddComponent<Engine::UI::Image>();
    start->HeartDialog = heartDialog;

    ask = &AddPage<AskDialog>("Ask");
    ask->BackResult = Tarvo::Framework::GUI::DialogResult::Cancel;
    ask->Price = &Child("Price", ask->gameObject());
    ask->SaveAndQuit = &Child("SaveAndQuit", ask->gameObject());
    using ElementType = Tarvo::Framework::UI::Dialog::DialogElementType;
    askTitle = &NewText("Title", ask->gameObject());
    askMessage = &NewText("Message", ask->gameObject());
    // The texts are linked by element type, so askTitle and askMessage show what the dialog was
    // last given to ask.
    ask->Elements = {{ElementType::Title, askTitle, nullptr}, {ElementType::Message, askMessage, nullptr}};
    mainMenu->Ask = ask;

    transaction = &AddPage<TransactionDialog>("Transaction");
    transaction->Count = &NewText("Count", transaction->gameObject());
    mainMenu->Transaction = transaction;

    waiting = &AddPage<UIDialog>("Waiting");
    start->UpdateDatabaseDialog = waiting;
  }

  // The page's start-up and transitions advance through Step, never by real time. At the default
  // rate, the 0.3 seconds used by OpenDialog are 18 frames.
  void Run(double seconds, double frame = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
  }
  // The fake is shared between the fixture and GameAds, so the test can read its calls and end its
  // ads. Calling this again puts a new fake with an empty record in place of the old one.
  FakeAds& UseAds() {
    ads = std::make_shared<FakeAds>();
    GameAds::SetMediationForTests(ads);
    return *ads;
  }
  // The clip names in the order the headless audio recorded them, repeats included, so tests can
  // check order as well as presence.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> names;
    for (const Engine::AudioEvent& e : audio.events()) names.push_back(e.clip);
    return names;
  }
  // Compares whole names, so a clip whose name merely contains the text is not counted.
  int CountSounds(const std::string& name) const {
    int n = 0;
    for (const Engine::AudioEvent& e : audio.events()) n += e.clip == name;
    return n;
  }
  // This and the helpers below it dereference the instances without a check, so they may be used
  // after Launch or Build, and not between Kill and the next launch.
  static GameDatabase& Db() { return *GameDatabase::Instance(); }
  static std::uint32_t Gems() { return Db().GetCurrencyCount(Tarvo::Framework::CurrencyType::Gem); }
  // Writes straight into the database without buying or earning, to give a test its starting
  // balance.
  static void SetGems(std::uint32_t gems) { Db().SetCurrencyCount(Tarvo::Framework::CurrencyType::Gem, gems); }
  static UserData::Statistics& Stats() { return *::SaveGame::My()->Data()->Stats(); }
  static Hearts& TheHearts() { return *Hearts::Instance(); }
  // Top and TopDialog ask the menu separately: an open dialog is found through TopDialog.
  Tarvo::Framework::UI::MenuPage* Top() const { return menu->TopPage(); }
  Tarvo::Framework::UI::Dialog* TopDialog() const { return menu->TopDialog(); }

  Engine::HeadlessAudio audio;
  // Stays null until UseAds is called, so tests without ads must not use it.
  std::shared_ptr<FakeAds> ads;
  Engine::Ref<Engine::SceneObject> services;
  Engine::Ref<Engine::SceneObject> menuObject;
  GameMainMenu* mainMenu = nullptr;
  Tarvo::Framework::UI::MenuManager* menu = nullptr;
  ::StartPage* start = nullptr;
  Tarvo::Framework::UI::MenuPage* game = nullptr;
  UIPage* help = nullptr;
  StatisticsPage* statistics = nullptr;
  StorePage* store = nullptr;
  ResultPage* result = nullptr;
  RateDialog* rate = nullptr;
  HeartDialog* heartDialog = nullptr;
  AskDialog* ask = nullptr;
  Engine::UI::Text* askTitle = nullptr;
  Engine::UI::Text* askMessage = nullptr;
  TransactionDialog* transaction = nullptr;
  UIDialog* waiting = nullptr;
};

// The pages' fixture with the heart dialog opened at a count of hearts.
class HeartDialogFixture : public GamePagesFixture {
 protected:
  // The hearts are set before the dialog is shown, so it opens with the right count. The menu is
  // built on the first call and reused by later ones, which lets one test open the dialog at
  // several counts.
  void OpenDialog(int hearts) {
    if (menuObject.Get() == nullptr) Build();
    TheHearts().SetCount(hearts);
    menu->Show(heartDialog);
    Run(0.3);
    ASSERT_EQ(TopDialog(), heartDialog);
  }
  // Gives both buttons' state as one string: "movie refill" when both can be pressed, "- refill"
  // when just the refill can, "- -" when neither can. The dialog must have been built.
  std::string Buttons() const {
    return std::string(heartDialog->MovieButton->interactable() ? "movie" : "-") + " " +
           (heartDialog->RefillButton->interactable() ? "refill" : "-");
  }
};

}  // namespace GameTesting
