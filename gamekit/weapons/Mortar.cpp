/*
 * Plays a strike as a timed fall: Fire starts the timer and spawns the shell, the optional marker
 * and the sound, Update moves the shell along the line, and ShowExplosion ends it. The timer alone
 * decides when the strike lands, so a missing shell or marker does not stop the explosion.
 * OnEnable has to run before Fire, because it chooses the clip that Fire requires.
 */
#include "gamekit/weapons/Mortar.h"

#include "base/managers/CacheManager.h"
#include "base/editor/GizmosHelper.h"
#include "core/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "effects/effects/ExplosionIndicator.h"
#include "gamekit/dynamics/Explosion.h"
#include "gamekit/dynamics/ExplosionParams.h"

namespace Tarvo::Framework::Weapons {

// References set in the scene win; only unset ones are filled from components on the same object.
// The audio source is silenced here so that it is first heard when Fire plays the clip.
void Mortar::GetReferences() {
  DynamicBehaviour::GetReferences();
  if (!Params) {
    if (auto* own = gameObject().GetComponent<Dynamics::ExplosionParams>()) Params = Engine::Ref<Dynamics::ExplosionParams>(*own);
  }
  if (!AudioSource) {
    if (auto* own = gameObject().GetComponent<Engine::AudioSource>()) AudioSource = Engine::Ref<Engine::AudioSource>(*own);
  }
  if (Engine::AudioSource* audio = AudioSource.Get()) {
    audio->SetPlayOnAwake(false);
    audio->Stop();
  }
}

void Mortar::OnEnable() {
  DynamicBehaviour::OnEnable();
  if (IncomingSounds.empty()) return;
  // Chosen anew at each enabling, so a mortar reused from the pool can sound different.
  _Clip = IncomingSounds[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(IncomingSounds.size())))];
  // A clip of 2 s gives a fall of 1.95 s, replacing any LifeTime set before.
  if (_Clip && SoundLifeTime) LifeTime = _Clip->length() - 0.05f;
}

void Mortar::Fire() {
  if (!BulletPrefab || !_Clip) {
    Engine::Log::Warning("Invalid Mortar parameters");
    return;
  }
  if (_MoveTimeTW.IsEnabled()) return;  // one strike at a time: the first shell would hang for ever
  _MoveTimeTW.Begin(LifeTime, RealTime);
  // The shell faces back along the mortar's forward axis, the way it will travel.
  _BulletDirection = transform().forward() * -1.0f;
  _BulletStartPosition = transform().position() + transform().forward() * BulletDistance;
  Engine::SceneObject* shell = Managers::CacheManager::Spawn(BulletPrefab, _BulletStartPosition,
                                                              Engine::Quaternion::LookRotation(_BulletDirection), true);
  // A failed spawn leaves an empty reference, which Update skips while the timer runs on.
  _BulletObject = shell != nullptr ? Engine::Ref<Engine::SceneObject>(*shell) : Engine::Ref<Engine::SceneObject>();
  if (Engine::SceneObject* templ = IndicatorPrefab.Get()) {
    Engine::SceneObject* marker =
        Managers::CacheManager::Spawn(IndicatorPrefab, transform().position(), templ->transform().rotation(), true);
    if (auto* indicator = marker != nullptr ? marker->GetComponent<Effects::ExplosionIndicator>() : nullptr) {
      // The marker gets the same duration and clock as the fall before Show, so that both end
      // together.
      indicator->LifeTime = LifeTime;
      indicator->Radius = ExplosionRadius;
      indicator->RealTime = RealTime;
      indicator->Show();
    }
  }
  if (Engine::AudioSource* audio = AudioSource.Get()) audio->PlayOneShot(_Clip);
}

void Mortar::Update() {
  if (Global::IsGamePaused) return;
  if (_MoveTimeTW.IsEnabled()) {
    if (_MoveTimeTW.IsOver()) {
      // The timer ends first, so IsFalling is false by the time the explosion is shown.
      // DestroySelf comes last because ShowExplosion still needs this object's transform, tag and
      // settings.
      _MoveTimeTW.End();
      ShowExplosion();
      DestroySelf();
    } else if (Engine::SceneObject* shell = _BulletObject.Get()) {
      // The end point is read each frame, the start only once in Fire. With BulletDistance 50 and
      // half the time gone, the shell is 25 ahead of the mortar.
      shell->transform().SetPosition(
          Engine::Vector3::Lerp(_BulletStartPosition, transform().position(), _MoveTimeTW.Percent()));
    }
  }
  DynamicBehaviour::Update();
}

void Mortar::ShowExplosion() {
  if (Engine::SceneObject* templ = ExplosionPrefab.Get()) {
    const Engine::Vector3 at = transform().position() + ExplosionOffset;
    if (Params) {
      // Spawned inactive and activated after Config, so that the explosion wakes with its
      // parameters and user data in place. Without Params it is spawned active with the prefab's
      // own values.
      if (Engine::SceneObject* boom = Managers::CacheManager::Spawn(ExplosionPrefab, at, templ->transform().rotation(), false)) {
        if (auto* e = boom->GetComponent<Dynamics::Explosion>()) {
          e->Config(Engine::Ref<Engine::SceneObject>(gameObject()), {}, Source, gameObject().Tag(), Params.Get());
          e->UserData = UserData;
        }
        boom->SetActive(true);
      }
    } else {
      Managers::CacheManager::Spawn(ExplosionPrefab, at, templ->transform().rotation(), true);
    }
  }
  // Done even without an explosion prefab. The reference is then cleared, so this mortar no longer
  // holds a shell that the pool may hand out again.
  if (_BulletObject) Managers::CacheManager::DestroyCache(_BulletObject);
  _BulletObject = {};
}

void Mortar::OnDrawGizmos() {
  const Engine::Color red(1, 0, 0, 1);
  const Engine::Vector3 position = transform().position();
  const Engine::Vector3 forward = transform().forward();
  // The arrow ends at 0.35, just outside the ball of radius 0.3.
  GizmosHelper::DrawArrow(position + forward * 3.0f, position + forward * 0.35f, red, 0.3f, 10);
  Engine::Gizmos::SetColor(red);
  Engine::Gizmos::DrawSphere(position, 0.3f);
}

}  // namespace Tarvo::Framework::Weapons
