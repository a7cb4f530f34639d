// IconTarget: how the icon maker's camera frames an object - looking at Target
// from Distance along the Euler Rotation, moved by Offset, perspective or
// orthographic. Without a Target LookAtMe does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Tarvo::Framework::Modules {

class IconTarget : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> Target;
  float FieldOfView = 60.0f;
  float Distance = 1.0f;
  Engine::Vector3 Rotation;
  Engine::Vector3 Offset;
  bool Orthographic = false;
  float OrthographicSize = 1.0f;
  bool AccurateTransparency = false;

  void LookAtMe(Engine::Transform& camera) const;
  // The camera at target + q (0, 0, -distance) + q offset, turned by q (Euler degrees).
  static void LookAt(const Engine::Vector3& target, const Engine::Vector3& rotation, const Engine::Vector3& offset,
                     float distance, Engine::Transform& camera);
};

}  // namespace Tarvo::Framework::Modules
