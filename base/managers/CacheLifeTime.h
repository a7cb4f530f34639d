// CacheLifeTime: returns its object to the pool (CacheManager::DestroyCache)
// LifeTime seconds of scaled time after each enable. With CacheInvisible set, an
// object still seen by a camera is checked again every 0.5 seconds instead.
// Disabling the component holds the return off; enabling restarts the full time.
// Visibility: whether a camera saw the object's renderer (its own, or else the
// first one among its children) in the last render pass; none: never visible.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"

namespace Engine {
class Renderer;
}

namespace Tarvo::Framework::Managers {

class CacheLifeTime : public DynamicBehaviour {
 public:
  float LifeTime = 5.0f;
  bool CacheInvisible = false;

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

 private:
  TimeWatch _LifeTimeTW;
  Engine::Ref<Engine::Renderer> _Renderer;
};

}  // namespace Tarvo::Framework::Managers
