// Stand-ins where a store's cloud save and a game service would be hooked up,
// for builds that leave them out. BazaarCloudInterface never authenticates,
// loads or saves (no load or save event is ever raised) and remembers only its
// auto-login switch in the preference entry "AUTOLOGINBAZAAR" (read on first
// use, written only when it changes). BazaarCloudButton hides itself.
// GooglePlayServiceInterface is never authenticated. The two singletons: the
// first becomes Instance (surviving scene loads at the scene root); a later
// one at the root destroys its object, one under a parent stays inert.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "savegame/CloudInterface.h"

namespace Tarvo::Plugins {

class BazaarCloudInterface : public Tarvo::Framework::IO::CloudInterface {
 public:
  static BazaarCloudInterface* Instance() { return _Instance.Get(); }

  std::optional<std::string> UserId() const override { return _UserId; }
  std::string UniqueName() const override { return "BAZAAR"; }
  void Save(const std::string& content) override {}
  void Initialize() override {}
  void Disable() override { SetAutoLogin(false); }

  void Activate() {}
  void Authenticate(bool silent) {}
  void Load() {}
  bool IsAuthenticated() const { return false; }

  static bool AutoLogin();
  static void SetAutoLogin(bool value);

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr const char* _AUTOLOGIN_KEY = "AUTOLOGINBAZAAR";
  static void LoadAutoLogin();

  static Engine::Ref<BazaarCloudInterface> _Instance;
  static bool _AutoLogin_Loaded;
  static bool _AutoLogin;
  std::optional<std::string> _UserId;
};

class BazaarCloudButton : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> Loading;  // the busy indicator; set in the scene

  void Click() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Tarvo::Framework::TimeWatch _DisableTW;
};

class GooglePlayServiceInterface : public Engine::Component {
 public:
  static GooglePlayServiceInterface* Instance() { return _Instance.Get(); }

  // Set on the component; nothing reads them.
  bool DebugLogEnabled = true;
  bool SaveGames = true;
  bool Invitation = false;
  bool Match = false;
  std::optional<std::vector<std::string>> Scopes;

  bool IsAuthenticated() const { return false; }

  static void ResetForTests();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override {}

 private:
  static Engine::Ref<GooglePlayServiceInterface> _Instance;
};

}  // namespace Tarvo::Plugins
