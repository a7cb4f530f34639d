/*
 * Runs scene changes and quitting as a covered wait. Load and both Loading overloads end in Begin,
 * which stores the scene list, starts the fade and the load timer and tells the listeners; Quit
 * does the same with a timer of its own. Update then watches the two timers and acts when one runs
 * out. The scene list is static and mirrored in the preferences, so the loading scene can fetch it
 * through ScenesToLoad after this manager's scene has gone.
 */
#include "core/loading/SceneLoadManager.h"

#include <exception>

#include "base/values/Smoothing.h"
#include "core/Global.h"
#include "core/animation/FadeScreen.h"
#include "core/audio/SoundVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "io/SaveUtil.h"

namespace Tarvo::Framework {

Engine::Ref<SceneLoadManager> SceneLoadManager::_Instance;
// Null means not read yet in this run; the first ScenesToLoad call fills it.
std::shared_ptr<SceneLoadManager::LoadSceneData> SceneLoadManager::_ScenesToLoad;

// ---- the stored list ------------------------------------------------------------------------------

std::shared_ptr<SceneLoadManager::LoadSceneData> SceneLoadManager::ScenesToLoad() {
  if (_ScenesToLoad) return _ScenesToLoad;
  // Filled in place by the read below. An empty result or an exception leads past the block, where
  // the one-scene list replaces it.
  _ScenesToLoad = LoadSceneData::CreateLoadSceneData();
  if (Engine::Prefs::HasKey(NextSceneKey)) {
    try {
      IO::SaveUtil::LoadXmlFromPlayerPrefs(*_ScenesToLoad, NextSceneKey);
      if (!_ScenesToLoad->Scenes().empty()) return _ScenesToLoad;
      Engine::Log::Error("SceneLoadManager: the stored scene list is empty");
    } catch (const std::exception& e) {
      // Left in the store as it is; this run loads the active scene's list.
      Engine::Log::Error(std::string("SceneLoadManager: the stored scene list could not be read: ") + e.what());
    }
  }
  // Kept in memory only: this path does not write the preference.
  _ScenesToLoad = LoadSceneData::One(Engine::Scenes::ActiveScene().Name());
  return _ScenesToLoad;
}

void SceneLoadManager::SetScenesToLoad(std::shared_ptr<LoadSceneData> value) {
  if (value && !value->Scenes().empty()) {
    // The caller's object is shared, not copied: a change made to it later shows in ScenesToLoad
    // but not in the preference, which is written once below.
    _ScenesToLoad = std::move(value);
  } else {
    _ScenesToLoad = LoadSceneData::One(Engine::Scenes::ActiveScene().Name());
  }
  IO::SaveUtil::SaveXmlToPlayerPrefs(*_ScenesToLoad, NextSceneKey);
}

// Drops only the copy in memory; the next ScenesToLoad reads the preference again, as a new run
// would.
void SceneLoadManager::ResetForTests() { _ScenesToLoad.reset(); }

// ---- changes ----------------------------------------------------------------------------------------

float SceneLoadManager::GetFadeoutTime() const {
  const UI::FadeScreen* fader = UI::FadeScreen::Instance();
  // With ExtraDelay 0.5 and a fader of 2 s this gives 2.5 s.
  return ExtraDelay + (fader != nullptr ? fader->FadeOutTime : 0.0f);
}

void SceneLoadManager::FadeOut() {
  const float t = GetFadeoutTime();
  if (UI::FadeScreen* fader = UI::FadeScreen::Instance()) {
    fader->FadeToOne(false);
    // The cover swallows every touch from now on.
    if (Engine::UI::Graphic* graphic = fader->UIElement.Get()) graphic->SetRaycastTarget(true);
  }
  SmoothingParameters fading;
  // Half of the whole wait: 0.25 for a wait of 0.5 s.
  fading.SmoothTime = t * 0.5f;
  fading.SmoothType = SmoothType::Damp;
  // The running quit timer is the sign of a quit here, because _IsQuiting is set only after this
  // call.
  const bool quitting = _QuitTW.IsEnabled();
  for (Audio::DynamicSoundVolume* volume :
       Engine::FindObjectsOfType<Audio::DynamicSoundVolume>(Engine::FindMode::ActiveAndEnabled)) {
    if (volume->IgnoreSceneLoadManager() && !quitting) continue;
    // Fading is switched on and given its time before the factor drops. The factor itself is 0 at
    // once; the smoothing concerns the volume that follows it.
    volume->FadingEnable = true;
    volume->Fading = fading;
    volume->Relink();
    volume->VolumeFactor = 0.0f;
  }
}

void SceneLoadManager::Begin(const std::string& target, std::shared_ptr<LoadSceneData> data) {
  // A change may start from a paused game or a cut scene, so the pause state is cleared before the
  // cover starts.
  Engine::Time::SetTimeScale(1.0f);
  Global::IsGamePaused = false;
  Global::CutSceneEnable = false;
  _TargetScene = target;
  SetScenesToLoad(std::move(data));
  FadeOut();
  _LoadSceneTW.Begin(GetFadeoutTime(), true);
  std::vector<std::string> names;
  // Read back from the store slot, since data has been moved away and may have been replaced by
  // the active scene's list. For Loading with A and B the listeners get A and B, not the loading
  // scene.
  for (const auto& scene : ScenesToLoad()->Scenes()) names.push_back(scene->Name());
  OnPrepareLoadScene(names);
}

void SceneLoadManager::Load(const std::string& sceneName) { Begin(sceneName, LoadSceneData::One(sceneName)); }

// Null data is allowed: SetScenesToLoad turns it into the active scene's list, so the loading
// scene loads that scene again.
void SceneLoadManager::Loading(std::shared_ptr<LoadSceneData> data) { Begin(LoadingSceneName(), std::move(data)); }

void SceneLoadManager::Loading(const std::vector<std::string>& sceneNames) {
  auto data = LoadSceneData::CreateLoadSceneData();
  LoadSceneData::SceneList scenes;
  // Two names give 0.5 each, four give 0.25. The 1.0 for an empty list only avoids dividing by
  // zero, as no record is made from it.
  const float share = sceneNames.empty() ? 1.0f : 1.0f / static_cast<float>(sceneNames.size());
  for (std::size_t i = 0; i < sceneNames.size(); ++i) {
    scenes.push_back(LoadSceneData::SceneData::Make(sceneNames[i], share, i == 0));
  }
  data->SetScenes(std::move(scenes));
  Loading(std::move(data));
}

void SceneLoadManager::Quit() {
  // Begun first, so that every sound follower fades, those that ignore loads too.
  _QuitTW.Begin(GetFadeoutTime(), true);
  FadeOut();
  // Set before OnPrepareQuit, so a PrepareQuit listener already sees IsQuiting() as true.
  _IsQuiting = true;
  OnPrepareQuit();
}

// An override replaces the raising of the event; it must call this version if the listeners are
// still to hear of the load.
void SceneLoadManager::OnPrepareLoadScene(const std::vector<std::string>& sceneNames) {
  if (!PrepareLoadScene.Empty()) PrepareLoadScene.Raise(sceneNames);
}

void SceneLoadManager::OnPrepareQuit() {
  if (!PrepareQuit.Empty()) PrepareQuit.Raise();
}

bool SceneLoadManager::IsEditor() const { return Engine::Application::isEditor(); }

void SceneLoadManager::OnValidate() { ExtraDelay = std::max(ExtraDelay, 0.2f); }

// ---- life cycle ---------------------------------------------------------------------------------------

void SceneLoadManager::Awake() {
  // A duplicate leaves before it takes the slot and before the base Awake runs. Its whole object
  // goes, with any other components on it.
  if (_Instance && _Instance.Get() != this) {
    Engine::Destroy(gameObject());
    return;
  }
  _Instance = this;
  DynamicBehaviour::Awake();
}

void SceneLoadManager::OnDestroy() {
  DynamicBehaviour::OnDestroy();
  // A destroyed duplicate also comes through here and must not clear the slot of the live manager.
  if (_Instance.Get() == this) _Instance = nullptr;
}

void SceneLoadManager::Update() {
  if (_QuitTW.IsEnabledAndOver()) {
    // Ended before acting, so the quit is carried out once and not again in the next frame.
    _QuitTW.End();
    if (IsEditor()) {
      Engine::Log::Info("Quit");
    } else {
      Engine::Application::Quit();
    }
  }
  if (_LoadSceneTW.IsEnabledAndOver()) {
    // Set again because something may have changed the time scale during the wait, which runs in
    // real time and does not notice.
    Engine::Time::SetTimeScale(1.0f);
    _LoadSceneTW.End();
    if (!IsEditor() || LoadInEditor) {
      Engine::Scenes::Load(_TargetScene, Engine::LoadMode::Single);
    } else {
      Engine::Log::Info("Load scene : " + _TargetScene);
    }
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework
