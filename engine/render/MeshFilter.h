// MeshFilter: the component that holds an object's mesh. sharedMesh() is the mesh
// as assigned (nullptr when none or once it is destroyed); mesh() is the filter's
// own copy, made from the shared mesh on first use (a new empty mesh when there is
// none), so that changing it leaves other holders of the shared mesh alone.
// The filter shares ownership of its mesh and never destroys it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh() const;
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  std::shared_ptr<Mesh> mesh();
  // The mesh becomes the filter's own: mesh() answers it without copying.
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool ownsMesh_ = false;
};

}  // namespace Engine
