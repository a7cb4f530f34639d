/*
 * Runs the loading screen from its fade-in to the switch to the loaded scenes. Start picks the
 * scenes and launches LoadRoutine, which loads them one after another and records how far it is in
 * _LoadingIndex, _BaseProgress and _AllLoaded. Update reads these each frame to move the progress,
 * then covers the screen and lets the held scenes activate. A lone scene replaces the loading
 * scene; several are added beside it and the loading scene is unloaded. The scene list itself can
 * be saved as XML or binary and tracks whether it has changed.
 */
#include "core/loading/Loading.h"

#include <algorithm>

#include "base/helpers/MathHelper.h"
#include "core/animation/FadeScreen.h"
#include "core/loading/SceneLoadManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework {

using SceneData = Loading::LoadSceneData::SceneData;
using LoadSceneData = Loading::LoadSceneData;

// ---- SceneData ---------------------------------------------------------------------------------

void SceneData::SetName(const std::string& value) {
  // An equal value returns early, so that setting it again does not mark the record as changed.
  if (_Name == value) return;
  _Name = value;
  _IsDirty = true;
}

void SceneData::SetPercent(float value) {
  if (_Percent == value) return;
  _Percent = value;
  _IsDirty = true;
}

void SceneData::SetSetAsActive(bool value) {
  if (_SetAsActive == value) return;
  _SetAsActive = value;
  _IsDirty = true;
}

std::shared_ptr<SceneData> SceneData::Make(const std::string& name, float percent, bool setAsActive) {
  auto scene = CreateSceneData();
  // The setters are used on purpose of their flag: a value that differs from a new record's marks
  // it dirty.
  scene->SetName(name);
  scene->SetPercent(percent);
  scene->SetSetAsActive(setAsActive);
  return scene;
}

void SceneData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Name", _Name));
  e.AppendChild(stream.Create("Percent", _Percent));
  e.AppendChild(stream.Create("SetAsActive", _SetAsActive));
}

// The binary form has no names, so Load must read the same fields in this same order.
void SceneData::Save(IO::BinarySaveStream& stream) const {
  stream.Write(std::optional<std::string_view>(_Name));
  stream.Write(_Percent);
  stream.Write(_SetAsActive);
}

// Elements are matched by name, so their order is free, unknown ones are ignored and a field
// without an element keeps its value.
void SceneData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    const std::string& name = child.Name();
    if (name == "Name") {
      _Name = stream.ReadString(child);
    } else if (name == "Percent") {
      _Percent = stream.ReadFloat(child);
    } else if (name == "SetAsActive") {
      _SetAsActive = stream.ReadBoolean(child);
    }
  }
  // The fields now match what was stored, so the record counts as unchanged.
  ClearDirtyAll();
}

void SceneData::Load(IO::BinaryLoadStream& stream) {
  // A string stored as absent becomes an empty name.
  _Name = stream.ReadString().value_or("");
  _Percent = stream.ReadFloat();
  _SetAsActive = stream.ReadBoolean();
  ClearDirtyAll();
}

// ---- LoadSceneData -----------------------------------------------------------------------------

void LoadSceneData::SetScenes(SceneList scenes) {
  // The records are compared by pointer, so a list of new records with equal contents still counts
  // as a change.
  if (scenes == _Scenes) return;
  _Scenes = std::move(scenes);
  _IsDirty = true;
}

// A change inside one record makes the whole list dirty, even if the list itself was not replaced.
// Null entries are skipped.
bool LoadSceneData::IsDirty() const {
  if (_IsDirty) return true;
  return std::any_of(_Scenes.begin(), _Scenes.end(), [](const auto& s) { return s && s->IsDirty(); });
}

void LoadSceneData::ClearDirtyAll() {
  _IsDirty = false;
  for (const auto& s : _Scenes) {
    if (s) s->ClearDirtyAll();
  }
}

std::shared_ptr<LoadSceneData> LoadSceneData::One(const std::string& name) {
  auto data = CreateLoadSceneData();
  data->SetScenes({SceneData::Make(name, 1.0f, true)});
  return data;
}

void LoadSceneData::Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const {
  e.AppendChild(stream.Create("Scenes", _Scenes));
}

void LoadSceneData::Save(IO::BinarySaveStream& stream) const { stream.Write(_Scenes); }

