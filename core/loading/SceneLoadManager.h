// SceneLoadManager: one per scene that changes scenes or quits. A change covers
// the screen with the full-screen fader, fades every dynamic sound volume to
// silence, waits GetFadeoutTime() seconds of real time (ExtraDelay plus the
// fader's FadeOutTime; only ExtraDelay without a fader), even at time scale 0,
// and then loads the next scene or quits. Loading() stores the scenes for the
// loading scene ("Loading") in ScenesToLoad, which lives in a static slot and in
// the preference "NLToL" (plain XML), so it survives the scene change.
// States: idle -> covering (_LoadSceneTW or _QuitTW running; IsQuiting for a quit)
// -> load or quit. Nothing cancels a change; a second call restarts the wait
// with the new target. Instance is the live manager; a second one destroys its
// object at creation. A stored "NLToL" that does not read is logged and left in
// the store; the read gives the one-scene list of the active scene instead.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "core/loading/Loading.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tarvo::Framework {

class SceneLoadManager : public DynamicBehaviour {
 public:
  using LoadSceneData = Tarvo::Framework::Loading::LoadSceneData;
  static constexpr const char* NextSceneKey = "NLToL";

  // Settings.
  bool LoadInEditor = false;
  float ExtraDelay = 0.5f;

  Engine::Event<const std::vector<std::string>&> PrepareLoadScene;
  Engine::Event<> PrepareQuit;

  static SceneLoadManager* Instance() { return _Instance.Get(); }
  bool IsQuiting() const { return _IsQuiting; }
  virtual std::string LoadingSceneName() const { return "Loading"; }

  void Load(const std::string& sceneName);
  void Loading(std::shared_ptr<LoadSceneData> data);
  // n scenes of 1/n each, the first one set as active.
  void Loading(const std::vector<std::string>& sceneNames);
  virtual void Quit();
  float GetFadeoutTime() const;
  void FadeOut();

  static std::shared_ptr<LoadSceneData> ScenesToLoad();
  // Null or without scenes: the one-scene list of the active scene. Stored either way.
  static void SetScenesToLoad(std::shared_ptr<LoadSceneData> value);
  // Raises ExtraDelay to at least 0.2 (the editor's check).
  void OnValidate();

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  virtual void OnPrepareLoadScene(const std::vector<std::string>& sceneNames);
  virtual void OnPrepareQuit();
  // Inside the editor a load only logs unless LoadInEditor; tests override it.
  virtual bool IsEditor() const;

 private:
  void Begin(const std::string& target, std::shared_ptr<LoadSceneData> data);

  static Engine::Ref<SceneLoadManager> _Instance;
  static std::shared_ptr<LoadSceneData> _ScenesToLoad;

  TimeWatch _QuitTW;
  TimeWatch _LoadSceneTW;
  std::string _TargetScene;
  bool _IsQuiting = false;
};

}  // namespace Tarvo::Framework
