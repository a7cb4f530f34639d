#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::detail {

namespace {

// Contacts further apart than this are near misses Bullet keeps for later.
constexpr btScalar kTouching = 0.001f;

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

std::pair<std::int64_t, std::int64_t> KeyOf(const Collider& a, const Collider& b) {
  const std::int64_t x = a.InstanceId(), y = b.InstanceId();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Whether a side moves under the world, is moved by code, or stands still.
bool Dynamic(const Proxy& p) { return p.body != nullptr && !p.body->isKinematic(); }

// A handler may add or remove components, so each side's listeners are taken as
// a snapshot first. The snapshots are kept for the next notice (a notice raised
// from inside a handler takes the next one), so delivering allocates nothing.
std::deque<std::vector<CollisionListener*>>& ListenerBuffers() {
  static std::deque<std::vector<CollisionListener*>> buffers;
  return buffers;
}
std::size_t& ListenerDepth() {
  static std::size_t depth = 0;
  return depth;
}

template <class Fn>
void ToListeners(Collider& side, Fn&& fn) {
  std::deque<std::vector<CollisionListener*>>& buffers = ListenerBuffers();
  std::size_t& depth = ListenerDepth();
  if (buffers.size() <= depth) buffers.emplace_back();
  std::vector<CollisionListener*>& listeners = buffers[depth];
  ++depth;
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{depth};
  SceneObject& own = side.gameObject();
  own.GetComponents(listeners);
  Rigidbody* body = side.attachedRigidbody();
  if (body != nullptr && &body->gameObject() != &own) body->gameObject().GetComponents(listeners, true);
  for (CollisionListener* l : listeners) fn(*l);
}

}  // namespace

Collider* Proxy::ColliderAt(int childIndex) const {
  if (single != nullptr) return single;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size())) return children[childIndex];
  return children.empty() ? nullptr : children.front();
}

