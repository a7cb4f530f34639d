#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"

namespace Engine {

Bounds MeshRenderer::localBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter == nullptr) return Renderer::localBounds();
  const std::shared_ptr<Mesh> mesh = filter->sharedMesh();
  return mesh ? mesh->bounds() : Renderer::localBounds();
}

}  // namespace Engine
