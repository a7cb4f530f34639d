// Value types of the physics module: force and collision-detection modes, the
// trigger rule of queries, body constraints, and the records handed to callers
// (ray-cast hits, contact points, collisions). Records hold Ref handles, so a
// kept hit reads empty once its collider is destroyed.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

// How AddForce changes the velocity of a body of mass m over a step dt:
// Force F*dt/m, Acceleration F*dt, Impulse F/m, VelocityChange F.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says,
// never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

enum RigidbodyConstraints : int {
  FreezeNone = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;

  // The hit collider's body and transform; nullptr when there is none.
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

struct ContactPoint {
  Vector3 point;
  // Points away from the other collider, into this one's side.
  Vector3 normal;
  // Negative while the two overlap.
  float separation = 0;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

// A collision as seen from one of its two sides: collider and rigidbody are the
// other side's. relativeVelocity is the other side's velocity minus this one's,
// taken before the step that brought them together.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Vector3 relativeVelocity;
  Vector3 impulse;
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace Engine
