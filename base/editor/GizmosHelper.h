// GizmosHelper: shapes for the editor's scene view, drawn through Engine::Gizmos
// (a no-op outside an editor). Every operation sets the colour first and leaves
// the current matrix as it found it. DrawColliderMode picks the solid shape, its
// wire frame, or both.
#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class BoxCollider;
class Collider;
class Component;
class SphereCollider;
class Transform;
}  // namespace Engine

namespace Tarvo::Framework {

class GizmosHelper {
 public:
  enum class DrawColliderMode { None = 0, Solid = 1, Wire = 2, SolidAndWire = 3 };

  static void DrawBox(const Engine::Matrix4x4& matrix, const Engine::Vector3& size, const Engine::Vector3& center,
                      const Engine::Color& color, DrawColliderMode mode);
  static void DrawBox(const Engine::Transform& transform, const Engine::Vector3& size, const Engine::Vector3& center,
                      const Engine::Color& color, DrawColliderMode mode);
  static void DrawBox(const Engine::Vector3& size, const Engine::Vector3& center, const Engine::Color& color,
                      DrawColliderMode mode);
  static void DrawBound(const Engine::Transform& transform, const Engine::Bounds& bounds, const Engine::Color& color,
                        DrawColliderMode mode);
  static void DrawBoxCollider(const Engine::BoxCollider& collider, const Engine::Color& color, DrawColliderMode mode);
  static void DrawSphereCollider(const Engine::SphereCollider& collider, const Engine::Color& color,
                                 DrawColliderMode mode);
  // Box and sphere colliders by their kind; nothing for none, mode None or other kinds.
  static void DrawCollider(const Engine::Collider* collider, const Engine::Color& color, DrawColliderMode mode);
  static void DrawSphere(const Engine::Transform& transform, float radius, const Engine::Vector3& center,
                         const Engine::Color& color, DrawColliderMode mode);
  static void DrawCircle(const Engine::Vector3& center, float radius, const Engine::Color& color, DrawColliderMode mode);
  static void DrawPlane(const Engine::Vector3& position, const Engine::Vector3& normal, float size,
                        const Engine::Color& color, DrawColliderMode mode);
  static void DrawPlane(const Engine::Vector3& position, const Engine::Vector3& normal, float sizeX, float sizeZ,
                        const Engine::Color& color, DrawColliderMode mode);
  static void DrawSemiCapsule(const Engine::Vector3& center, float radius, float height, const Engine::Color& color,
                              const Engine::Quaternion& rotation, DrawColliderMode mode);
  static void DrawSemiCapsule(const Engine::Vector3& center, float radius, float height, const Engine::Color& color,
                              DrawColliderMode mode);
  static void DrawSemiCapsule(const Engine::Transform& transform, float radius, float height, const Engine::Color& color,
                              DrawColliderMode mode);
  static void DrawSemiCapsule(const Engine::Transform& transform, float radius, float height, float center,
                              const Engine::Color& color, DrawColliderMode mode);
  static void DrawCubeBetween(const Engine::Vector3& pos1, const Engine::Vector3& pos2, float width, float height,
                              const Engine::Color& color);
  static void DrawArrow(const Engine::Vector3& from, const Engine::Vector3& to, const Engine::Color& color,
                        float capSize, int capResolution);
  // Lines between successive entries; fewer than two draw nothing; a pair with a
  // missing entry is skipped.
  static void DrawPolyLine(const std::vector<const Engine::Transform*>& waypoints, const Engine::Color& color);
  static void DrawPolyLine(const std::vector<const Engine::Component*>& waypoints, const Engine::Color& color);
  static void DrawPolyLine(const std::vector<Engine::Vector3>& waypoints, const Engine::Color& color);

 private:
  // Draws the chosen forms of one shape in `matrix`'s space, restoring the matrix.
  static void Shape(const Engine::Matrix4x4& matrix, const Engine::Color& color, DrawColliderMode mode, bool sphere,
                    const Engine::Vector3& center, const Engine::Vector3& size);
};

}  // namespace Tarvo::Framework