void LoadSceneData::Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) {
  for (IO::IXmlElement& child : e.Children()) {
    if (child.Name() == "Scenes") _Scenes = stream.ReadSavableArray<SceneData>(child, &SceneData::CreateSceneData);
  }
  ClearDirtyAll();
}

void LoadSceneData::Load(IO::BinaryLoadStream& stream) {
  _Scenes = stream.ReadSavableArray<SceneData>(&SceneData::CreateSceneData);
  ClearDirtyAll();
}

// ---- Loading -------------------------------------------------------------------------------------

std::shared_ptr<LoadSceneData> Loading::ScenesToLoad() const { return SceneLoadManager::ScenesToLoad(); }

void Loading::SetProgress(float value) {
  if (_Progress == value) return;
  _Progress = value;
  OnProgressChanged();
}

// The records are shared with the list that ScenesToLoad returned, so the new percents are written
// into those too. UsableScenes has dropped null entries, which is why none are checked for here.
void Loading::NormalizeLoadingPercents() {
  if (!_Scenes) return;
  const auto& scenes = _Scenes->Scenes();
  std::vector<float> values;
  for (const auto& s : scenes) values.push_back(s->Percent());
  MathHelper::Normalize(values, 0.1f, 1.0f);
  for (std::size_t i = 0; i < scenes.size(); ++i) scenes[i]->SetPercent(values[i]);
}

// Keeps the stored scenes that can be loaded, or else falls back to FallbackScene alone. The
// result is never null: when there is nothing to load it is an empty list, which LoadRoutine
// handles.
std::shared_ptr<LoadSceneData> Loading::UsableScenes() const {
  LoadSceneData::SceneList usable;
  if (auto stored = ScenesToLoad()) {
    for (const auto& s : stored->Scenes()) {
      // Loading this scene again would bring the loading screen back for ever.
      if (s && s->Name() != _LoadingScene && Engine::Scenes::IsRegistered(s->Name())) usable.push_back(s);
    }
  }
  if (!usable.empty()) {
    auto data = LoadSceneData::CreateLoadSceneData();
    data->SetScenes(std::move(usable));
    return data;
  }
  if (!FallbackScene.empty() && Engine::Scenes::IsRegistered(FallbackScene)) {
    Engine::Log::Warning("Loading: no scene to load in the stored list; loading " + FallbackScene);
    return LoadSceneData::One(FallbackScene);
  }
  Engine::Log::Error("Loading: no scene to load in the stored list and no fallback scene");
  return LoadSceneData::CreateLoadSceneData();
}

void Loading::Start() {
  DynamicBehaviour::Start();
  // A negative index keeps Update idle until LoadRoutine has started its first load.
  _LoadingIndex = -1;
  // Must be set before UsableScenes, which leaves the scene of this name out.
  _LoadingScene = Engine::Scenes::ActiveScene().Name();
  _AllLoaded = false;
  if (UI::FadeScreen* fader = UI::FadeScreen::Instance()) fader->FadeIn(true);
  _Scenes = UsableScenes();
  // Sized before the routine starts, because the routine stores its operations by index and Update
  // reads them the same way.
  _LoadingAsyncOperation.assign(_Scenes->Scenes().size(), nullptr);
  StartRoutine(LoadRoutine());
  // Set directly and not through SetProgress, which would skip the notification if the value were
  // already 0.
  _Progress = 0.0f;
  OnProgressChanged();
}

Engine::Routine Loading::LoadRoutine() {
  if (UI::FadeScreen* fader = UI::FadeScreen::Instance()) co_await Engine::WaitForSeconds(fader->FadeInTime);
  while (!LoadingEnable()) co_await Engine::WaitForSeconds(0.5f);
  NormalizeLoadingPercents();
  _BaseProgress = 0.0f;
  // A copy, so the routine keeps its own list across the waits below.
  const LoadSceneData::SceneList scenes = _Scenes->Scenes();
  if (scenes.empty()) co_return;  // logged; nothing will load
  if (scenes.size() == 1) {
    auto operation = Engine::Scenes::LoadAsync(scenes[0]->Name(), Engine::LoadMode::Single);
    _LoadingIndex = 0;
    if (operation) {
      // Holds the scene back until Update has covered the screen. A held load does not finish, so
      // the wait below ends at MaxLoadProgress.
      operation->SetAllowSceneActivation(false);
      _LoadingAsyncOperation[0] = operation;
      while (operation->progress() < MaxLoadProgress) co_await Engine::WaitForSeconds(0.1f);
    }
    _AllLoaded = true;
    co_return;
  }
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    auto operation = Engine::Scenes::LoadAsync(scenes[i]->Name(), Engine::LoadMode::Additive);
    _LoadingIndex = static_cast<int>(i);
    if (operation) {
      // All but the last scene may activate as soon as they are loaded. With three scenes, indexes
      // 0 and 1 are allowed and index 2 is held until the screen is covered.
      operation->SetAllowSceneActivation(i + 1 < scenes.size());
      _LoadingAsyncOperation[i] = operation;
      while (operation->progress() < MaxLoadProgress) co_await Engine::WaitForSeconds(0.1f);
    }
    // The scene's whole share is added even if its load gave no operation, so a failed load does
    // not hold up the progress.
    _BaseProgress += scenes[i]->Percent();
  }
  _AllLoaded = true;
}

