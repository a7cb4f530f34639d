#include "gamekit/dynamics/Explosion.h"

#include <algorithm>
#include <cmath>

#include "base/components/EventManager.h"
#include "base/helpers/MathHelper.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "gamekit/dynamics/ExplosionParams.h"
#include "gamekit/weapons/Weapon.h"

namespace Tarvo::Framework::Dynamics {

void Explosion::GetReferences() {
  StaticBehaviour::GetReferences();
  ExplosionParams* own = gameObject().GetComponent<ExplosionParams>();
  if (own == nullptr) throw Engine::InvalidOperationException("Explosion needs a ExplosionParams component");
  _DefaultParams = Engine::Ref<ExplosionParams>(*own);
  if (!_Params) _Params = _DefaultParams;
}

void Explosion::HookEvents() {
  StaticBehaviour::HookEvents();
  if (Events() != nullptr) Events()->Cached.Add(this, &Explosion::Events_Cached);
}

void Explosion::UnhookEvents() {
  StaticBehaviour::UnhookEvents();
  if (Events() != nullptr) Events()->Cached.Remove(this, &Explosion::Events_Cached);
}

void Explosion::Events_Cached(Engine::Object*, const CacheEventArgs&) { _Params = _DefaultParams; }

void Explosion::OnEnable() {
  StaticBehaviour::OnEnable();
  ApplyExplosion();
}

void Explosion::Config(Engine::Ref<Engine::SceneObject> hitter, Engine::Ref<Weapons::Weapon> shooter, HitSource source,
                       const std::string& tg, ExplosionParams* expParams) {
  Source = source;
  gameObject().SetTag(tg);
  Shooter = std::move(shooter);
  Hitter = std::move(hitter);
  _Params = expParams != nullptr ? Engine::Ref<ExplosionParams>(*expParams) : _DefaultParams;
}

PainDegree Explosion::GetPainDegree(float p) const {
  if (p > 0.75f) return PainDegree::Huge;
  if (p > 0.5f) return PainDegree::Large;
  if (p > 0.25f) return PainDegree::Medium;
  return PainDegree::Small;
}

bool Explosion::IsTagExist(const std::string& tag, const std::optional<std::vector<std::string>>& list) {
  return list && std::find(list->begin(), list->end(), tag) != list->end();
}

bool Explosion::IsAffectedByExplosion(const std::string& tag, int layer) const {
  const ExplosionParams* p = _Params.Get();
  if (p == nullptr || IsTagExist(tag, p->IgnoreExplosion)) return false;
  return MathHelper::IsInLayerMask(p->AffectedLayer, layer);
}

bool Explosion::IsUsedForRaycast(const std::string& tag) const {
  const ExplosionParams* p = _Params.Get();
  return p != nullptr && !IsTagExist(tag, p->IgnoreRaycast);
}

bool Explosion::IsUsedForForce(const std::string& tag) const {
  const ExplosionParams* p = _Params.Get();
  return p != nullptr && !IsTagExist(tag, p->IgnoreForce);
}

void Explosion::ApplyExplosion() {
  ExplosionParams* p = _Params.Get();
  if (p == nullptr) throw Engine::InvalidOperationException("ExceptionParams is null");
  // Own colliders neither take hits nor give cover; they come back on however this ends.
  std::vector<std::pair<Engine::Collider*, bool>> own;
  for (const auto& ref : SelfColliders) {
    if (Engine::Collider* c = ref.Get()) {
      own.emplace_back(c, c->enabled());
      c->SetEnabled(false);
    }
  }
  struct Restore {
    std::vector<std::pair<Engine::Collider*, bool>>& list;  // not a Ref: this call's colliders, put back before it returns
    ~Restore() {
      for (auto& [c, was] : list) c->SetEnabled(was);
    }
  } restore{own};

  p->Validate();
  const Engine::Vector3 centre = transform().position() + Offset;
  // Refs: a hit handler may pool or destroy colliders of the chain.
  std::vector<Engine::Ref<Engine::Collider>> found;
  for (Engine::Collider* c : Engine::Physics::OverlapSphere(centre, p->Radius, p->AffectedLayer)) {
    if (c != nullptr) found.emplace_back(*c);
  }
  for (const auto& ref : found) {
    if (Engine::Collider* c = ref.Get()) ApplyTo(*c, centre, *p);
  }
}

void Explosion::ApplyTo(Engine::Collider& collider, const Engine::Vector3& centre, ExplosionParams& p) {
  Engine::SceneObject& target = collider.gameObject();
  const std::string tag = target.Tag();
  if (!IsAffectedByExplosion(tag, target.Layer())) return;
  const Engine::Vector3 closest = collider.ClosestPointOnBounds(centre);
  const Engine::Vector3 towardsCentre = centre - closest;
  const float d = towardsCentre.magnitude();
  if (d > p.Radius) return;
  if (p.Raycast && IsUsedForRaycast(tag) && Engine::Physics::Linecast(centre, closest, p.BlockLayer)) return;
  const Engine::Vector3 direction = d > 0.00001f ? towardsCentre / d : Engine::Vector3::zero;
  const float factor =
      p.FalloffThickness > 0
          ? 1.0f - std::clamp(std::max(d - (p.Radius - p.FalloffThickness), 0.0f) / p.FalloffThickness, 0.0f, 1.0f)
          : 1.0f;  // no falloff shell: full strength inside the radius (and no 0/0)
  const Engine::Ref<Engine::Collider> alive(collider);
  if (EventManager* events = target.GetComponent<EventManager>()) {
    HitEventArgs hit(Hitter ? Hitter : Engine::Ref<Engine::SceneObject>(gameObject()), Shooter, HitType::Explosion, Source, {});
    hit.SetDamage(factor * p.Damage);
    hit.SetTag(gameObject().Tag());
    hit.SetAffectedCollider(Engine::Ref<Engine::Component>(collider));
    hit.SetPoint(centre);
    hit.SetNormal(direction);
    hit.SetUserData(UserData);
    hit.SetPain(GetPainDegree(factor));
    events->RaiseHit(this, hit);
  }
  if (!alive || !(p.Force > 0) || !IsUsedForForce(tag)) return;
  if (Engine::Rigidbody* body = target.GetComponent<Engine::Rigidbody>()) {
    // Away from the centre: a push, not a pull.
    body->AddForceAtPosition(direction * (-factor * p.Force), closest, p.ForceMode);
  }
}

}  // namespace Tarvo::Framework::Dynamics
