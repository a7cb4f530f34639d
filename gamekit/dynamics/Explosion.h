// Explosion: on a pooled explosion object, damages and pushes everything in a
// sphere each time the object is enabled, with damage falling off over the outer
// shell and optionally blocked by cover. Settings come from the object's own
// ExplosionParams, or from those a spawner handed over for one use (dropped when
// the object goes back to the pool). Each affected collider gets its own hit; the
// push goes away from the centre. The explosion's own colliders are off while it
// applies, and back on afterwards even when a hit handler throws.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "base/components/CacheEventArgs.h"
#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework::Weapons {
class Weapon;
}

namespace Tarvo::Framework::Dynamics {

class ExplosionParams;

class Explosion : public StaticBehaviour {
 public:
  HitSource Source = HitSource::None;
  Engine::Vector3 Offset{0, 0.2f, 0};
  std::vector<Engine::Ref<Engine::Collider>> SelfColliders;
  Engine::Ref<Weapons::Weapon> Shooter;
  Engine::Ref<Engine::SceneObject> Hitter;
  std::any UserData;

  // Settings for the next use; none: the object's own.
  virtual void Config(Engine::Ref<Engine::SceneObject> hitter, Engine::Ref<Weapons::Weapon> shooter, HitSource source,
                      const std::string& tg, ExplosionParams* expParams);
  // Throws NullReferenceException-like InvalidOperationException "ExceptionParams is null" without settings.
  virtual void ApplyExplosion();
  virtual PainDegree GetPainDegree(float damagePercent) const;
  ExplosionParams* Params() const { return _Params.Get(); }

  bool IsAffectedByExplosion(const std::string& tag, int layer) const;
  bool IsUsedForRaycast(const std::string& tag) const;
  bool IsUsedForForce(const std::string& tag) const;
  static bool IsTagExist(const std::string& tag, const std::optional<std::vector<std::string>>& list);

 protected:
  void OnEnable() override;
  void HookEvents() override;
  void UnhookEvents() override;
  void GetReferences() override;

 private:
  void Events_Cached(Engine::Object* sender, const CacheEventArgs& args);
  void ApplyTo(Engine::Collider& collider, const Engine::Vector3& centre, ExplosionParams& p);

  Engine::Ref<ExplosionParams> _DefaultParams;
  Engine::Ref<ExplosionParams> _Params;
};

}  // namespace Tarvo::Framework::Dynamics
