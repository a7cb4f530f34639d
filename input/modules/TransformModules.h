// Transform modules: FreezeTransform pins an object to the pose of its last
// enable (local under a parent, world at the root); NeutralCameraShake gives an
// object the offset and roll a shaking camera receives; SyncPosition follows a
// target on chosen axes; Rotator spins a transform; ObjectWrapper2D recycles a
// row of side-by-side pieces around the main camera. A wrapper without pieces,
// with a Width of 0 or less, or without a main camera logs one warning and does
// nothing. None of the frame steps allocates.
#pragma once

#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/helpers/GameScreen.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Tarvo::Framework {
class CameraShake;
}

namespace Tarvo::Framework::Modules {

class FreezeTransform : public Engine::Component {
 public:
  bool Late = true;
  bool PostRender = true;

  void RestoreTransform();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnPostRender(Engine::Camera& camera);

  Engine::Vector3 _Position;
  Engine::Vector3 _Scale;
  Engine::Quaternion _Rotation;
  Engine::Ref<Engine::Camera> _HookedCamera;
};

class NeutralCameraShake : public Engine::Component {
 public:
  Engine::Ref<CameraShake> Shaker;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnShaked(const Engine::Vector3& deltaPosition, float roll);
  Engine::Ref<CameraShake> _Hooked;
};

class SyncPosition : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> Target;
  bool X = true;
  bool Y = true;
  bool Z = true;
  float Offset = 0.0f;

 protected:
  void Update() override;
};

class Rotator : public Engine::Component {
 public:
  Engine::Space Space = Engine::Space::World;
  // Degrees per second at Speed 1.
  Engine::Vector3 EulerAngles;
  float Speed = 0.0f;
  bool RealTime = false;
  Engine::Ref<Engine::Transform> Target;

  void OnValidate();

 protected:
  void Awake() override;
  void Update() override;
};

class ObjectWrapper2D : public DynamicBehaviour {
 public:
  float Distance = 5.0f;
  float Speed = 0.0f;
  float Width = 10.0f;

  void AlignObjects();
  void ShiftRight();
  void ShiftLeft();
  float Left() const { return _Left; }
  float Right() const { return _Right; }
  const std::vector<Engine::Ref<Engine::Transform>>& Pieces() const { return _ObjectsToWrap; }

 protected:
  void GetReferences() override;
  void Start() override;
  void Update() override;

 private:
  // Warns once and answers false when the wrapper cannot work.
  bool Usable();
  // Moves the bounds by count Widths (negative: to the left) and turns the pieces with them.
  void Shift(double count);

  std::vector<Engine::Ref<Engine::Transform>> _ObjectsToWrap;
  float _Left = 0.0f;
  float _Right = 0.0f;
  Engine::Ref<Engine::Camera> _Camera;
  Engine::Ref<Engine::Transform> _CameraTransform;
  ScreenSizeChange _ScreenSizeChange;
  float _FrustumHalfWidth = 0.0f;
  bool _Warned = false;
};

}  // namespace Tarvo::Framework::Modules
