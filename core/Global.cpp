#include "core/Global.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "io/SaveUtil.h"
#include "io/Utf8.h"
#include "io/XmlDocument.h"
#include "io/XmlLoadStream.h"
#include "io/SecurePlayerPrefs.h"

namespace Tarvo::Framework {

namespace {

constexpr const char* kInvalidSettings = "Invalid Settings. you have to return valid setting by CreateSettings() method";

}  // namespace

Engine::Ref<Global> Global::_Instance;

// --- creation ------------------------------------------------------------------------

void Global::Awake() {
  if (_Instance) {
    // A duplicate: at the scene root it goes; below a parent it stays, inert.
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  StaticBehaviour::Awake();
  _Instance = this;
  IsGamePaused = false;
  CutSceneEnable = false;
  Engine::Time::SetTimeScale(1.0f);
  if (!_Settings) EnsureSettings();
  if (gameObject().Parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void Global::OnApplicationQuit() { _AppIsClosing = true; }

void Global::EnsureSettings() {
  std::unique_ptr<Tarvo::Framework::Settings> created = CreateSettings();
  if (!created) throw Engine::InvalidOperationException(kInvalidSettings);
  _Settings = std::move(created);
  _Settings->SetDefault();
  LoadSettings();
  if (!_Settings) throw Engine::InvalidOperationException(kInvalidSettings);
}

Tarvo::Framework::Settings& Global::Settings() {
  if (!_Settings) EnsureSettings();
  return *_Settings;
}

std::unique_ptr<Tarvo::Framework::Settings> Global::CreateSettings() {
  return std::make_unique<Tarvo::Framework::Settings>();
}

void Global::LoadSettings() {
  if (_Settings) _Settings->SetDefault();
}

std::string Global::SettingsFile() const {
  return (std::filesystem::path(Engine::Application::persistentDataPath()) / "Settings.xml").string();
}

// --- stored settings ---------------------------------------------------------------------

void Global::SaveSettingsToPlayerPrefs(Password password) {
  IO::SaveUtil::SaveXmlToPlayerPrefs(Settings(), SettingsKey(), password);
}

void Global::LoadSettingsFromPlayerPrefs(Password password) {
  const std::string key = SettingsKey();
  const bool stored = password ? IO::SecurePlayerPrefs::HasKey(key) : Engine::Prefs::HasKey(key);
  if (!stored) return;
  const std::optional<std::string> content =
      password ? IO::SecurePlayerPrefs::TryGetString(key, *password) : Engine::Prefs::GetString(key);
  LoadStoredXml(content, "the preference entry '" + key + "'");
}

void Global::SaveSettingsToFile(Password password) {
  const std::string file = SettingsFile();
  Engine::Files::CreateDirectories(Engine::Files::ParentFolder(file));
  IO::SaveUtil::SaveToXmlFile(Settings(), file, password);
}

void Global::LoadSettingsFromFile(Password password) {
  const std::string file = SettingsFile();
  if (!Engine::Files::IsFile(file)) return;
  std::optional<std::string> content = Engine::Files::ReadText(file);
  if (content && password) {
    std::string plain;
    content = IO::SecurePlayerPrefs::TryDecrypt(*content, *password, plain) ? std::optional(plain) : std::nullopt;
  }
  LoadStoredXml(content, "the file '" + file + "'");
}

void Global::LoadStoredXml(const std::optional<std::string>& content, const std::string& where) {
  Tarvo::Framework::Settings& settings = Settings();
  if (!content || content->empty()) {
    ReportLoadFailure(where, content ? "it is empty" : "it does not read or decrypt");
    return;
  }
  // A damaged text still gives the elements read before the damage: load those.
  std::optional<std::string> problem;
  IO::XmlDocument document;
  try {
    document.LoadXml(IO::Utf8::Repair(*content));
  } catch (const std::exception& error) {
    problem = error.what();
  }
  IO::IXmlElement* root = document.Item(IO::SaveUtil::RootXmlElementName);
  if (root == nullptr) {
    ReportLoadFailure(where, problem.value_or("Invalid Xml content"));
    return;
  }
  try {
    IO::XmlLoadStream stream(document);
    settings.Load(*root, stream);
  } catch (const std::exception& error) {
    problem = error.what();
  }
  if (problem) ReportLoadFailure(where, *problem);
}

void Global::ReportLoadFailure(const std::string& where, const std::string& problem) {
  Engine::Log::Error("Settings in " + where + " could not be read (" + problem +
                     "); what was read is kept, the rest keeps its defaults");
  // Bindings cut off by the damage get their defaults back.
  _Settings->ValidateKeys();
  // Clean, so that only a deliberate save replaces the damaged stored form.
  _Settings->ClearDirtyAll();
}

// --- one-shot sounds -----------------------------------------------------------------------

void Global::PlayOneShot(Engine::AudioSource* source, const Clip& clip, Audio::SoundCategory category) {
  PlayOneShot(source, clip, category, 1.0f);
}

void Global::PlayOneShot(Engine::AudioSource* source, const Clip& clip, Audio::SoundCategory category,
                         float volumeFactor) {
  if (source == nullptr || !clip) return;
  const float volume = Settings().GetVolume(category) * volumeFactor;
  if (volume <= 0.0f) return;
  source->PlayOneShot(clip, volume);
}

namespace {
// One clip is taken without drawing a number.
std::size_t PickClip(std::size_t count) {
  return count == 1 ? 0 : static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(count)));
}
}  // namespace

void Global::PlayOneShotRandom(Engine::AudioSource* source, const std::vector<Clip>& clips,
                               Audio::SoundCategory category) {
  if (clips.empty()) return;
  PlayOneShot(source, clips[PickClip(clips.size())], category);
}

void Global::PlayOneShotRandom(Engine::AudioSource* source, const std::vector<Clip>& clips,
                               Audio::SoundCategory category, float volumeFactor) {
  if (clips.empty()) return;
  PlayOneShot(source, clips[PickClip(clips.size())], category, volumeFactor);
}

// --- controller registry -----------------------------------------------------------------------

void Global::Register(IControllerManager* host) {
  if (host == nullptr) return;
  if (!_ControllerManagerList) _ControllerManagerList.emplace();
  auto& list = *_ControllerManagerList;
  std::erase_if(list, [](const InterfaceRef<IControllerManager>& m) { return !m; });
  if (std::none_of(list.begin(), list.end(), [host](const auto& m) { return m.Same(host); })) list.emplace_back(host);
}

bool Global::UnRegister(IControllerManager* host) {
  if (host == nullptr || !_ControllerManagerList) return false;
  auto& list = *_ControllerManagerList;
  const auto it = std::find_if(list.begin(), list.end(), [host](const auto& m) { return m.Same(host); });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void Global::Register(Engine::Ref<Controller> controller) {
  Controller* c = controller.Get();
  if (c == nullptr || !_ControllerManagerList || _ControllerManagerList->empty()) return;
  // A snapshot: a manager may unregister itself while it is told.
  const std::vector<InterfaceRef<IControllerManager>> managers = *_ControllerManagerList;
  for (const auto& m : managers)
    if (IControllerManager* manager = m.Get()) manager->Register(*c);
}

bool Global::UnRegister(Engine::Ref<Controller> controller) {
  Controller* c = controller.Get();
  if (c == nullptr || !_ControllerManagerList || _ControllerManagerList->empty()) return false;
  const std::vector<InterfaceRef<IControllerManager>> managers = *_ControllerManagerList;
  bool removed = false;
  for (const auto& m : managers)
    if (IControllerManager* manager = m.Get()) removed = manager->UnRegister(*c) || removed;
  return removed;
}

void Global::ResetForTests() {
  _Instance = nullptr;
  IsGamePaused = false;
  CutSceneEnable = false;
  _AppIsClosing = false;
  _ControllerManagerList.reset();
}

}  // namespace Tarvo::Framework
