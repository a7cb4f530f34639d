// GameSaver: the autosave. While its timer runs (Begin), every INTERVAL seconds
// of scaled time it saves the save game, without a cloud copy, when the entity
// database or the active profile changed, then clears the profile's flags; a
// tick with nothing changed writes nothing, and time scale 0 holds the timer.
// Begin before the component exists is kept and starts the timer when it is
// created, so the creation order of the scene's objects does not matter.
// Never raises: without a database, a profile or a save game it saves nothing.
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameSaver : public Engine::Component {
 public:
  static constexpr float INTERVAL = 2.0f;

  static GameSaver* Instance() { return _Instance.Get(); }
  static void Begin();
  static void End();
  static void SaveNow(bool saveToCloud);

  bool IsRunning() const { return _TW.IsEnabled(); }

  static void ResetForTests();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  inline static Engine::Ref<GameSaver> _Instance;
  inline static bool _BeginRequested = false;
  Tarvo::Framework::TimeWatch _TW;
};
