#include "services/plugins/GooglePlayServiceInterface.h"

#include "services/plugins/StoreSingleton.h"

namespace Tarvo::Plugins {
Engine::Ref<GooglePlayServiceInterface> GooglePlayServiceInterface::_Instance;

void GooglePlayServiceInterface::ResetForTests() { _Instance = {}; }

void GooglePlayServiceInterface::Awake() { Claim(_Instance, *this); }

void GooglePlayServiceInterface::OnDestroy() {
  if (_Instance.Get() == this) _Instance = {};
}

}  // namespace Tarvo::Plugins