namespace {
// 0 never made, 1 alive, 2 destroyed (process exit).
int& Life() {
  static int life = 0;
  return life;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld* PhysicsWorld::Existing() { return Life() == 1 ? &Get() : nullptr; }

namespace {
void StepPass() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Step(Time::fixedDeltaTime());
}
}  // namespace

PhysicsWorld::PhysicsWorld() {
  Life() = 1;
  AddFramePass(FramePass::AfterFixedStep, &StepPass);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(btVector3(0, 0, 0));  // bodies carry their own gravity
  // Standing colliders sleep: the step updates only what moves, and SyncPoses
  // updates a standing collider's box when its transform moved it.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  Life() = 2;
  // Components outliving the world (process exit) must not touch it.
  for (CharacterJoint* j : joints) {
    if (j->state_ && j->state_->constraint) world.removeConstraint(j->state_->constraint.get());
  }
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

bool PhysicsWorld::HitsTriggers(int rule) const {
  if (rule == static_cast<int>(QueryTriggerInteraction::Ignore)) return false;
  if (rule == static_cast<int>(QueryTriggerInteraction::Collide)) return true;
  return queriesHitTriggers;
}

bool PhysicsWorld::Ignored(const Collider& a, const Collider& b) const {
  if (ignoredPairs.empty()) return false;
  return ignoredPairs.count(KeyOf(a, b)) != 0;
}

bool PhysicsWorld::PairAllowed(const Proxy& a, const Proxy& b) const {
  if (a.body != nullptr && a.body == b.body) return false;
  const bool trigger = (a.single && a.single->isTrigger()) || (b.single && b.single->isTrigger());
  const bool anyBody = a.body != nullptr || b.body != nullptr;
  if (!(Dynamic(a) || Dynamic(b) || (trigger && anyBody))) return false;
  const Collider* ca = a.ColliderAt(0);
  const Collider* cb = b.ColliderAt(0);
  if (ca == nullptr || cb == nullptr) return false;
  const SceneObject& oa = a.body && !a.single ? a.body->gameObject() : ca->gameObject();
  const SceneObject& ob = b.body && !b.single ? b.body->gameObject() : cb->gameObject();
  if (!LayersCollide(oa.Layer(), ob.Layer())) return false;
  if (!ignoredPairs.empty()) {
    for (const Collider* x : a.single ? std::vector<Collider*>{a.single} : a.children) {
      for (const Collider* y : b.single ? std::vector<Collider*>{b.single} : b.children) {
        if (Ignored(*x, *y)) return false;
      }
    }
  }
  return true;
}

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsWorld& w = Get();
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  const Proxy* pa = w.ProxyOf(oa);
  const Proxy* pb = w.ProxyOf(ob);
  if (pa == nullptr || pb == nullptr) return false;
  return w.PairAllowed(*pa, *pb);
}

ColliderState& PhysicsWorld::State(Collider& c) { return *c.state_; }

btTransform PhysicsWorld::ShapeWorld(const Collider& c) const {
  const ColliderState& s = *c.state_;
  const btTransform center = s.shape ? s.shape->center : btTransform::getIdentity();
  return PoseOf(c.transform()) * center;
}

// ---- components joining and leaving ------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = static_cast<int>(colliders.size());
  colliders.push_back(&c);
  c.state_->shapeDirty = true;
  structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool sendExits) {
  if (c.slot_ < 0) return;
  ColliderState& s = *c.state_;
  Unplace(c, s);
  Collider* last = colliders.back();
  colliders[c.slot_] = last;
  last->slot_ = c.slot_;
  colliders.pop_back();
  c.slot_ = -1;
  structureDirty = true;
  SendExits(c, sendExits);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.slot_ < 0) return;
  c.state_->shapeDirty = true;
  structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  BodyState& s = *b.state_;
  if (s.slot >= 0) return;
  s.slot = static_cast<int>(bodies.size());
  bodies.push_back(&b);
  s.dirty = true;
  s.proxy.body = &b;
  b.transform().MarkPhysicsRelevant();
  s.proxy.lastPosition = b.transform().position();
  s.proxy.lastRotation = b.transform().rotation();
  structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  BodyState& s = *b.state_;
  if (s.slot < 0) return;
  DropJointsOf(b);
  if (s.rigid && s.proxy.inWorld) {
    s.velocity = FromBt(s.rigid->getLinearVelocity());
    s.angularVelocity = FromBt(s.rigid->getAngularVelocity());
    world.removeRigidBody(s.rigid.get());
    s.proxy.inWorld = false;
  }
  for (Collider* c : s.proxy.children) {
    c->state_->placed = nullptr;
  }
  s.proxy.children.clear();
  for (Collider* c : colliders) {
    if (c->state_->placed == &b) c->state_->placed = nullptr;
  }
  Rigidbody* last = bodies.back();
  bodies[s.slot] = last;
  last->state_->slot = s.slot;
  bodies.pop_back();
  s.slot = -1;
  structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
  if (b.state_->slot < 0) return;
  b.state_->dirty = true;
  structureDirty = true;
}

void PhysicsWorld::AddJoint(CharacterJoint& j) {
  if (std::find(joints.begin(), joints.end(), &j) != joints.end()) return;
  joints.push_back(&j);
  structureDirty = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
  auto it = std::find(joints.begin(), joints.end(), &j);
  if (it == joints.end()) return;
  if (j.state_->constraint) world.removeConstraint(j.state_->constraint.get());
  j.state_->constraint.reset();
  joints.erase(it);
}

void PhysicsWorld::DropJointsOf(Rigidbody& b) {
  for (CharacterJoint* j : joints) {
    JointState& s = *j->state_;
    if (s.constraint && (s.a == &b || s.b == &b)) {
      world.removeConstraint(s.constraint.get());
      s.constraint.reset();
      structureDirty = true;  // made again once both bodies are back
    }
  }
}

// ---- placement ---------------------------------------------------------------

void PhysicsWorld::Unplace(Collider& c, ColliderState& s) {
  if (s.placedAlone) {
    if (s.own.inWorld) world.removeCollisionObject(s.own.object.get());
    s.own.inWorld = false;
    s.own.object.reset();
    s.placedAlone = false;
  }
  if (s.placed != nullptr) {
    BodyState& bs = *s.placed->state_;
    auto& ch = bs.proxy.children;
    ch.erase(std::remove(ch.begin(), ch.end(), &c), ch.end());
    bs.dirty = true;
    s.placed = nullptr;
  }
}

