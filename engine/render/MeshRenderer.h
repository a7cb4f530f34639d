// MeshRenderer: draws the mesh of its object's MeshFilter; its local bounds are
// that mesh's bounds (a point when there is no filter or no mesh).
// SkinnedMeshRenderer-like deformation is not done here.
#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
 public:
  Bounds localBounds() const override;
};

}  // namespace Engine
