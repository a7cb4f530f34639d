// Renderer: the component that draws its object with a material. sharedMaterial()
// is the material as assigned (may be shared with other renderers; nullptr when
// none); material() is the renderer's own copy, made from the shared one on first
// use (a new empty material when there is none), so that changing it leaves other
// holders of the shared material alone - as MeshFilter does for meshes.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

class Renderer : public Component {
 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& material();
  // The material becomes the renderer's own: material() answers it without copying.
  void SetMaterial(std::shared_ptr<Material> material);

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace Engine