void PhysicsWorld::PlaceAlone(Collider& c, ColliderState& s) {
  Proxy& p = s.own;
  p.single = &c;
  p.children.clear();
  Rigidbody* body = c.attachedRigidbody();
  p.body = body != nullptr && body->state_->slot >= 0 ? body : nullptr;
  p.offset = s.shape->center;
  p.object = std::make_unique<btCollisionObject>();
  p.object->setCollisionShape(s.shape->shape.get());
  p.object->setUserPointer(&p);
  int flags = 0;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (p.body != nullptr) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    p.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    p.object->setActivationState(ISLAND_SLEEPING);
  }
  p.object->setCollisionFlags(flags);
  c.transform().MarkPhysicsRelevant();
  p.lastPosition = c.transform().position();
  p.lastRotation = c.transform().rotation();
  p.object->setWorldTransform(btTransform(ToBt(p.lastRotation), ToBt(p.lastPosition)) * p.offset);
  world.addCollisionObject(p.object.get());
  p.inWorld = true;
  s.placedAlone = true;
}

void PhysicsWorld::Rebuild() {
  structureDirty = false;
  for (Collider* c : colliders) {
    ColliderState& s = *c->state_;
    const Vector3 scale = c->transform().lossyScale();
    bool changed = false;
    if (s.shapeDirty || !s.shape || !(s.shape->scale == scale)) {
      Unplace(*c, s);
      s.shape = c->BuildShape(scale);
      s.shape->scale = scale;
      s.shapeDirty = false;
      changed = true;
    }
    if (!s.shape->shape) {
      Unplace(*c, s);
      continue;
    }
    Rigidbody* body = c->attachedRigidbody();
    if (body != nullptr && body->state_->slot < 0) body = nullptr;
    Rigidbody* want = c->isTrigger() ? nullptr : body;
    const bool wantAlone = want == nullptr;
    if (!changed) {
      if (wantAlone && s.placedAlone && s.own.body == body) continue;
      if (!wantAlone && s.placed == want) continue;
      Unplace(*c, s);
    }
    if (wantAlone) {
      PlaceAlone(*c, s);
    } else {
      s.placed = want;
      want->state_->proxy.children.push_back(c);
      want->state_->dirty = true;
    }
  }
  for (Rigidbody* b : bodies) {
    if (b->state_->dirty) RebuildBody(*b);
  }
  for (CharacterJoint* j : joints) {
    if (!j->state_->constraint) CreateJoint(*j);
  }
  for (Rigidbody* b : bodies) b->state_->proxy.seenEpoch = 0;
  for (Collider* c : colliders) c->state_->own.seenEpoch = 0;
  seenEpoch = ~0ull;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  BodyState& s = *b.state_;
  s.dirty = false;
  Proxy& p = s.proxy;
  if (s.rigid && p.inWorld) {
    s.velocity = FromBt(s.rigid->getLinearVelocity());
    s.angularVelocity = FromBt(s.rigid->getAngularVelocity());
    world.removeRigidBody(s.rigid.get());
    p.inWorld = false;
  }
  // Children in a stable order: their place among the world's colliders.
  std::sort(p.children.begin(), p.children.end(), [](Collider* x, Collider* y) { return x->slot_ < y->slot_; });
  const Transform& bt = b.transform();
  const Quaternion invRot = Quaternion::Inverse(bt.rotation());
  auto relative = [&](const Collider& c) {
    const Transform& ct = c.transform();
    const btTransform rel(ToBt(invRot * ct.rotation()), ToBt(invRot * (ct.position() - bt.position())));
    return rel * c.state_->shape->center;
  };
  btCollisionShape* shape = nullptr;
  s.compound.reset();
  if (p.children.size() == 1) {
    shape = p.children.front()->state_->shape->shape.get();
    p.offset = relative(*p.children.front());
  } else {
    p.offset = btTransform::getIdentity();
    if (p.children.empty()) {
      if (!s.empty) s.empty = std::make_unique<btSphereShape>(0.0f);
      shape = s.empty.get();
    } else {
      s.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.children.size()));
      for (Collider* c : p.children) s.compound->addChildShape(relative(*c), c->state_->shape->shape.get());
      shape = s.compound.get();
    }
  }
  const btTransform pose = PoseOf(bt) * p.offset;
  if (!s.rigid) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, shape);
    s.rigid = std::make_unique<btRigidBody>(info);
    s.rigid->setUserPointer(&p);
    s.rigid->setLinearVelocity(ToBt(s.velocity));
    s.rigid->setAngularVelocity(ToBt(s.angularVelocity));
  } else {
    s.rigid->setCollisionShape(shape);
    s.rigid->setLinearVelocity(ToBt(s.velocity));
    s.rigid->setAngularVelocity(ToBt(s.angularVelocity));
  }
  s.rigid->setWorldTransform(pose);
  s.rigid->setInterpolationWorldTransform(pose);
  p.lastPosition = bt.position();
  p.lastRotation = bt.rotation();
  ApplyBodySettings(b);
  world.addRigidBody(s.rigid.get());
  p.inWorld = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
  BodyState& s = *b.state_;
  btRigidBody& r = *s.rigid;
  int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.isKinematic_) {
    r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    r.setMassProps(0, btVector3(0, 0, 0));
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    r.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    r.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    r.setMassProps(b.mass_, inertia);
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0);
  }
  r.updateInertiaTensor();
  r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.setGravity(b.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
  r.setDamping(0, 0);
  const int c = b.constraints_;
  r.setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
  r.setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
  const bool ccd = b.detection_ == CollisionDetectionMode::Continuous ||
                   b.detection_ == CollisionDetectionMode::ContinuousDynamic;
  if (ccd) {
    btVector3 lo, hi;
    r.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar least = std::max<btScalar>(0.01f, std::min({size.x(), size.y(), size.z()}));
    r.setCcdMotionThreshold(least * 0.5f);
    r.setCcdSweptSphereRadius(least * 0.4f);
  } else {
    r.setCcdMotionThreshold(0);
  }
  // Pairs were filtered by the old kind of body.
  if (r.getBroadphaseHandle() != nullptr) {
    world.getPairCache()->cleanProxyFromPairs(r.getBroadphaseHandle(), &dispatcher);
  }
}

