#include "core/AppInfo.h"

#include "engine/core/Ref.h"

namespace Tarvo::Framework {

namespace {
Engine::Ref<AppInfo> g_Instance;
}

AppInfo* AppInfo::Instance() { return g_Instance.Get(); }

void AppInfo::Awake() {
  if (g_Instance && g_Instance.Get() != this) {
    if (gameObject().Parent() == nullptr) Engine::Destroy(gameObject());
    return;
  }
  StaticBehaviour::Awake();
  g_Instance = this;
}

void AppInfo::OnDestroy() {
  if (g_Instance.Get() == this) g_Instance = nullptr;
  StaticBehaviour::OnDestroy();
}

}  // namespace Tarvo::Framework
