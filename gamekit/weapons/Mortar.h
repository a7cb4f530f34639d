// Mortar: one strike per Fire. A shell falls from BulletDistance ahead of the mortar
// onto the mortar's own position over LifeTime seconds (the incoming sound's length
// less 0.05 s when SoundLifeTime), then an explosion goes off at the offset and the
// mortar goes back to the pool. A Fire while a strike falls is ignored.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework::Dynamics {
class ExplosionParams;
}

namespace Tarvo::Framework::Weapons {

class Mortar : public DynamicBehaviour {
 public:
  Engine::Ref<Engine::SceneObject> BulletPrefab;
  Engine::Ref<Engine::SceneObject> ExplosionPrefab;
  Engine::Ref<Dynamics::ExplosionParams> Params;
  Engine::Ref<Engine::SceneObject> IndicatorPrefab;
  Engine::Ref<Engine::AudioSource> AudioSource;
  std::vector<std::shared_ptr<Engine::AudioClip>> IncomingSounds;
  bool SoundLifeTime = true;
  bool RealTime = false;
  float BulletDistance = 50.0f;
  float ExplosionRadius = 5.0f;
  Engine::Vector3 ExplosionOffset{0, 0.1f, 0};
  HitSource Source = HitSource::None;
  float LifeTime = 0.0f;
  std::any UserData;

  void Fire();
  bool IsFalling() const { return _MoveTimeTW.IsEnabled(); }
  Engine::SceneObject* Shell() const { return _BulletObject.Get(); }
  // The editor's marker: a red arrow along the fall, pointing at the mortar, and a
  // ball on it.
  void OnDrawGizmos();

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void Update() override;
  virtual void ShowExplosion();

 private:
  Engine::Vector3 _BulletDirection;
  TimeWatch _MoveTimeTW;
  Engine::Vector3 _BulletStartPosition;
  std::shared_ptr<Engine::AudioClip> _Clip;
  Engine::Ref<Engine::SceneObject> _BulletObject;
};

}  // namespace Tarvo::Framework::Weapons
