#include "engine/render/Gizmos.h"

namespace Engine {
namespace {

struct State {
  Color color = Color(1, 1, 1, 1);
  Matrix4x4 matrix = Matrix4x4::identity;
  GizmoSink* sink = nullptr;
};
State& S() {
  static State state;
  return state;
}

}  // namespace

Color Gizmos::color() { return S().color; }
void Gizmos::SetColor(const Color& color) { S().color = color; }
const Matrix4x4& Gizmos::matrix() { return S().matrix; }
void Gizmos::SetMatrix(const Matrix4x4& matrix) { S().matrix = matrix; }

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  if (S().sink != nullptr) S().sink->Line(S().matrix, S().color, from, to);
}
void Gizmos::DrawCube(const Vector3& center, const Vector3& size) {
  if (S().sink != nullptr) S().sink->Cube(S().matrix, S().color, center, size, false);
}
void Gizmos::DrawWireCube(const Vector3& center, const Vector3& size) {
  if (S().sink != nullptr) S().sink->Cube(S().matrix, S().color, center, size, true);
}
void Gizmos::DrawSphere(const Vector3& center, float radius) {
  if (S().sink != nullptr) S().sink->Sphere(S().matrix, S().color, center, radius, false);
}
void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  if (S().sink != nullptr) S().sink->Sphere(S().matrix, S().color, center, radius, true);
}
void Gizmos::DrawIcon(const Vector3& center, const std::string& name, bool allowScaling) {
  if (S().sink != nullptr) S().sink->Icon(center, name, allowScaling);
}

void Gizmos::SetSink(GizmoSink* sink) { S().sink = sink; }
bool Gizmos::drawing() { return S().sink != nullptr; }
void Gizmos::Reset() { S() = State{}; }

}  // namespace Engine
