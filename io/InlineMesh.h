// InlineMesh: a mesh carried in scene data. Data() is the binary content of a
// MeshData (SaveUtil::SaveToBinaryContent); at creation the mesh is rebuilt from
// it into the MeshFilter of the same object, unless that filter already has a
// mesh. The component owns the mesh it built and destroys it when it builds
// another or is destroyed. Load of damaged data throws the binary stream's error
// (or the mesh's ArgumentException for an inconsistent record) and leaves the
// filter's mesh as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Bytes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Tarvo::Framework::Modules {

class InlineMesh : public Engine::Component {
 public:
  // Set in the editor.
  const Engine::Bytes& Data() const { return data_; }
  void SetData(Engine::Bytes data) { data_ = std::move(data); }
  // Kept with the data for the editor; never read at run time.
  std::int32_t MeshInstanceId() const { return meshInstanceId_; }
  void SetMeshInstanceId(std::int32_t id) { meshInstanceId_ = id; }

  // The length of Data(), 0 without data.
  int DataSize() const { return static_cast<int>(data_.size()); }

  // Rebuilds the mesh from Data(). Without data nothing happens; unless forced,
  // nothing either without a filter or when the filter has a mesh.
  void Load(bool force);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Bytes data_;
  std::int32_t meshInstanceId_ = 0;
  Engine::Ref<Engine::MeshFilter> filter_;
  std::shared_ptr<Engine::Mesh> mesh_;  // the mesh built here, if any
};

}  // namespace Tarvo::Framework::Modules
