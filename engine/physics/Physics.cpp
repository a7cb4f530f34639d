#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using detail::FromBt;
using detail::PhysicsWorld;
using detail::Proxy;
using detail::ToBt;

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c == nullptr ? nullptr : c->attachedRigidbody();
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c == nullptr ? nullptr : &c->transform();
}

namespace {

// Rays reach this far at most: Bullet measures hits as fractions of the ray.
constexpr float kLongest = 1e5f;

PhysicsWorld& World() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.Sync();
  return w;
}

bool Accepts(const PhysicsWorld& w, const Collider* c, int layerMask, bool triggers) {
  if (c == nullptr || !c->isActiveAndEnabled()) return false;
  if (c->isTrigger() && !triggers) return false;
  return (layerMask & (1 << (c->gameObject().Layer() & 31))) != 0;
}

Collider* ChildOf(const Proxy& p, const btCollisionWorld::LocalShapeInfo* info) {
  if (p.single != nullptr) return p.single;
  return p.ColliderAt(info != nullptr && info->m_shapePart == -1 ? info->m_triangleIndex : 0);
}

// Every accepted hit along the ray, kept in a buffer reused across queries.
struct RayHits : btCollisionWorld::RayResultCallback {
  const PhysicsWorld& w;
  Vector3 origin, direction;
  float length;
  int mask;
  bool triggers;
  bool nearestOnly;
  std::vector<RaycastHit>& out;

  RayHits(const PhysicsWorld& world, const Ray& ray, float len, int layerMask, bool hitTriggers, bool nearest,
          std::vector<RaycastHit>& buffer)
      : w(world), origin(ray.origin), direction(ray.direction), length(len), mask(layerMask),
        triggers(hitTriggers), nearestOnly(nearest), out(buffer) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Proxy* p = w.ProxyOf(o);
    if (p == nullptr) return false;
    return p->single == nullptr || Accepts(w, p->single, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Proxy* p = w.ProxyOf(r.m_collisionObject);
    Collider* c = p == nullptr ? nullptr : ChildOf(*p, r.m_localShapeInfo);
    if (!Accepts(w, c, mask, triggers)) return m_closestHitFraction;
    // A ray starting inside a solid shape does not hit it.
    if (detail::StateOf(*c).shape->primitive && c->ClosestPoint(origin) == origin) return m_closestHitFraction;
    btVector3 n = r.m_hitNormalLocal;
    if (!normalInWorldSpace) n = r.m_collisionObject->getWorldTransform().getBasis() * n;
    RaycastHit hit;
    hit.distance = r.m_hitFraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = FromBt(n).normalized();
    hit.collider = Ref<Collider>(c);
    if (nearestOnly) {
      if (out.empty()) out.push_back(hit);
      else if (hit.distance < out.front().distance) out.front() = hit;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      return r.m_hitFraction;
    }
    out.push_back(hit);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going: all hits
  }
};

std::vector<RaycastHit>& Scratch() {
  static std::vector<RaycastHit> hits;
  return hits;
}

// Fills the scratch buffer; false when the ray has no length or direction.
bool Cast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction rule, bool nearest) {
  std::vector<RaycastHit>& out = Scratch();
  out.clear();
  const float length = std::min(maxDistance, kLongest);
  if (!(length > 0) || ray.direction.sqrMagnitude() < 1e-12f) return false;
  PhysicsWorld& w = World();
  RayHits cb(w, ray, length, layerMask, w.HitsTriggers(static_cast<int>(rule)), nearest, out);
  w.world.rayTest(ToBt(ray.origin), ToBt(ray.origin + ray.direction * length), cb);
  if (!nearest) {
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  }
  return !out.empty();
}

Ray MakeRay(const Vector3& origin, const Vector3& direction) { return Ray(origin, direction); }

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }

