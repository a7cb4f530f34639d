// DamageHud: the player's on-screen feedback for being hurt, a scene singleton
// on a screen canvas reached through static calls. A hit flashes the RedScreen
// fader by the kind of hit (adding to what is left of earlier flashes), turns the
// next of MaxVisibleDirection arrows (reused oldest first) towards where it came
// from, and broadcasts the Shake in its screen direction while the main player
// lives. ShowBlood fades the Blood overlay up and down. A later HUD takes over;
// the static calls do nothing without one.
// Faults of the scene are tolerated: without a usable arrow template (none, or
// one without DamageDirection and Fading) or with MaxVisibleDirection below 1 it
// warns once and shows no arrows; a Shake without Directions is skipped with one
// warning; missing faders are simply not used.
#pragma once

#include <memory>
#include <vector>

#include "base/components/HitEventArgs.h"
#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Tarvo::Framework {
class CameraShakeParams;
class Fading;
}  // namespace Tarvo::Framework

namespace Tarvo::Game::UI {

class DamageDirection : public Engine::Component {
 public:
  // Shows the arrow turned to `angle` degrees about the screen's normal, fading
  // from full to nothing; it hides FadeOutTime + 0.2 s later (game time).
  void SetDirection(float angle);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Framework::Fading> _Fading;
  Framework::TimeWatch _TW;
};

class DamageHud : public Framework::StaticBehaviour {
 public:
  Engine::Ref<Engine::SceneObject> DirectionPrefab;
  int MaxVisibleDirection = 3;
  Engine::Ref<Framework::Fading> RedScreen;
  Engine::Ref<Framework::Fading> Blood;
  std::shared_ptr<Framework::CameraShakeParams> Shake;

  // Weak: none once that one is gone.
  static DamageHud* Instance() { return _Instance.Get(); }
  static void OnDamage(const Engine::Vector3& position, Framework::HitType hitType);
  static void OnDamage(const Engine::Vector3& center, const Engine::Vector3& position, Framework::HitType hitType);
  static void ShowBlood();

  // A hit from a world position, its direction measured on screen from the centre.
  void Damage(const Engine::Vector3& position, Framework::HitType hitType);
  // ... measured from the screen point of `center`.
  void Damage(const Engine::Vector3& center, const Engine::Vector3& position, Framework::HitType hitType);
  // The next arrow for a screen direction (pixels, y up).
  void Damage(const Engine::Vector2& direction);
  void ShakeCamera(const Engine::Vector2& direction, const Engine::Vector3& position);
  void Red(Framework::HitType hitType);

  virtual float GetRedDensity(Framework::HitType hitType) const;
  virtual float ShakeIntensity() const { return 0.5f; }

  // The arrows in use order (empty when none could be made); one destroyed by
  // other code reads as null and its turns show nothing.
  std::vector<DamageDirection*> Arrows() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Hit(const Engine::Vector2& direction, const Engine::Vector3& position, Framework::HitType hitType);
  Engine::Camera* MainCamera();

  std::vector<Engine::Ref<DamageDirection>> _Damages;
  int _Index = 0;
  Engine::Ref<Engine::Camera> _MainCamera;
  bool _WarnedShake = false;
  static inline Engine::Ref<DamageHud> _Instance;
};

}  // namespace Tarvo::Game::UI