void PhysicsWorld::ApplyGravity() {
  for (Rigidbody* b : bodies) {
    BodyState& s = *b->state_;
    if (s.rigid) {
      s.rigid->setGravity(b->useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
      s.rigid->activate();
    }
  }
}

void PhysicsWorld::RefilterAll() {
  for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
    btCollisionObject* o = world.getCollisionObjectArray()[i];
    if (o->getBroadphaseHandle() != nullptr) world.getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), &dispatcher);
    o->activate();
  }
}

void PhysicsWorld::CreateJoint(CharacterJoint& j) {
  JointState& s = *j.state_;
  Rigidbody* a = j.gameObject().GetComponent<Rigidbody>();
  if (a == nullptr || a->state_->slot < 0 || !a->state_->rigid || !a->state_->proxy.inWorld) return;
  Rigidbody* b = j.connected_.Get();
  if (b != nullptr && (b->state_->slot < 0 || !b->state_->rigid || !b->state_->proxy.inWorld)) return;
  btRigidBody& ra = *a->state_->rigid;
  // Frames: the anchor with the twist axis as x, in each body's own frame.
  Vector3 twist = j.axis.normalized();
  if (twist.sqrMagnitude() < 1e-8f) twist = Vector3(1, 0, 0);
  Vector3 swing = j.swingAxis - twist * Vector3::Dot(j.swingAxis, twist);
  if (swing.sqrMagnitude() < 1e-8f) swing = std::abs(twist.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  swing = swing.normalized();
  const Vector3 third = Vector3::Cross(twist, swing);
  btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z);
  const Transform& t = j.transform();
  const Vector3 s3 = t.lossyScale();
  const Vector3 anchor(j.anchor.x * s3.x, j.anchor.y * s3.y, j.anchor.z * s3.z);
  // In the object's frame, then in the Bullet body's (which may sit at the collider's centre).
  const btTransform inObject(basis, ToBt(anchor));
  const btTransform frameA = a->state_->proxy.offset.inverse() * inObject;
  const btTransform worldFrame = ra.getWorldTransform() * frameA;
  std::unique_ptr<btConeTwistConstraint> c;
  if (b != nullptr) {
    btRigidBody& rb = *b->state_->rigid;
    const btTransform frameB = rb.getWorldTransform().inverse() * worldFrame;
    c = std::make_unique<btConeTwistConstraint>(ra, rb, frameA, frameB);
  } else {
    c = std::make_unique<btConeTwistConstraint>(ra, btTypedConstraint::getFixedBody(), frameA, worldFrame);
  }
  const float rad = SIMD_RADS_PER_DEG;
  const float twistSpan = std::max(0.0f, (j.highTwistLimit - j.lowTwistLimit) * 0.5f) * rad;
  c->setLimit(std::max(0.0f, j.swing1Limit) * rad, std::max(0.0f, j.swing2Limit) * rad, twistSpan);
  world.addConstraint(c.get(), true);
  s.a = a;
  s.b = b;
  s.constraint = std::move(c);
}

