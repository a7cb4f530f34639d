/*
 * Times an object's life from each enable and returns it through CacheManager when the time is
 * over, or puts the return off while its renderer is visible.
 */
#include "base/managers/CacheLifeTime.h"

#include <utility>

#include "base/managers/CacheManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::Managers {

void CacheLifeTime::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Renderer = Engine::Ref<Engine::Renderer>(gameObject().GetComponentInChildren<Engine::Renderer>(true));
}

void CacheLifeTime::OnEnable() {
  DynamicBehaviour::OnEnable();
  _LifeTimeTW.Begin(LifeTime, false);
}

void CacheLifeTime::Update() {
  if (_LifeTimeTW.IsEnabledAndOver()) {
    if (CacheInvisible && _Renderer && _Renderer->isVisible()) {
      _LifeTimeTW.Begin(0.5f, false);
    } else {
      // The timer is not restarted here: returning a pooled object deactivates it, and the next
      // OnEnable begins a full period.
      CacheManager::DestroyCache(Engine::Ref<Engine::SceneObject>(&gameObject()));
    }
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Managers
