// Camera limits and targets. A rig passes each new camera position through the
// CameraLimit components of its own object before placing the camera.
// CameraLimitPlane keeps the position on the front side of each LimitPlane in
// Limits (in order, one pass; a position behind a plane drops onto it along the
// normal); it is a scene singleton: a second one destroys its own object.
// LimitPlane fixes its plane at creation: normal along its forward axis,
// through its position (moving it later moves nothing). Limits hold Refs, so a
// plane destroyed while listed is skipped. Limits is a shared list: a trigger hands
// the camera its own list, so later edits of either reach both (none: no planes). CameraTarget records, every physics
// step, the point its forward ray meets (from MinDistance ahead, up to
// MaxDistance, against Layers), else the point MaxDistance ahead.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/editor/GizmosHelper.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace Tarvo::Framework {

class CameraLimit : public StaticBehaviour {
 public:
  // Moves cameraPosition to an allowed one; preCameraPosition is where the rig
  // placed the camera last.
  virtual void ApplyLimit(Engine::Vector3& cameraPosition, const Engine::Vector3& preCameraPosition) = 0;
};

class LimitPlane : public Engine::Component {
 public:
  Engine::Color Color{1, 0.2f, 0.2f, 0.5f};
  GizmosHelper::DrawColliderMode DrawMode = GizmosHelper::DrawColliderMode::SolidAndWire;
  const Engine::Plane& Plane() const { return _Plane; }

 protected:
  void Awake() override;

 private:
  Engine::Plane _Plane;
};

using LimitPlanes = std::vector<Engine::Ref<LimitPlane>>;

class CameraLimitPlane : public CameraLimit {
 public:
  static CameraLimitPlane* Instance();
  std::shared_ptr<LimitPlanes> Limits = std::make_shared<LimitPlanes>();
  void ApplyLimit(Engine::Vector3& cameraPosition, const Engine::Vector3& preCameraPosition) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CheckPlane(const Engine::Plane& plane, Engine::Vector3& cameraPosition);
  Engine::Ray _Ray;
  bool _Live = false;
};

class CameraTarget : public Engine::Component {
 public:
  float MaxDistance = 500;
  float MinDistance = 1;
  int Layers = 0;
  Engine::Vector3 Target() const { return _Target; }

 private:
  void FixedUpdate() override;
  Engine::Ray _Ray;
  Engine::RaycastHit _Hit;
  Engine::Vector3 _Target;
};

}  // namespace Tarvo::Framework
