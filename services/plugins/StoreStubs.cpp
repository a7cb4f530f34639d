#include "services/plugins/StoreStubs.h"

#include "engine/platform/Prefs.h"

namespace Tarvo::Plugins {
namespace {

// The singleton rule of both stubs; true when the component became the instance.
template <class T>
bool Claim(Engine::Ref<T>& instance, T& component) {
  const bool atRoot = component.gameObject().Parent() == nullptr;
  if (instance) {
    if (atRoot) Engine::Destroy(component.gameObject());
    return false;
  }
  instance = Engine::Ref<T>(&component);
  if (atRoot) component.gameObject().DontDestroyOnLoad();
  return true;
}

}  // namespace

Engine::Ref<BazaarCloudInterface> BazaarCloudInterface::_Instance;
bool BazaarCloudInterface::_AutoLogin_Loaded = false;
bool BazaarCloudInterface::_AutoLogin = false;

void BazaarCloudInterface::LoadAutoLogin() {
  if (_AutoLogin_Loaded) return;
  _AutoLogin_Loaded = true;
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
  if (_Instance.Get() == this) _Instance = {};
}

void BazaarCloudButton::Awake() {
  if (Engine::SceneObject* loading = Loading.Get()) loading->SetActive(false);
}

void BazaarCloudButton::OnEnable() { gameObject().SetActive(false); }

void BazaarCloudButton::Update() { gameObject().SetActive(false); }

Engine::Ref<GooglePlayServiceInterface> GooglePlayServiceInterface::_Instance;

void GooglePlayServiceInterface::ResetForTests() { _Instance = {}; }

void GooglePlayServiceInterface::Awake() { Claim(_Instance, *this); }

void GooglePlayServiceInterface::OnDestroy() {
  if (_Instance.Get() == this) _Instance = {};
}

}  // namespace Tarvo::Plugins
