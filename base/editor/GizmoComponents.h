// Small markers an editor draws at their objects in its scene view (through
// GizmosHelper; nothing draws outside an editor). OnDrawGizmos is what the editor
// calls while it draws; settings keep their editor defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/editor/GizmosHelper.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace Tarvo::Framework {

class GizmosArrow : public Engine::Component {
 public:
  float Length = 1;
  float CapSize = 0.1f;
  int Resolution = 10;
  Engine::Color Color = Engine::Color(0, 0.9f, 1, 0.5f);
  void OnDrawGizmos();
};

class GizmosPlane : public Engine::Component {
 public:
  float SizeX = 1;
  float SizeZ = 1;
  Engine::Color Color = Engine::Color(0, 0.9f, 1, 0.5f);
  GizmosHelper::DrawColliderMode Mode = GizmosHelper::DrawColliderMode::SolidAndWire;
  void OnDrawGizmos();
};

class GizmosSphere : public Engine::Component {
 public:
  float Radius = 0.2f;
  Engine::Color Color = Engine::Color(0, 0.9f, 1, 0.5f);
  GizmosHelper::DrawColliderMode Mode = GizmosHelper::DrawColliderMode::SolidAndWire;
  void OnDrawGizmos();
};

class PointGizmo : public Engine::Component {
 public:
  Engine::Color Color = Engine::Color(1, 0, 0, 1);
  float GizmoRadius = 0.1f;
  Engine::Vector3 Position() const;
  void OnDrawGizmos();
};

// An icon and the object's colliders. Without its own list it draws every collider
// of the object; the editor's validation fills an empty list with them.
class DrawGizmo : public Engine::Component {
 public:
  Engine::Color Color = Engine::Color(0.1f, 0.1f, 0.1f, 0.4f);
  GizmosHelper::DrawColliderMode DrawMode = GizmosHelper::DrawColliderMode::SolidAndWire;
  std::string Filename;
  Engine::Vector3 Offset;
  std::optional<std::vector<Engine::Ref<Engine::Collider>>> _Colliders;
  void OnDrawGizmos();
  void OnValidate();
};

}  // namespace Tarvo::Framework
