/*
 * Keeps the auto-login switch in a static cache over the preferences and tracks the one registered
 * instance. Reading and setting both go through LoadAutoLogin first, so the cache is filled before
 * it is returned or compared.
 */
#include "services/plugins/BazaarCloudInterface.h"

#include "engine/platform/Prefs.h"
#include "services/plugins/StoreSingleton.h"

namespace Tarvo::Plugins {
Engine::Ref<BazaarCloudInterface> BazaarCloudInterface::_Instance;
bool BazaarCloudInterface::_AutoLogin_Loaded = false;
bool BazaarCloudInterface::_AutoLogin = false;

void BazaarCloudInterface::LoadAutoLogin() {
  if (_AutoLogin_Loaded) return;
  _AutoLogin_Loaded = true;
  // A stored value above 0 counts as on; 0, a negative number or a missing key is off.
  _AutoLogin = Engine::Prefs::HasKey(_AUTOLOGIN_KEY) && Engine::Prefs::GetInt(_AUTOLOGIN_KEY, 0) > 0;
}

bool BazaarCloudInterface::AutoLogin() {
  LoadAutoLogin();
  return _AutoLogin;
}

void BazaarCloudInterface::SetAutoLogin(bool value) {
  LoadAutoLogin();
  if (value == _AutoLogin) return;
  _AutoLogin = value;
  Engine::Prefs::SetInt(_AUTOLOGIN_KEY, value ? 1 : 0);
}

void BazaarCloudInterface::ResetForTests() {
  _Instance = {};
  _AutoLogin_Loaded = false;
  _AutoLogin = false;
}

void BazaarCloudInterface::Awake() { Claim(_Instance, *this); }

void BazaarCloudInterface::OnDestroy() {
  // A duplicate being destroyed must leave the first one registered.
  if (_Instance.Get() == this) _Instance = {};
}

}  // namespace Tarvo::Plugins
