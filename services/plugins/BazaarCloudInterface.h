// BazaarCloudInterface: a stand-in where the store's cloud save would be hooked
// up, for builds that leave it out. It never authenticates, loads or saves (no
// load or save event is ever raised) and remembers only its auto-login switch in
// the preference entry "AUTOLOGINBAZAAR" (read on first use, written only when it
// changes). A singleton: the first becomes Instance (surviving scene loads at the
// scene root); a later one at the root destroys its object, one under a parent
// stays inert.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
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

}  // namespace Tarvo::Plugins
