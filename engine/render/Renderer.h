// Renderer: the component that draws its object with materials. sharedMaterial()
// is the first material as assigned (may be shared with other renderers; nullptr
// when none); material() is the renderer's own copy, made from the shared one on
// first use (a new empty material when there is none), so that changing it
// leaves other holders of the shared material alone - as MeshFilter does for
// meshes. sharedMaterials() holds every slot.
// Visibility: in each frame's render pass, a renderer that is enabled on an
// active object, whose layer a camera's culling mask holds and whose world
// bounds meet that camera's frustum is seen; isVisible() is whether some camera
// saw it in the last render pass. BecameVisible and BecameInvisible are raised
// once per change, after every camera rendered (disabling a seen renderer makes
// it invisible at once). Handlers may disable or destroy renderers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace Engine {

class Camera;

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& material();
  // The material becomes the renderer's own: material() answers it without copying.
  void SetMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The world-space box the renderer covers: the local bounds carried through the
  // object's pose (the base renderer's local bounds are a point at its origin
  // unless set; a mesh renderer's are its mesh's).
  Bounds bounds() const;
  void SetLocalBounds(const Bounds& local) { localBounds_ = local; }
  virtual Bounds localBounds() const { return localBounds_; }

  bool isVisible() const { return visible_; }
  Event<Renderer&> BecameVisible;
  Event<Renderer&> BecameInvisible;
  // Whether that camera sees it now (the same test as the render pass).
  bool IsVisibleFrom(const Camera& camera) const;
  int sortingOrder = 0;

  // Enabled renderers on active objects, in enabling order (a snapshot: valid
  // until the next enable or disable).
  static const std::vector<Renderer*>& enabledRenderers();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct RendererPass;
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsMaterial_ = false;
  bool visible_ = false;
  bool seen_ = false;  // by some camera in this render pass
  std::size_t passRow_ = static_cast<std::size_t>(-1);  // its row in the pass table
  Bounds localBounds_;
  void RefreshWorldBounds();
  Bounds worldBounds_;  // this pass's, computed once for every camera
  Bounds boundsLocal_;  // the local box worldBounds_ was carried from
  std::uint64_t boundsEpoch_ = 0;  // Transform::poseEpoch() when it was
  bool boundsValid_ = false;
};

}  // namespace Engine