// ---- poses -------------------------------------------------------------------

void PhysicsWorld::Sync() {
  if (structureDirty) Rebuild();
  SyncPoses();
}

void PhysicsWorld::SyncPoses() {
  // Only moves of transforms that carry physics count: bullets and the like do not.
  const std::uint64_t relevant = Transform::physicsEpoch();
  if (relevant == seenEpoch) return;
  seenEpoch = relevant;
  const std::uint64_t epoch = Transform::poseEpoch();
  for (Rigidbody* b : bodies) {
    BodyState& s = *b->state_;
    Proxy& p = s.proxy;
    if (!p.inWorld) continue;
    const Transform& t = b->transform();
    // Only what moved since it was last compared: a query per bullet must not read every pose.
    if (!t.ChangedSince(p.seenEpoch)) continue;
    p.seenEpoch = epoch;
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    if (pos == p.lastPosition && rot == p.lastRotation) continue;
    p.lastPosition = pos;
    p.lastRotation = rot;
    const btTransform pose = btTransform(ToBt(rot), ToBt(pos)) * p.offset;
    s.rigid->setWorldTransform(pose);
    s.rigid->setInterpolationWorldTransform(pose);
    s.rigid->activate();
    world.updateSingleAabb(s.rigid.get());
  }
  for (Collider* c : colliders) {
    ColliderState& s = *c->state_;
    if (!s.placedAlone) continue;
    Proxy& p = s.own;
    const Transform& t = c->transform();
    if (!t.ChangedSince(p.seenEpoch)) continue;
    p.seenEpoch = epoch;
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    if (pos == p.lastPosition && rot == p.lastRotation) continue;
    p.lastPosition = pos;
    p.lastRotation = rot;
    p.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)) * p.offset);
    world.updateSingleAabb(p.object.get());
  }
  if (Transform::physicsEpoch() != relevant) {
    seenEpoch = Transform::physicsEpoch();
  }
}

// ---- the step ----------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  Sync();
  for (Rigidbody* b : bodies) {
    BodyState& s = *b->state_;
    if (!s.proxy.inWorld) continue;
    btRigidBody& r = *s.rigid;
    if (b->isKinematic_) {
      if (s.hasTarget) {
        const btTransform from = r.getWorldTransform();
        const btTransform to = btTransform(ToBt(s.targetRotation), ToBt(s.targetPosition)) * s.proxy.offset;
        r.setWorldTransform(to);
        r.setInterpolationWorldTransform(from);
        r.setLinearVelocity((to.getOrigin() - from.getOrigin()) / dt);
      } else {
        r.setLinearVelocity(btVector3(0, 0, 0));
      }
      s.preStepVelocity = FromBt(r.getLinearVelocity());
      continue;
    }
    s.preStepVelocity = FromBt(r.getLinearVelocity());
    const bool pushed = !(s.pendingVelocity == Vector3()) || !(s.pendingAngular == Vector3()) ||
                        !(s.pendingTorque == Vector3()) || !(s.pendingTorqueImpulse == Vector3());
    if (pushed) {
      r.activate(true);
      r.setLinearVelocity(r.getLinearVelocity() + ToBt(s.pendingVelocity) * r.getLinearFactor());
      r.setAngularVelocity(r.getAngularVelocity() + ToBt(s.pendingAngular) * r.getAngularFactor());
      const btVector3 dw = r.getInvInertiaTensorWorld() * (ToBt(s.pendingTorque) * dt + ToBt(s.pendingTorqueImpulse));
      r.setAngularVelocity(r.getAngularVelocity() + dw * r.getAngularFactor());
      s.pendingVelocity = s.pendingAngular = s.pendingTorque = s.pendingTorqueImpulse = Vector3();
    }
    if (b->drag_ > 0) r.setLinearVelocity(r.getLinearVelocity() / (1 + b->drag_ * dt));
    if (b->angularDrag_ > 0) r.setAngularVelocity(r.getAngularVelocity() / (1 + b->angularDrag_ * dt));
  }
  stepping = true;
  world.stepSimulation(dt, 0, dt);
  stepping = false;
  // Poses back to the transforms.
  for (Rigidbody* b : bodies) {
    BodyState& s = *b->state_;
    if (!s.proxy.inWorld) continue;
    btRigidBody& r = *s.rigid;
    if (b->isKinematic_) {
      if (!s.hasTarget) continue;
      s.hasTarget = false;
    } else if (!r.isActive()) {
      continue;
    }
    const btTransform pose = r.getWorldTransform() * s.proxy.offset.inverse();
    Transform& t = b->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    s.proxy.lastPosition = t.position();
    s.proxy.lastRotation = t.rotation();
  }
  SyncPoses();  // triggers riding on bodies follow them
  Notify();
}

