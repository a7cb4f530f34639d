// Utility's physics and render helpers: the kinematic switch, the material
// property copy and the visibility tests.
#include "base/helpers/Utility.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Tarvo::Framework {

void Utility::SetKinematic(Engine::Rigidbody* rb, bool isKinematic) {
  if (rb == nullptr) return;
  if (isKinematic) {
    const auto mode = rb->collisionDetectionMode();
    if (mode == Engine::CollisionDetectionMode::Continuous || mode == Engine::CollisionDetectionMode::ContinuousDynamic) {
      rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousSpeculative);
    }
  }
  rb->SetIsKinematic(isKinematic);
}

// A property the source does not have keeps the destination's value: copying
// the zero a missing property reads as would wipe it.
void Utility::CopyProperties(const Engine::Material& source, Engine::Material& dest, bool forceTexture) {
  const auto& shader = dest.shader();
  if (!shader) return;
  for (const Engine::Shader::Property& p : shader->properties()) {
    const int id = p.nameId;
    if (!source.HasProperty(id)) continue;
    switch (p.type) {
      case Engine::ShaderPropertyType::Color: dest.SetColor(id, source.GetColor(id)); break;
      case Engine::ShaderPropertyType::Vector: dest.SetVector(id, source.GetVector(id)); break;
      case Engine::ShaderPropertyType::Float: dest.SetFloat(id, source.GetFloat(id)); break;
      case Engine::ShaderPropertyType::Int: dest.SetInt(id, source.GetInt(id)); break;
      case Engine::ShaderPropertyType::Range: break;
      case Engine::ShaderPropertyType::Texture:
        if (dest.GetTexture(id) == nullptr || forceTexture) {
          dest.SetTexture(id, source.GetTexture(id));
          dest.SetTextureScale(id, source.GetTextureScale(id));
          dest.SetTextureOffset(id, source.GetTextureOffset(id));
        }
        break;
    }
  }
}

bool Utility::IsVisible(const Engine::Vector3& point) {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera != nullptr && IsVisible(point, *camera);
}

bool Utility::IsVisible(const Engine::Vector3& point, const Engine::Camera& camera) {
  const Engine::Vector3 v = camera.WorldToViewportPoint(point);
  // NaN fails every comparison, so it is never visible.
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z >= 0;
}

bool Utility::IsVisible(const Engine::Renderer& renderer, const Engine::Camera& camera) {
  return camera.frustum().Intersects(renderer.bounds());
}

}  // namespace Tarvo::Framework
