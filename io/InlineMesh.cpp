#include "io/InlineMesh.h"

#include <utility>

#include "engine/core/Application.h"
#include "io/MeshData.h"
#include "io/SaveUtil.h"

namespace Tarvo::Framework::Modules {

namespace {

// In the editor a mesh goes at once; in the game at the end of the frame.
void DestroyMesh(Engine::Mesh& mesh) {
  if (Engine::Application::isPlaying()) {
    Engine::Destroy(mesh);
  } else {
    Engine::DestroyImmediate(mesh);
  }
}

}  // namespace

void InlineMesh::Awake() {
  filter_ = GetComponent<Engine::MeshFilter>();
  if (filter_) Load(false);
}

void InlineMesh::Load(bool force) {
  if (data_.empty()) return;
  if (!force && (!filter_ || filter_->sharedMesh() != nullptr)) return;
  MeshData record;
  IO::SaveUtil::LoadFromBinaryContent(data_, record);
  // Built before the old mesh goes, so that a record the mesh refuses leaves the
  // filter's mesh as it was.
  std::shared_ptr<Engine::Mesh> built = record.CreateMesh();
  if (mesh_) DestroyMesh(*mesh_);
  mesh_ = std::move(built);
  if (!filter_) filter_ = GetComponent<Engine::MeshFilter>();
  if (filter_) filter_->SetSharedMesh(mesh_);
}

void InlineMesh::OnDestroy() {
  if (!mesh_) return;
  // Only the mesh built here is ours to take away; another one put in the filter
  // since stays.
  if (Engine::MeshFilter* filter = filter_.Get(); filter != nullptr && filter->sharedMesh() == mesh_) {
    filter->SetSharedMesh(nullptr);
  }
  DestroyMesh(*mesh_);
  mesh_.reset();
}

}  // namespace Tarvo::Framework::Modules
