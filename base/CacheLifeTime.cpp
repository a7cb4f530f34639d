#include "base/CacheLifeTime.h"

#include <utility>

#include "base/CacheManager.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::Managers {

namespace {
CacheLifeTime::VisibilityTest& Test() {
  static CacheLifeTime::VisibilityTest test;
  return test;
}
}  // namespace

void CacheLifeTime::SetVisibilityTest(VisibilityTest test) { Test() = std::move(test); }

void CacheLifeTime::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Renderer = &gameObject();
}

void CacheLifeTime::OnEnable() {
  DynamicBehaviour::OnEnable();
  _LifeTimeTW.Begin(LifeTime, false);
}

void CacheLifeTime::Update() {
  if (_LifeTimeTW.IsEnabledAndOver()) {
    if (_Renderer != nullptr && CacheInvisible && Test() && Test()(*_Renderer)) {
      _LifeTimeTW.Begin(0.5f, false);
    } else {
      CacheManager::DestroyCache(Engine::Ref<Engine::SceneObject>(&gameObject()));
    }
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Managers
