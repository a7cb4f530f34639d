// Gizmos: the editor's scene-view drawing. Calls draw with the current colour and
// through the current matrix. An editor installs a sink while it draws its scene
// view; with none installed (a built game) every call is a no-op. The sink is not
// owned and must outlive its installation; Reset puts colour, matrix and sink back.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

// What an editor draws with; every shape is given in the matrix's local space.
class GizmoSink {
 public:
  virtual ~GizmoSink() = default;
  virtual void Line(const Matrix4x4& matrix, const Color& color, const Vector3& from, const Vector3& to) = 0;
  virtual void Cube(const Matrix4x4& matrix, const Color& color, const Vector3& center, const Vector3& size, bool wire) = 0;
  virtual void Sphere(const Matrix4x4& matrix, const Color& color, const Vector3& center, float radius, bool wire) = 0;
  virtual void Icon(const Vector3& center, const std::string& name, bool allowScaling) = 0;
};

class Gizmos {
 public:
  static Color color();
  static void SetColor(const Color& color);
  static const Matrix4x4& matrix();
  static void SetMatrix(const Matrix4x4& matrix);

  static void DrawLine(const Vector3& from, const Vector3& to);
  static void DrawCube(const Vector3& center, const Vector3& size);
  static void DrawWireCube(const Vector3& center, const Vector3& size);
  static void DrawSphere(const Vector3& center, float radius);
  static void DrawWireSphere(const Vector3& center, float radius);
  static void DrawIcon(const Vector3& center, const std::string& name, bool allowScaling = true);

  // nullptr: nothing draws.
  static void SetSink(GizmoSink* sink);
  static bool drawing();
  static void Reset();
};

}  // namespace Engine
