#include "app/testsupport/GameDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/PlatformHooks.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/TapsellPlus.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBackend.h"
#include "game/content/GameContent.h"
#include "game/pages/GameMainMenu.h"
#include "game/round/GamePage.h"
#include "game/round/Keyboard.h"
#include "game/startup/GameEarlyInitializer.h"
#include "game/words/GameDatabase.h"
#include "ui/localization/LocalizationRefresh.h"

namespace GameTesting {

namespace {

Engine::SceneObject* FindIn(Engine::SceneObject& root, const std::string& name) {
  if (root.Name() == name && root.ActiveInHierarchy()) return &root;
  for (int i = 0; i < root.ChildCount(); ++i) {
    if (Engine::SceneObject* found = FindIn(*root.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameDriver::GameDriver(const std::string& dataDir, Display display) {
  _clock = std::make_shared<Engine::ManualClock>();
  Engine::Time::SetClock(_clock);
  Engine::Application::SetPersistentDataPath(dataDir);
  Engine::Files::SetDataFolder(dataDir);
  Engine::Assets::AddFolder(WG_BUILD_ASSETS);
  Engine::Assets::AddFolder(std::string(WG_SOURCE_DIR) + "/assets");
  Tarvo::Framework::UI::RegisterLocalizationRefreshers();
  Content::RegisterGameContent();
  GameEarlyInitializer::Register();
  if (display == Display::Headless) {
    _headless = std::make_unique<Engine::HeadlessBackend>();
    _backend = std::make_unique<Engine::UI::UiBackend>(*_headless);
  } else {
    Engine::SdlOptions options;
    options.offscreen = display == Display::Offscreen;
    _offscreen = options.offscreen;
    options.audio = false;
    options.frameRate = 0;
    options.x = 0;
    options.y = 0;
    auto window = Engine::SdlBackend::Create(options);
    if (!window) return;
    window->SetQuitOnEscape(false);
    // A real window copies what it presents only for a reader: the screenshots asked for.
    const char* shots = std::getenv("WG_SCREENSHOTS");
    if (!_offscreen && shots != nullptr && *shots != '\0') window->KeepPixels(true);
    _window = window.get();
    _backend = std::move(window);
  }
  Engine::SetBackend(_backend.get());
  Engine::Scenes::Load(Content::kSplashScene);
  // In a real window the game draws the simulated network's ads, as it does for a player.
  if (display == Display::Window) InstallTestAds();
}

GameDriver::~GameDriver() {
  if (!_backend) return;
  Engine::Shutdown();
  Engine::SetBackend(nullptr);
}

void GameDriver::Run(double seconds) {
  for (double t = 0; t == 0 || t < seconds - 1e-9; t += _frame) {
    _clock->Advance(_frame);
    _backend->PollEvents();
    // The ad network's answers, as the game's loop hands them over (after real-time delays).
    if (_window != nullptr && !_offscreen) Engine::TapsellPlus::Pump();
    Engine::Frame();
    _backend->EndFrame();
  }
}

void GameDriver::RunLive(double seconds) {
  using Clock = std::chrono::steady_clock;
  if (_window != nullptr) _window->SetFrameRate(60);
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  for (Clock::time_point now = start; now - start < std::chrono::duration<double>(seconds); now = Clock::now()) {
    _clock->Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    _backend->PollEvents();
    if (_window != nullptr && !_offscreen) Engine::TapsellPlus::Pump();
    Engine::Frame();
    _backend->EndFrame();
  }
  if (_window != nullptr) _window->SetFrameRate(0);
}

bool GameDriver::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += _frame) {
    if (done()) return true;
    Run(_frame);
  }
  return done();
}

Tarvo::Framework::UI::MenuPage* GameDriver::TopPage() const {
  GameMainMenu* menu = GameMainMenu::Instance();
  return menu != nullptr ? menu->TopPage() : nullptr;
}

Tarvo::Framework::UI::Dialog* GameDriver::TopDialog() const {
  GameMainMenu* menu = GameMainMenu::Instance();
  return menu != nullptr ? menu->TopDialog() : nullptr;
}

std::string GameDriver::TopName() const {
  std::string name;
  if (auto* page = TopPage()) name = page->gameObject().Name();
  if (auto* dialog = TopDialog()) name += "+" + dialog->gameObject().Name();
  return name;
}

bool GameDriver::AtRest(const std::string& pageName) const {
  GameMainMenu* menu = GameMainMenu::Instance();
  return menu != nullptr && !menu->IsBusy() && TopDialog() == nullptr && TopPage() != nullptr &&
         TopPage()->gameObject().Name() == pageName && !TopPage()->IsBusy();
}

Engine::SceneObject* GameDriver::Find(const std::string& path) const {
  Engine::SceneObject* root = Engine::SceneObject::Find("UI");
  if (root == nullptr) return nullptr;
  const std::size_t slash = path.find('/');
  Engine::SceneObject* first = FindIn(*root, path.substr(0, slash));
  if (first == nullptr || slash == std::string::npos) return first;
  Engine::SceneObject* found = first->FindChild(path.substr(slash + 1));
  return found != nullptr && found->ActiveInHierarchy() ? found : nullptr;
}

Engine::Vector2 GameDriver::ScreenCentre(const Engine::SceneObject& object) {
  const Engine::UI::RectTransform* rt = Engine::UI::RectTransform::Of(object);
  if (rt == nullptr) return {};
  Engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool GameDriver::Click(Engine::SceneObject* object) {
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  const Engine::Vector2 at = ScreenCentre(*object);
  Engine::UI::EventSystem::PointerMove(at);
  Engine::UI::EventSystem::ClickAt(at);
  Run(0.1);
  return true;
}

bool GameDriver::Click(const std::string& path) {
  Engine::SceneObject* object = Find(path);
  if (object == nullptr) std::fprintf(stderr, "no object %s on screen (%s)\n", path.c_str(), TopName().c_str());
  return Click(object);
}

void GameDriver::Press(Engine::KeyCode key) {
  Engine::Input::SetKey(key, true);
  Run(_frame);
  Engine::Input::SetKey(key, false);
  Run(0.2);
}

GamePage* GameDriver::Game() const { return dynamic_cast<GamePage*>(TopPage()); }

bool GameDriver::Type(const std::vector<PersianChar>& word) {
  for (PersianChar c : word) {
    if (!Click("Keyboard/Key" + std::to_string(static_cast<int>(c)))) return false;
  }
  return true;
}

bool GameDriver::Guess(const std::vector<PersianChar>& word) {
  GamePage* page = Game();
  if (page == nullptr || !Type(word) || !Click("Keyboard/Submit")) return false;
  return RunUntil([&] { return Game() == nullptr || !Game()->IsSubmitting(); }, 5.0);
}

std::string GameDriver::Typed(const std::vector<PersianChar>& word) {
  static const char* const kLetters[] = {"", "\u0627", "\u0628", "\u067E", "\u062A", "\u062B", "\u062C", "\u0686",
                                         "\u062D", "\u062E", "\u062F", "\u0630", "\u0631", "\u0632", "\u0698", "\u0633",
                                         "\u0634", "\u0635", "\u0636", "\u0637", "\u0638", "\u0639", "\u063A", "\u0641",
                                         "\u0642", "\u06A9", "\u06AF", "\u0644", "\u0645", "\u0646", "\u0648", "\u0647",
                                         "\u06CC"};
  std::string s;
  for (PersianChar c : word) {
    const auto i = static_cast<std::size_t>(c);
    if (i < std::size(kLetters)) s += kLetters[i];
  }
  return s;
}

void GameDriver::TypeOnKeys(const std::vector<PersianChar>& word) {
  Engine::UI::EventSystem::TextInput(Typed(word));
  Run(_frame);
}

std::vector<std::vector<PersianChar>> GameDriver::WrongWords(std::size_t count) const {
  std::vector<std::vector<PersianChar>> words;
  GamePage* page = Game();
  GameDatabase* db = GameDatabase::Instance();
  if (page == nullptr || page->State() == nullptr || db == nullptr) return words;
  // A resumed round has not asked the queue for its word: the chunk is read here.
  if (!db->ActiveWords()) db->GetWord(std::max(db->WordIndex(), 0));
  if (!db->ActiveWords()) return words;
  const std::vector<PersianChar> answer = Keyboard::ConvertText(page->State()->Answer());
  for (const auto& w : db->ActiveWords()->Words()) {
    if (!w) continue;
    const std::vector<PersianChar> word = Keyboard::ConvertText(w->Text().value_or(std::string()));
    if (word.size() != answer.size()) continue;
    bool blank = false;
    std::string spelled;
    for (PersianChar c : word) {
      blank = blank || c == PersianChar::None;
      spelled += Keyboard::IsolatedForm(c);
    }
    if (blank || word == answer || !GamePage::Exist(spelled)) continue;
    words.push_back(word);
    if (words.size() == count) break;
  }
  return words;
}

bool GameDriver::Screenshot(const std::string& name) {
  const char* dir = std::getenv("WG_SCREENSHOTS");
  if (dir == nullptr || *dir == '\0' || _window == nullptr) return true;
  return _window->SaveScreenshot(std::string(dir) + "/" + name + ".png");
}

}  // namespace GameTesting
