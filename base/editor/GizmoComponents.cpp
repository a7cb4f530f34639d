/*
 * Passes each marker's settings and its object's transform to GizmosHelper or straight to Gizmos.
 * DrawGizmo also keeps a list of colliders, which OnValidate fills and OnDrawGizmos reads.
 */
#include "base/editor/GizmoComponents.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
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

namespace {

std::vector<Engine::Ref<Engine::Collider>> CollidersOf(const Engine::SceneObject& obj) {
  std::vector<Engine::Ref<Engine::Collider>> out;
  for (Engine::Collider* c : obj.GetComponents<Engine::Collider>()) out.emplace_back(*c);
  return out;
}

}  // namespace

void DrawGizmo::OnDrawGizmos() {
  // The offset turns with the object but is not scaled. The icon comes before the mode check, so
  // mode None still shows it.
  if (!Filename.empty()) Engine::Gizmos::DrawIcon(transform().position() + transform().rotation() * Offset, Filename, false);
  // An unset list gathers the colliders afresh at each draw; one that is set but empty draws none
  // until OnValidate refills it.
  const auto colliders = _Colliders ? *_Colliders : CollidersOf(gameObject());
  if (DrawMode == GizmosHelper::DrawColliderMode::None) return;
  for (const auto& ref : colliders) {
    const Engine::Collider* c = ref.Get();
    if (c != nullptr && c->enabled()) GizmosHelper::DrawCollider(c, Color, DrawMode);
  }
}

void DrawGizmo::OnValidate() {
  // A list with entries is left alone, so a chosen subset survives validation.
  if (!_Colliders || _Colliders->empty()) _Colliders = CollidersOf(gameObject());
}

}  // namespace Tarvo::Framework