void Physics::SetGravity(const Vector3& g) {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.gravity = g;
  w.ApplyGravity();
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Cast(MakeRay(origin, direction), maxDistance, layerMask, triggers, true);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(MakeRay(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  if (!Cast(ray, maxDistance, layerMask, triggers, true)) return false;
  hit = Scratch().front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  Cast(ray, maxDistance, layerMask, triggers, false);
  return Scratch();
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  Cast(ray, maxDistance, layerMask, triggers, false);
  const std::vector<RaycastHit>& found = Scratch();
  const std::size_t n = std::min(found.size(), hits.size());
  std::copy_n(found.begin(), n, hits.begin());
  return static_cast<int>(n);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  const Vector3 d = end - start;
  const float len = d.magnitude();
  if (len <= 0) return false;
  return Raycast(Ray(start, d), hit, len, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

namespace {

struct SweepHit : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld& w;
  Vector3 origin;
  float radius;
  int mask;
  bool triggers;
  RaycastHit best;
  bool found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Proxy* p = w.ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (p == nullptr) return false;
    return p->single == nullptr || Accepts(w, p->single, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const Proxy* p = w.ProxyOf(r.m_hitCollisionObject);
    Collider* c = p == nullptr ? nullptr : ChildOf(*p, r.m_localShapeInfo);
    if (!Accepts(w, c, mask, triggers)) return m_closestHitFraction;
    // Shapes the sphere starts in are not hit.
    if ((c->ClosestPoint(origin) - origin).sqrMagnitude() <= radius * radius) return m_closestHitFraction;
    btVector3 n = r.m_hitNormalLocal;
    if (!normalInWorldSpace) n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
    best.point = FromBt(r.m_hitPointLocal);
    best.normal = FromBt(n).normalized();
    best.collider = Ref<Collider>(c);
    best.distance = r.m_hitFraction;  // a fraction until the end
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  SweepHit(const PhysicsWorld& world, const Vector3& o, float r, int m, bool t)
      : w(world), origin(o), radius(r), mask(m), triggers(t) {}
};

}  // namespace

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  const float length = std::min(maxDistance, kLongest);
  if (!(length > 0) || !(radius > 0)) return false;
  PhysicsWorld& w = World();
  btSphereShape sphere(radius);
  SweepHit cb(w, ray.origin, radius, layerMask, w.HitsTriggers(static_cast<int>(triggers)));
  const btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(ray.origin + ray.direction * length));
  w.world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.found) return false;
  hit = cb.best;
  hit.distance = cb.best.distance * length;
  return true;
}

namespace {

struct BoxVisit : btBroadphaseAabbCallback {
  const PhysicsWorld& w;
  Vector3 centre;
  float radius;
  int mask;
  bool triggers;
  std::vector<Collider*>* out;
  bool firstOnly;

  BoxVisit(const PhysicsWorld& world, const Vector3& c, float r, int m, bool t, std::vector<Collider*>* o, bool first)
      : w(world), centre(c), radius(r), mask(m), triggers(t), out(o), firstOnly(first) {}

  bool Test(Collider* c) {
    if (!Accepts(w, c, mask, triggers)) return false;
    return (c->ClosestPoint(centre) - centre).sqrMagnitude() <= radius * radius;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const Proxy* p = w.ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (p == nullptr) return true;
    auto visit = [&](Collider* c) {
      if (!Test(c)) return true;
      if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return !firstOnly;
    };
    if (p->single != nullptr) return visit(p->single);
    for (Collider* c : p->children) {
      if (!visit(c)) return false;
    }
    return true;
  }
};

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (!(radius >= 0)) return found;
  PhysicsWorld& w = World();
  BoxVisit cb(w, position, radius, layerMask, w.HitsTriggers(static_cast<int>(triggers)), &found, false);
  const btVector3 r(radius, radius, radius);
  w.broadphase.aabbTest(ToBt(position) - r, ToBt(position) + r, cb);
  return found;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (!(radius >= 0)) return false;
  PhysicsWorld& w = World();
  BoxVisit cb(w, position, radius, layerMask, w.HitsTriggers(static_cast<int>(triggers)), &found, true);
  const btVector3 r(radius, radius, radius);
  w.broadphase.aabbTest(ToBt(position) - r, ToBt(position) + r, cb);
  return !found.empty();
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld& w = PhysicsWorld::Get();
  const std::int64_t x = a.InstanceId(), y = b.InstanceId();
  const auto key = x < y ? std::make_pair(x, y) : std::make_pair(y, x);
  if (ignore) w.ignoredPairs.insert(key);
  else w.ignoredPairs.erase(key);
  w.RefilterAll();
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return PhysicsWorld::Get().Ignored(a, b); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld& w = PhysicsWorld::Get();
  const int a = layer1 & 31, b = layer2 & 31;
  if (ignore) {
    w.ignoreLayers[a] |= 1u << b;
    w.ignoreLayers[b] |= 1u << a;
  } else {
    w.ignoreLayers[a] &= ~(1u << b);
    w.ignoreLayers[b] &= ~(1u << a);
  }
  w.RefilterAll();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

void Physics::Simulate(float seconds) { PhysicsWorld::Get().Step(seconds); }

void Physics::ResetForTests() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.gravity = Vector3(0, -9.81f, 0);
  w.queriesHitTriggers = true;
  for (auto& m : w.ignoreLayers) m = 0;
  w.ignoredPairs.clear();
  w.pairs.clear();
  w.ApplyGravity();
  w.RefilterAll();
}

}  // namespace Engine
