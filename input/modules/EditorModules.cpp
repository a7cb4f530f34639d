/*
 * Keeps the editor tools' settings usable: it clamps sizes, fills missing references, resolves a
 * meter's ends and derives material names. MaterialTemplate works in two steps: OnValidate finds
 * the renderer and fills the entries, and ResetToDefault does nothing until a renderer is known
 * and an array exists. The generator template lives in one static slot, filled at the first
 * request and shared by later callers until it is reset.
 */
#include "input/modules/EditorModules.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::Modules {

void BatchMesh::OnValidate() {
  UnitLength.x = std::max(UnitLength.x, 1.0f);
  UnitLength.y = std::max(UnitLength.y, 1.0f);
  UnitLength.z = std::max(UnitLength.z, 1.0f);
}

ImplantAsset::ImplantAsset() {
  // ImplantObject itself starts with 0 for both scales and the weight; the asset's default entry
  // replaces them.
  DefaultObject.MinScalePercent = 0.8f;
  DefaultObject.MaxScalePercent = 1.0f;
  DefaultObject.Weight = 1.0f;
  DefaultObject.Rotation = ImplantObjectRotation::SurfaceNormal;
}

// ---- Meter ------------------------------------------------------------------

Engine::Vector3 Meter::StartPosition() const {
  if (const Engine::Transform* t = LockStartPoint.Get()) return t->position();
  return FreeStartPoint;
}

void Meter::SetStartPosition(const Engine::Vector3& p) {
  // With a lock set, the locked object itself moves in the scene and the free point keeps its old
  // value, which counts again once the lock is gone.
  if (Engine::Transform* t = LockStartPoint.Get()) {
    t->SetPosition(p);
    return;
  }
  FreeStartPoint = p;
}

Engine::Vector3 Meter::EndPosition() const {
  if (const Engine::Transform* t = LockEndPoint.Get()) return t->position();
  return FreeEndPoint;
}

void Meter::SetEndPosition(const Engine::Vector3& p) {
  if (Engine::Transform* t = LockEndPoint.Get()) {
    t->SetPosition(p);
    return;
  }
  FreeEndPoint = p;
}

float Meter::Distance() const { return Engine::Vector3::Distance(StartPosition(), EndPosition()); }

void Meter::OnDrawGizmos() {
  Engine::Gizmos::SetColor(Color);
  Engine::Gizmos::DrawWireSphere(StartPosition(), GizmoRadius);
  Engine::Gizmos::DrawWireSphere(EndPosition(), GizmoRadius);
  Engine::Gizmos::DrawLine(StartPosition(), EndPosition());
}

// ---- MaterialTemplate -------------------------------------------------------

void MaterialTemplate::OnValidate() {
  if (!_Renderer) _Renderer = GetComponent<Engine::Renderer>();
  Engine::Renderer* renderer = _Renderer.Get();
  if (renderer == nullptr) return;
  const auto& materials = renderer->sharedMaterials();
  // A different count replaces the whole array, edited defaults included: 2 entries against 3
  // materials become 3 new ones holding the current materials.
  if (!Templates || Templates->size() != materials.size()) {
    Templates.emplace(materials.size());
  }
  for (std::size_t i = 0; i < Templates->size(); ++i) {
    auto& entry = (*Templates)[i];
    if (!entry) entry = std::make_shared<Template>();
    // Only an empty default is filled, so one already chosen survives repeated validation while
    // the count stays the same.
    if (!entry->Default) entry->Default = materials[i];
  }
}

void MaterialTemplate::ResetToDefault() {
  Engine::Renderer* renderer = _Renderer.Get();
  if (renderer == nullptr || !Templates) return;
  std::vector<std::shared_ptr<Engine::Material>> materials = renderer->sharedMaterials();
  const std::size_t both = std::min(materials.size(), Templates->size());
  for (std::size_t i = 0; i < both; ++i) {
    // Slots past the shorter list and slots with a null entry keep their current material; an
    // existing entry's default is written even when it is null.
    if ((*Templates)[i]) materials[i] = (*Templates)[i]->Default;
  }
  renderer->SetSharedMaterials(std::move(materials));
}

// ---- LodMaterialProfile -----------------------------------------------------

std::string LodMaterialProfile::NameFromMaterial(const std::string& materialName) {
  std::string name = materialName;
  auto trim = [&name](auto pred) {
    while (!name.empty() && pred(name.back())) name.pop_back();
  };
  auto dash = [](char c) { return c == '-' || c == '_'; };
  // The order matters, as the digits hide the suffix: Rock_LOD0 becomes Rock_LOD, then Rock_ and
  // at last Rock. A name of digits alone ends up empty.
  trim([](char c) { return c >= '0' && c <= '9'; });
  trim(dash);
  // Longer than 3, so a material called just "Lod" keeps its name.
  if (name.size() > 3) {
    std::string tail = name.substr(name.size() - 3);
    // The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail == "lod") {
      name.resize(name.size() - 3);
      trim(dash);
    }
  }
  return name;
}

void LodMaterialProfile::UpdateNames() {
  for (LodMaterial& entry : Materials) {
    if (!entry.Name.empty() || entry.Lods.empty()) continue;
    for (const auto& m : entry.Lods) {
      if (!m) continue;
      entry.Name = NameFromMaterial(m->name());
      // The first material present decides, even if its trimmed name is empty; such an entry is
      // tried again at the next call.
      break;
    }
  }
}

namespace {
// Returns a reference, so Instance and ResetForTests change the same pointer.
std::shared_ptr<MaterialGeneratorTemplate>& StoredTemplate() {
  static std::shared_ptr<MaterialGeneratorTemplate> instance;
  return instance;
}
}  // namespace

std::shared_ptr<MaterialGeneratorTemplate> MaterialGeneratorTemplate::Instance() {
  auto& instance = StoredTemplate();
  if (instance) return instance;
  instance = Engine::Assets::Load<MaterialGeneratorTemplate>(AssetName);
  if (!instance) {
    const std::string path = std::string("Assets/") + AssetPath + "/" + AssetName + AssetExtension;
    instance = Engine::Assets::Load<MaterialGeneratorTemplate>(path);
  }
  // The empty fallback is kept too, so later calls do not search the assets again before a reset.
  if (!instance) instance = std::make_shared<MaterialGeneratorTemplate>();
  instance->UpdateNames();
  return instance;
}

void MaterialGeneratorTemplate::ResetForTests() { StoredTemplate().reset(); }

// ---- UV ---------------------------------------------------------------------

const std::vector<Engine::Vector2>* UVPreview::GetUV(const Engine::Mesh* mesh, UVIndex index) {
  const int channel = static_cast<int>(index);
  // A cast can put any number into the enum, so the range is checked before the mesh is asked. The
  // result points at the mesh's own list and must not outlive the mesh.
  if (mesh == nullptr || channel < 0 || channel > 7) return nullptr;
  return &mesh->GetUVs(channel);
}

Engine::MeshFilter* UVTileMeshGenerator::GetMeshFilter() {
  Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
  if (filter == nullptr) Engine::Log::Error("MeshFilter not found, UVTileMeshGenerator requires a MeshFilter component");
  return filter;
}

void UVTileMeshGenerator::OnValidate() {
  // An assigned mesh is kept, and the search with its possible error is skipped.
  if (SourceMesh) return;
  if (Engine::MeshFilter* filter = GetMeshFilter()) SourceMesh = filter->sharedMesh();
}

}  // namespace Tarvo::Framework::Modules
