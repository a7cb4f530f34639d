#include "base/GizmoComponents.h"

#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"

namespace Tarvo::Framework {

void GizmosArrow::OnDrawGizmos() {
  const Engine::Vector3 from = transform().position();
  GizmosHelper::DrawArrow(from, from + transform().forward() * Length, Color, CapSize, Resolution);
}

void GizmosPlane::OnDrawGizmos() {
  GizmosHelper::DrawPlane(transform().position(), transform().forward(), SizeX, SizeZ, Color, Mode);
}

void GizmosSphere::OnDrawGizmos() { GizmosHelper::DrawSphere(transform(), Radius, Engine::Vector3::zero, Color, Mode); }

Engine::Vector3 PointGizmo::Position() const { return transform().position(); }

void PointGizmo::OnDrawGizmos() {
  Engine::Gizmos::SetColor(Color);
  Engine::Gizmos::DrawSphere(Position(), GizmoRadius);
}

}  // namespace Tarvo::Framework
