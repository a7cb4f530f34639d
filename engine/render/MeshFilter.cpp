#include "engine/render/MeshFilter.h"

#include <utility>

namespace Engine {

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const { return mesh_ && mesh_->IsAlive() ? mesh_ : nullptr; }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  std::shared_ptr<Mesh> shared = sharedMesh();
  if (shared && ownsMesh_) return shared;
  if (shared) {
    mesh_ = shared->Clone();
    mesh_->name = shared->name + " Instance";
  } else {
    mesh_ = std::make_shared<Mesh>();
  }
  ownsMesh_ = true;
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownsMesh_ = mesh_ != nullptr;
}

}  // namespace Engine