// ---- notices -----------------------------------------------------------------

namespace {

enum class Kind { Enter, Stay, Exit };

struct Notice {
  std::pair<std::int64_t, std::int64_t> key;
  Kind kind;
  bool trigger;
  Ref<Collider> a, b;
  Collision forA, forB;  // collisions only
};

Collision MakeCollision(Collider& self, Collider& other, const btPersistentManifold* m, bool selfIsBody0,
                        const Vector3& selfVelocity, const Vector3& otherVelocity) {
  Collision c;
  c.collider = Ref<Collider>(&other);
  c.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
  c.relativeVelocity = otherVelocity - selfVelocity;
  if (m == nullptr) return c;
  Vector3 impulse;
  for (int i = 0; i < m->getNumContacts(); ++i) {
    const btManifoldPoint& pt = m->getContactPoint(i);
    if (pt.getDistance() > kTouching) continue;
    ContactPoint cp;
    // Bullet's normal points from body 1 to body 0.
    const Vector3 n = FromBt(pt.m_normalWorldOnB);
    cp.normal = selfIsBody0 ? n : -n;
    cp.point = FromBt(selfIsBody0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
    cp.separation = pt.getDistance();
    cp.thisCollider = Ref<Collider>(&self);
    cp.otherCollider = Ref<Collider>(&other);
    impulse += cp.normal * pt.getAppliedImpulse();
    c.contacts.push_back(cp);
  }
  c.impulse = impulse;
  return c;
}

void Deliver(Notice& n) {
  Collider* a = n.a.Get();
  Collider* b = n.b.Get();
  if (a == nullptr || b == nullptr) return;
  auto send = [&](Collider& self, Collider& other, const Collision& col) {
    ToListeners(self, [&](CollisionListener& l) {
      if (n.trigger) {
        if (n.kind == Kind::Enter) l.OnTriggerEnter(other);
        else if (n.kind == Kind::Stay) l.OnTriggerStay(other);
        else l.OnTriggerExit(other);
      } else {
        if (n.kind == Kind::Enter) l.OnCollisionEnter(col);
        else if (n.kind == Kind::Stay) l.OnCollisionStay(col);
        else l.OnCollisionExit(col);
      }
    });
  };
  send(*a, *b, n.forA);
  if (n.b.Get() != nullptr && n.a.Get() != nullptr) send(*b, *a, n.forB);
}

}  // namespace

Vector3 PhysicsWorld::PreStepVelocity(const Collider& c) {
  const Rigidbody* b = c.attachedRigidbody();
  return b == nullptr ? Vector3() : b->state_->preStepVelocity;
}

void PhysicsWorld::Notify() {
  ++stepCount;
  static std::vector<Notice> notices;
  const std::size_t base = notices.size();  // a handler may run a step of its own
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int touching = -1;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      if (m->getContactPoint(k).getDistance() <= kTouching) {
        touching = k;
        break;
      }
    }
    if (touching < 0) continue;
    const Proxy* p0 = ProxyOf(m->getBody0());
    const Proxy* p1 = ProxyOf(m->getBody1());
    if (p0 == nullptr || p1 == nullptr) continue;
    const btManifoldPoint& pt = m->getContactPoint(touching);
    Collider* c0 = p0->ColliderAt(pt.m_index0);
    Collider* c1 = p1->ColliderAt(pt.m_index1);
    if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
    const auto key = KeyOf(*c0, *c1);
    const bool lowIs0 = c0->InstanceId() < c1->InstanceId();
    Collider& lo = lowIs0 ? *c0 : *c1;
    Collider& hi = lowIs0 ? *c1 : *c0;
    auto it = pairs.find(key);
    const bool asleep = !(p0->body && m->getBody0()->isActive()) && !(p1->body && m->getBody1()->isActive());
    Kind kind;
    if (it == pairs.end()) {
      Pair pair;
      pair.a = Ref<Collider>(&lo);
      pair.b = Ref<Collider>(&hi);
      pair.trigger = lo.isTrigger() || hi.isTrigger();
      pair.enteredStep = stepCount;
      it = pairs.emplace(key, pair).first;
      kind = Kind::Enter;
    } else {
      if (it->second.seenStep == stepCount) continue;  // a second manifold of the pair
      kind = Kind::Stay;
    }
    it->second.seenStep = stepCount;
    if (kind == Kind::Stay && asleep) continue;
    Notice n{key, kind, it->second.trigger, it->second.a, it->second.b, {}, {}};
    if (!n.trigger) {
      const Vector3 va = PreStepVelocity(lo), vb = PreStepVelocity(hi);
      n.forA = MakeCollision(lo, hi, m, lowIs0, va, vb);
      n.forB = MakeCollision(hi, lo, m, !lowIs0, vb, va);
    }
    notices.push_back(std::move(n));
  }
  // Pairs not met in this step have parted.
  std::vector<Notice> exits;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.seenStep == stepCount) {
      ++it;
      continue;
    }
    Notice n{it->first, Kind::Exit, it->second.trigger, it->second.a, it->second.b, {}, {}};
    if (Collider* a = n.a.Get(); a != nullptr && !n.trigger) {
      if (Collider* b = n.b.Get()) {
        n.forA = MakeCollision(*a, *b, nullptr, true, Vector3(), Vector3());
        n.forB = MakeCollision(*b, *a, nullptr, true, Vector3(), Vector3());
      }
    }
    exits.push_back(std::move(n));
    it = pairs.erase(it);
  }
  // Enters, then stays, then exits. A pair that ended inside a handler is skipped.
  std::vector<Notice> mine(std::make_move_iterator(notices.begin() + static_cast<std::ptrdiff_t>(base)),
                           std::make_move_iterator(notices.end()));
  notices.resize(base);
  for (Kind k : {Kind::Enter, Kind::Stay}) {
    for (Notice& n : mine) {
      if (n.kind != k) continue;
      auto it = pairs.find(n.key);
      if (it == pairs.end()) continue;
      Deliver(n);
    }
  }
  for (Notice& n : exits) Deliver(n);
}

void PhysicsWorld::SendExits(Collider& c, bool deliver) {
  std::vector<Notice> exits;
  for (auto it = pairs.begin(); it != pairs.end();) {
    Pair& p = it->second;
    const std::int64_t id = c.InstanceId();
    if (it->first.first != id && it->first.second != id) {
      ++it;
      continue;
    }
    Notice n{it->first, Kind::Exit, p.trigger, p.a, p.b, {}, {}};
    if (!deliver) {
      it = pairs.erase(it);
      continue;
    }
    if (!n.trigger && n.a && n.b) {
      n.forA = MakeCollision(*n.a, *n.b, nullptr, true, Vector3(), Vector3());
      n.forB = MakeCollision(*n.b, *n.a, nullptr, true, Vector3(), Vector3());
    }
    exits.push_back(std::move(n));
    it = pairs.erase(it);
  }
  for (Notice& n : exits) Deliver(n);
}

}  // namespace Engine::detail
