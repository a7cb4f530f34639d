#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"

namespace Engine {

Camera* Camera::main() {
  for (Camera* camera : FindObjectsOfType<Camera>(FindMode::ActiveAndEnabled)) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

float Camera::Aspect(const Vector2& screenSize) {
  return screenSize.x > 0 && screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  const float aspect = Aspect(screenSize);
  float halfHeight = OrthographicSize;
  if (!Orthographic) {
    constexpr float kNearest = 1e-6f;
    const float depth = local.z > kNearest ? local.z : kNearest;
    halfHeight = depth * std::tan(FieldOfView * 0.5f * 0.017453292f);
  }
  const float x = local.x / (halfHeight * aspect);
  const float y = local.y / halfHeight;
  return Vector3((x + 1) * 0.5f * screenSize.x, (y + 1) * 0.5f * screenSize.y, local.z);
}

}  // namespace Engine
