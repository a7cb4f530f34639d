// CacheLifeTime: returns its object to the pool (CacheManager::DestroyCache)
// LifeTime seconds of scaled time after each enable. With CacheInvisible set, an
// object still seen by a camera is checked again every 0.5 seconds instead.
// Disabling the component holds the return off; enabling restarts the full time.
// Visibility comes from the renderer module through SetVisibilityTest (none:
// never visible).
#pragma once

#include <functional>

#include "base/StaticBehaviour.h"
#include "base/TimeWatch.h"

namespace Tarvo::Framework::Managers {

class CacheLifeTime : public DynamicBehaviour {
 public:
  // Whether a camera sees the object's renderer: its own, or else the first one
  // among its children (the renderer module knows which objects have one).
  using VisibilityTest = std::function<bool(Engine::SceneObject& rendererOwner)>;
  static void SetVisibilityTest(VisibilityTest test);

  float LifeTime = 5.0f;
  bool CacheInvisible = false;

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;

 private:
  TimeWatch _LifeTimeTW;
  // The object handed to the visibility test, which looks for the renderer.
  Engine::SceneObject* _Renderer = nullptr;
};

}  // namespace Tarvo::Framework::Managers
