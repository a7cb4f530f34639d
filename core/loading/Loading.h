// Loading: the component of the loading scene (named "Loading"). It uncovers the
// screen, loads the stored scenes (SceneLoadManager::ScenesToLoad) one after
// another behind a smoothed progress value, and when all are loaded covers the
// screen again and activates them. Its display reads Progress or overrides
// OnProgressChanged.
// States: fading in -> waiting for LoadingEnable -> loading scene by scene
// (_LoadingIndex >= 0, the bar moving at most MaxProgressSpeed a second) -> all
// loaded -> bar above 0.99 -> covering (_ActivateSceneTW: the fader's FadeOutTime
// + 0.2 s; 0.2 s without a fader, so the scenes still activate) -> activation.
// A list with no scene it could load (empty, unknown names, or only the loading
// scene itself) loads FallbackScene instead; without one it logs an error and
// stays.
//
// LoadSceneData and its SceneData are savable records:
//   record         XML children (in order)                  binary
//   LoadSceneData  Scenes (record array)                    the record array
//   SceneData      Name (string), Percent (float),          Name, Percent, SetAsActive
//                  SetAsActive (bool)
// Reading matches children by name, ignores others and clears the dirty flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/AsyncOperation.h"
#include "io/IStreamable.h"

namespace Tarvo::Framework {

class Loading : public DynamicBehaviour {
 public:
  class LoadSceneData final : public IO::ISavable {
   public:
    class SceneData final : public IO::ISavable {
     public:
      const std::string& Name() const { return _Name; }
      void SetName(const std::string& value);
      float Percent() const { return _Percent; }
      void SetPercent(float value);
      bool SetAsActive() const { return _SetAsActive; }
      void SetSetAsActive(bool value);

      bool IsDirty() const override { return _IsDirty; }
      void SetDirty() override { _IsDirty = true; }
      void ClearDirty() override { _IsDirty = false; }
      void ClearDirtyAll() override { _IsDirty = false; }
      static std::shared_ptr<SceneData> CreateSceneData() { return std::make_shared<SceneData>(); }
      static std::shared_ptr<SceneData> Make(const std::string& name, float percent, bool setAsActive);

      void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
      void Save(IO::BinarySaveStream& stream) const override;
      void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
      void Load(IO::BinaryLoadStream& stream) override;

     private:
      std::string _Name;
      float _Percent = 0.0f;
      bool _SetAsActive = false;
      bool _IsDirty = false;
    };
    using SceneList = std::vector<std::shared_ptr<SceneData>>;

    const SceneList& Scenes() const { return _Scenes; }
    // A different array marks the record dirty.
    void SetScenes(SceneList scenes);

    bool IsDirty() const override;
    void SetDirty() override { _IsDirty = true; }
    void ClearDirty() override { _IsDirty = false; }
    void ClearDirtyAll() override;
    static std::shared_ptr<LoadSceneData> CreateLoadSceneData() { return std::make_shared<LoadSceneData>(); }
    // One scene, Percent 1, SetAsActive.
    static std::shared_ptr<LoadSceneData> One(const std::string& name);

    void Save(IO::IXmlElement& e, IO::XmlSaveStream& stream) const override;
    void Save(IO::BinarySaveStream& stream) const override;
    void Load(IO::IXmlElement& e, IO::XmlLoadStream& stream) override;
    void Load(IO::BinaryLoadStream& stream) override;

   private:
    SceneList _Scenes;
    bool _IsDirty = false;
  };

  // Settings.
  float MaxProgressSpeed = 0.2f;
  float MaxLoadProgress = 0.8f;
  bool AutoActiveScene = true;
  std::string FallbackScene;

  float Progress() const { return _Progress; }
  // Maps the scenes' shares into [0.1, 1] (MathHelper::Normalize) through their setters.
  void NormalizeLoadingPercents();

 protected:
  void Start() override;
  void Update() override;
  virtual void OnProgressChanged() {}
  virtual std::shared_ptr<LoadSceneData> ScenesToLoad() const;
  // A subclass can hold the loading back.
  virtual bool LoadingEnable() const { return true; }

 private:
  void SetProgress(float value);
  // The list to load: the stored one without unknown names or the loading scene itself.
  std::shared_ptr<LoadSceneData> UsableScenes() const;
  Engine::Routine LoadRoutine();
  Engine::Routine ActivateRoutine(std::string sceneName);

  std::shared_ptr<LoadSceneData> _Scenes;
  std::vector<std::shared_ptr<Engine::AsyncOperation>> _LoadingAsyncOperation;
  TimeWatch _ActivateSceneTW;
  float _Progress = 0.0f;
  float _BaseProgress = 0.0f;
  int _LoadingIndex = -1;
  bool _AllLoaded = false;
  std::string _LoadingScene;
};

}  // namespace Tarvo::Framework
