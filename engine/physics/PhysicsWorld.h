// The physics module's private side: the Bullet world behind the components.
// Included only by this module's sources; its public headers stay free of Bullet.
// Placement: every collider in the world has a shape; a non-trigger collider
// whose attached body is in the world is part of that body's Bullet object (the
// shape itself when it is the body's only one, else a child of a compound);
// every other collider is an object of its own (static, or following its body
// when it is a trigger). Structural changes are applied by Sync before each
// step and query; poses are compared and carried over only after some
// transform that carries physics moved (Transform::physicsEpoch), and then only
// for the transforms that moved since they were last compared.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class CharacterJoint;
struct Collision;

namespace detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// One Bullet object and what it stands for.
struct Proxy {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  Collider* single = nullptr;                 // the collider when it is alone
  Rigidbody* body = nullptr;                  // the body it belongs to, if any
  std::vector<Collider*> children;            // a body's colliders, compound order
  btTransform offset = btTransform::getIdentity();  // transform pose -> object
  Vector3 lastPosition;                       // transform pose last seen or written
  Quaternion lastRotation;
  std::uint64_t seenEpoch = 0;                // pose epoch when the transform was last compared
  bool inWorld = false;

  Collider* ColliderAt(int childIndex) const;
};

struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;  // nullptr: nothing to meet
  std::vector<btScalar> vertices;           // what a triangle shape points into
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  btTransform center = btTransform::getIdentity();  // the collider's own centre offset
  Vector3 scale;
  bool primitive = true;  // a ray starting inside it does not hit it
};

struct ColliderState {
  std::unique_ptr<ColliderShape> shape;
  bool shapeDirty = true;
  Proxy own;                 // when it is an object of its own
  Rigidbody* placed = nullptr;  // the body it is part of
  bool placedAlone = false;
};

struct BodyState {
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;  // a body without colliders
  Proxy proxy;
  bool dirty = true;
  int slot = -1;
  Vector3 velocity, angularVelocity;  // kept while out of the world
  Vector3 pendingVelocity, pendingAngular, pendingTorque, pendingTorqueImpulse;
  bool hasTarget = false;
  Vector3 targetPosition;
  Quaternion targetRotation;
  Vector3 preStepVelocity;
};

struct JointState {
  std::unique_ptr<btTypedConstraint> constraint;
  Rigidbody* a = nullptr;
  Rigidbody* b = nullptr;
};

struct PhysicsWorld {
  static PhysicsWorld& Get();
  // nullptr before the first Get and after the world's destruction.
  static PhysicsWorld* Existing();

  PhysicsWorld();
  ~PhysicsWorld();

  // Components joining and leaving.
  void AddCollider(Collider& c);
  // Exits are sent unless the collider is being destroyed (its pairs just end).
  void RemoveCollider(Collider& c, bool sendExits = true);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void BodyChanged(Rigidbody& b);
  void AddJoint(CharacterJoint& j);
  void RemoveJoint(CharacterJoint& j);

  void Sync();
  void Step(float dt);
  void ApplyGravity();
  // The pair set changed by a filter setting: pairs are found again.
  void RefilterAll();

  // Filters shared by the steps and the queries.
  bool LayersCollide(int a, int b) const { return (ignoreLayers[a & 31] & (1u << (b & 31))) == 0; }
  bool PairAllowed(const Proxy& a, const Proxy& b) const;
  bool Ignored(const Collider& a, const Collider& b) const;
  bool HitsTriggers(int rule) const;
  static Vector3 PreStepVelocity(const Collider& c);
  static ColliderState& State(Collider& c);

  Proxy* ProxyOf(const btCollisionObject* o) const { return static_cast<Proxy*>(o->getUserPointer()); }
  // The world pose of a collider's shape.
  btTransform ShapeWorld(const Collider& c) const;

  // Settings.
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::uint32_t ignoreLayers[32] = {};
  std::set<std::pair<std::int64_t, std::int64_t>> ignoredPairs;

  // Bullet.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } filter;

  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<CharacterJoint*> joints;
  bool structureDirty = false;
  std::uint64_t seenEpoch = ~0ull;

  // Pairs in touch, by their two colliders' ids (lower first).
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    std::uint64_t enteredStep = 0;
    std::uint64_t seenStep = 0;
  };
  struct PairKeyHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const {
      return std::hash<std::int64_t>()(k.first * 1000003 ^ k.second);
    }
  };
  std::unordered_map<std::pair<std::int64_t, std::int64_t>, Pair, PairKeyHash> pairs;
  std::uint64_t stepCount = 0;
  bool stepping = false;

 private:
  void Rebuild();
  void SyncPoses();
  void PlaceAlone(Collider& c, ColliderState& s);
  void Unplace(Collider& c, ColliderState& s);
  void RebuildBody(Rigidbody& b);
  void ApplyBodySettings(Rigidbody& b);
  void CreateJoint(CharacterJoint& j);
  void DropJointsOf(Rigidbody& b);
  void Notify();
  void SendExits(Collider& c, bool deliver);
};

// The component's private state, reached by the world.
inline ColliderState& StateOf(Collider& c) { return PhysicsWorld::State(c); }

}  // namespace detail
}  // namespace Engine