void Loading::Update() {
  DynamicBehaviour::Update();
  // With an empty list the index stays negative, so nothing below runs.
  if (_LoadingIndex < 0) return;
  const auto& scenes = _Scenes->Scenes();
  float target = 1.0f;
  if (!_AllLoaded) {
    const auto& operation = _LoadingAsyncOperation[static_cast<std::size_t>(_LoadingIndex)];
    const float progress = operation ? operation->progress() : 0.0f;
    // With shares of 0.4 and 0.6, the second scene at half its load gives 0.4 + 0.5 * 0.6 = 0.7.
    target = _BaseProgress + progress * scenes[static_cast<std::size_t>(_LoadingIndex)]->Percent();
    // The last operation is held short of completion, so a target past this limit counts as full.
    if (target > MaxLoadProgress) target = 1.0f;
  }
  // Progress only moves up here, and by a limited step: at a speed of 0.5 per second, a frame of
  // 0.1 s adds at most 0.05.
  if (target > _Progress) SetProgress(std::min(_Progress + MaxProgressSpeed * Engine::Time::deltaTime(), target));

  UI::FadeScreen* fader = UI::FadeScreen::Instance();
  // The watch marks the stage: not enabled while the progress still runs, enabled while the screen
  // is being covered, over when the scenes may activate. With AutoActiveScene off, Update does not
  // start it.
  if (!_ActivateSceneTW.IsEnabled() && AutoActiveScene) {
    if (_Progress <= 0.99f) return;
    // Without a fader the scenes still activate, only without the cover.
    _ActivateSceneTW.Begin((fader != nullptr ? fader->FadeOutTime : 0.0f) + 0.2f);
    // The watch runs 0.2 s longer than the fade, so the cover is complete before the scenes
    // appear.
    if (fader != nullptr) fader->FadeToOne(false);
    return;
  }
  if (!_ActivateSceneTW.IsEnabledAndOver()) return;
  _ActivateSceneTW.End();
  for (const auto& operation : _LoadingAsyncOperation) {
    // An entry is null where a load gave no operation.
    if (operation) operation->SetAllowSceneActivation(true);
  }
  if (scenes.empty()) return;
  auto active = std::find_if(scenes.begin(), scenes.end(), [](const auto& s) { return s->SetAsActive(); });
  // If no scene asks to be the active one, the first is taken.
  if (active == scenes.end()) active = scenes.begin();
  const std::string name = (*active)->Name();
  if (scenes.size() == 1) return;  // it replaces the loading scene when it activates
  // The last scene was held until just now and still needs time to activate, so the switch is left
  // to a routine. Earlier scenes were allowed to activate while loading and can be switched to at
  // once.
  if (active == scenes.end() - 1) {
    StartRoutine(ActivateRoutine(name));
    return;
  }
  Engine::Scenes::Unload(_LoadingScene);
  if (Engine::Scene* scene = Engine::Scenes::GetSceneByName(name)) Engine::Scenes::SetActiveScene(*scene);
}

// The name is taken by value because the routine outlives the local string in Update.
Engine::Routine Loading::ActivateRoutine(std::string sceneName) {
  co_await Engine::EndOfFrame();
  co_await Engine::EndOfFrame();
  if (_Scenes->Scenes().size() > 1) Engine::Scenes::Unload(_LoadingScene);
  // If the scene cannot be found by now, no scene is made active here.
  if (Engine::Scene* scene = Engine::Scenes::GetSceneByName(sceneName)) Engine::Scenes::SetActiveScene(*scene);
}

}  // namespace Tarvo::Framework
