#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Edge(float ax, float ay, float bx, float by, float px, float py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }

Vector3 LightDirection(const Camera& camera) {
  for (Light* light : FindObjectsOfType<Light>(FindMode::ActiveAndEnabled)) {
    if (light->type == LightType::Directional) return light->transform().forward();
  }
  // From above and behind the camera's right shoulder.
  return (camera.transform().forward() * 0.6f - camera.transform().up() * 0.7f - camera.transform().right() * 0.4f).normalized();
}

}  // namespace


Image SoftwareRenderer::Render(const Camera& camera, int width, int height) {
  Image image;
  image.width = std::max(1, width);
  image.height = std::max(1, height);
  const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  image.rgba.resize(pixels * 4);
  const Color bg = camera.backgroundColor;
  for (size_t i = 0; i < pixels; ++i) {
    image.rgba[i * 4 + 0] = Byte(bg.r);
    image.rgba[i * 4 + 1] = Byte(bg.g);
    image.rgba[i * 4 + 2] = Byte(bg.b);
    image.rgba[i * 4 + 3] = 255;
  }
  std::vector<float> depth(pixels, std::numeric_limits<float>::infinity());
  const Vector2 size(static_cast<float>(image.width), static_cast<float>(image.height));
  const Vector3 toLight = LightDirection(camera) * -1.0f;

  for (Renderer* renderer : Renderer::enabledRenderers()) {
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
    // No frustum culling: the camera's frustum follows the display's shape, the image
    // may have another; triangles are clipped where they land.
    if (meshRenderer == nullptr || !renderer->isActiveAndEnabled()) continue;
    if ((camera.cullingMask & (1 << renderer->gameObject().Layer())) == 0) continue;
    auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (!mesh) continue;
    const auto& material = renderer->sharedMaterial();
    const Color base = material && material->HasProperty("_Color") ? material->GetColor("_Color") : Color(1, 1, 1, 1);
    const Matrix4x4 toWorld = renderer->transform().localToWorldMatrix();
    const auto& vertices = mesh->vertices();
    const auto& triangles = mesh->triangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      Vector3 world[3];
      Vector3 screen[3];
      bool behind = false;
      for (int k = 0; k < 3; ++k) {
        const auto index = static_cast<size_t>(triangles[t + static_cast<size_t>(k)]);
        if (index >= vertices.size()) {
          behind = true;
          break;
        }
        world[k] = toWorld.MultiplyPoint3x4(vertices[index]);
        screen[k] = camera.WorldToScreenPoint(world[k], size);
        if (!(screen[k].z > camera.nearClipPlane) || !std::isfinite(screen[k].x) || !std::isfinite(screen[k].y)) behind = true;
      }
      if (behind) continue;
      const Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]).normalized();
      const float light = 0.35f + 0.65f * std::max(0.0f, std::fabs(Vector3::Dot(normal, toLight)));
      const std::uint8_t r = Byte(base.r * light), g = Byte(base.g * light), b = Byte(base.b * light);
      // Screen y grows upwards; image rows run from the top.
      float xs[3], ys[3];
      for (int k = 0; k < 3; ++k) {
        xs[k] = screen[k].x;
        ys[k] = size.y - screen[k].y;
      }
      const float area = Edge(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2]);
      if (std::fabs(area) < 1e-6f) continue;
      const int minX = std::max(0, static_cast<int>(std::floor(std::min({xs[0], xs[1], xs[2]}))));
      const int maxX = std::min(image.width - 1, static_cast<int>(std::ceil(std::max({xs[0], xs[1], xs[2]}))));
      const int minY = std::max(0, static_cast<int>(std::floor(std::min({ys[0], ys[1], ys[2]}))));
      const int maxY = std::min(image.height - 1, static_cast<int>(std::ceil(std::max({ys[0], ys[1], ys[2]}))));
      for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
          const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
          const float w0 = Edge(xs[1], ys[1], xs[2], ys[2], px, py) / area;
          const float w1 = Edge(xs[2], ys[2], xs[0], ys[0], px, py) / area;
          const float w2 = 1.0f - w0 - w1;
          if (w0 < 0 || w1 < 0 || w2 < 0) continue;  // either winding: both faces drawn
          const float z = w0 * screen[0].z + w1 * screen[1].z + w2 * screen[2].z;
          const size_t at = static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
          if (z >= depth[at]) continue;
          depth[at] = z;
          image.rgba[at * 4 + 0] = r;
          image.rgba[at * 4 + 1] = g;
          image.rgba[at * 4 + 2] = b;
        }
      }
    }
  }
  return image;
}

}  // namespace Engine
