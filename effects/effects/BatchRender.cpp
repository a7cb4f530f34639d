/*
 * Combines objects that share a mesh and a material into one dynamic mesh, so that they draw
 * together. An enabled object asks the manager for a batch, adds itself and switches off its own
 * renderer; disabling takes it out of the member list. The batch allocates its arrays at full
 * capacity in Initialize, and Update then decides frame by frame whether Bake must rewrite the
 * world-space ones. A member's index in the list is its slot in those arrays, so removal,
 * triangles and baked vertices all rely on that order.
 */
#include "effects/effects/BatchRender.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo::Framework::Effects {

using Engine::Vector3;
using Engine::Vector4;

// --- BatchRenderBehavior ------------------------------------------------------------------

void BatchRenderBehavior::GetReferences() {
  StaticBehaviour::GetReferences();
  _MeshFilter = gameObject().GetComponent<Engine::MeshFilter>();
  _MeshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
}

std::shared_ptr<Engine::Mesh> BatchRenderBehavior::SharedMesh() const {
  return _MeshFilter != nullptr ? _MeshFilter->sharedMesh() : nullptr;
}

std::shared_ptr<Engine::Material> BatchRenderBehavior::Material() const {
  return _MeshRenderer != nullptr ? _MeshRenderer->sharedMaterial() : nullptr;
}

// Runs from both OnEnable and Start, so an object enabled before the manager was awake gets a
// second try. Once a batch is held the lookup is skipped, which keeps the object from being added
// twice.
void BatchRenderBehavior::Register() {
  if (!_Renderer) {
    _Renderer = BatchRenderManager::GetRendere(*this);
    if (BatchRenderer* r = _Renderer.Get()) r->Add(*this);
  }
  // With a batch drawing the object, leaving its own renderer on would draw it twice.
  if (_MeshRenderer != nullptr) _MeshRenderer->SetEnabled(!_Renderer);
}

void BatchRenderBehavior::UnRegister() {
  if (BatchRenderer* r = _Renderer.Get()) r->Remove(*this);
  _Renderer = nullptr;
}

void BatchRenderBehavior::OnEnable() {
  StaticBehaviour::OnEnable();
  Register();
}

void BatchRenderBehavior::Start() { Register(); }

void BatchRenderBehavior::OnDisable() { UnRegister(); }

void BatchRenderBehavior::OnDestroy() {
  StaticBehaviour::OnDestroy();
  UnRegister();
}

// --- BatchRenderer ------------------------------------------------------------------------

void BatchRenderer::GetReferences() {
  DynamicBehaviour::GetReferences();
  _MeshFilter = gameObject().GetComponent<Engine::MeshFilter>();
  if (_MeshFilter == nullptr) _MeshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
  _MeshRenderer = gameObject().GetComponent<Engine::MeshRenderer>();
  if (_MeshRenderer == nullptr) _MeshRenderer = &gameObject().AddComponent<Engine::MeshRenderer>();
}

namespace {
template <class T>
std::vector<T> Repeat(const std::vector<T>& source, int times) {
  std::vector<T> out;
  if (source.empty()) return out;
  out.reserve(source.size() * static_cast<size_t>(times));
  for (int k = 0; k < times; ++k) out.insert(out.end(), source.begin(), source.end());
  return out;
}
}  // namespace

std::vector<Engine::Vector2> BatchRenderer::GenerateUV(const std::vector<Engine::Vector2>& uvs) const {
  return Repeat(uvs, _MaxInstance);
}

// The first member's MaxInstance and attribute flags hold for everyone who joins later, since
// CanAccept does not compare them. The member itself is not added here; Register does that.
void BatchRenderer::Initialize(BatchRenderBehavior& firstMesh) {
  // Capacity 0 would make arrays that the first member writes past.
  _MaxInstance = std::max(1, firstMesh.MaxInstance);
  _Normals = firstMesh.Normals;
  _Tangents = firstMesh.Tangents;
  _Colors = firstMesh.Colors;
  _SharedMesh = firstMesh.SharedMesh();
  _Meshes.clear();
  _Meshes.reserve(static_cast<size_t>(_MaxInstance));
  _Mesh = std::make_shared<Engine::Mesh>();
  _Mesh->name = firstMesh.gameObject().Name() + "_Batch_" + std::to_string(_MaxInstance);
  _PreCount = 0;
  if (_SharedMesh) {
    const Engine::Mesh& source = *_SharedMesh;
    const auto capacity = static_cast<size_t>(_MaxInstance);
    _InstanceVertices = source.vertices();
    const size_t v = _InstanceVertices.size();
    // A 16-bit index reaches 65535 at most. The choice goes by full capacity, so it holds however
    // many members join: 30 copies of 4 vertices make 120 and keep the default format.
    if (capacity * v > 65535) _Mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    _BatchVertices.assign(capacity * v, Vector3::zero);
    _Mesh->SetVertices(_BatchVertices);
    _BatchNormals.clear();
    _BatchTangents.clear();
    // Bake tests whether the batch array is empty, not the flag, so a source without normals is
    // treated like a batch with normals switched off.
    if (_Normals && !source.normals().empty()) {
      _InstanceNormals = source.normals();
      _BatchNormals.assign(capacity * v, Vector3::zero);
      _Mesh->SetNormals(_BatchNormals);
    }
    if (_Tangents && !source.tangents().empty()) {
      _InstanceTangents = source.tangents();
      _BatchTangents.assign(capacity * v, Vector4());
      _Mesh->SetTangents(_BatchTangents);
    }
    // Colours and texture coordinates do not depend on a transform, so they are written for all
    // slots once and Bake leaves them alone.
    if (_Colors && !source.colors().empty()) _Mesh->SetColors(Repeat(source.colors(), _MaxInstance));
    for (int c = 0; c < Engine::Mesh::kUvChannels; ++c) _Mesh->SetUVs(c, GenerateUV(source.GetUVs(c)));
    _InstanceTriangles = source.triangles();
    // One instance's triangles serve until the first Update with members; _PreCount is 0, so that
    // Update sees a new count and sets the real range.
    _Mesh->SetTriangles(_InstanceTriangles);
    _BatchTriangles.clear();
    _BatchTriangles.reserve(capacity * _InstanceTriangles.size());
    for (size_t k = 0; k < capacity; ++k) {
      // Each copy's indices are moved past the vertices of the copies before it: with 4 vertices a
      // copy, index 3 in slot 2 becomes 3 + 2 * 4 = 11.
      for (std::int32_t i : _InstanceTriangles) _BatchTriangles.push_back(i + static_cast<std::int32_t>(k * v));
    }
  }
  if (Engine::MeshFilter* filter = _MeshFilter.Get()) filter->SetSharedMesh(_Mesh);
  const auto* r = firstMesh.gameObject().GetComponent<Engine::MeshRenderer>();
  if (r != nullptr && _MeshRenderer) _MeshRenderer->SetSharedMaterials(r->sharedMaterials());
}

bool BatchRenderer::CanAccept(const BatchRenderBehavior& mesh) const {
  // Meshes and materials are matched by identity, so two equal copies of a mesh do not share a
  // batch.
  return _SharedMesh && _MeshRenderer && mesh.SharedMesh() == _SharedMesh && mesh.Material() == _MeshRenderer->sharedMaterial() &&
         MemberCount() < _MaxInstance;
}

void BatchRenderer::Add(BatchRenderBehavior& brb) { _Meshes.emplace_back(&brb); }

void BatchRenderer::Remove(BatchRenderBehavior& brb) {
  // Erasing keeps the order and closes the gap: later members move down a slot and the used slots
  // stay contiguous from 0. References whose object is gone are dropped as well.
  std::erase_if(_Meshes, [&](const Engine::Ref<BatchRenderBehavior>& m) { return !m || m.Get() == &brb; });
}

BatchRenderBehavior* BatchRenderer::Member(int k) const {
  return k >= 0 && k < MemberCount() ? _Meshes[static_cast<size_t>(k)].Get() : nullptr;
}

bool BatchRenderer::IsChanged() {
  bool changed = false;
  for (const auto& m : _Meshes) {
    if (BatchRenderBehavior* b = m.Get()) {
      Engine::Transform& t = b->transform();
      // There is no early exit at the first change: a flag left set would cause another bake next
      // frame for a move already baked.
      changed |= t.hasChanged;
      t.hasChanged = false;
    }
  }
  return changed;
}

void BatchRenderer::Update() {
  DynamicBehaviour::Update();
  // Without its renderer (destroyed by other code) it draws nothing and bakes nothing.
  Engine::MeshRenderer* renderer = _MeshRenderer.Get();
  if (renderer == nullptr) return;
  if (_Meshes.empty() || !_SharedMesh) {
    renderer->SetEnabled(false);
    return;
  }
  // Called before the counts are compared, so the flags are also cleared in a frame that bakes
  // because of a new count.
  const bool moved = IsChanged();
  renderer->SetEnabled(true);
  const int n = MemberCount();
  if (n != _PreCount) {
    _PreCount = n;
    const size_t count = static_cast<size_t>(n) * _InstanceTriangles.size();
    // Used slots come first, so the triangles to draw are a prefix of the prepared list: 4 quads
    // of 6 indices take the first 24.
    _Mesh->SetTriangles(std::vector<std::int32_t>(_BatchTriangles.begin(), _BatchTriangles.begin() + static_cast<std::ptrdiff_t>(count)));
  } else if (!moved) {
    return;
  }
  Bake(n);
}

void BatchRenderer::Bake(int n) {
  ++_Bakes;
  const size_t v = _InstanceVertices.size();
  const bool normals = !_BatchNormals.empty(), tangents = !_BatchTangents.empty();
  Vector3 lo = Vector3::zero, hi = Vector3::zero;
  bool first = true;
  for (int k = 0; k < n; ++k) {
    BatchRenderBehavior* member = _Meshes[static_cast<size_t>(k)].Get();
    if (member == nullptr) continue;
    const Engine::Transform& t = member->transform();
    const Engine::Matrix4x4 m = t.localToWorldMatrix();
    // Normals turn by the rotation alone: its matrix once, not a quaternion a vertex.
    const Engine::Matrix4x4 turn = Engine::Matrix4x4::Rotate(t.rotation());
    const Vector3 scale = t.lossyScale();
    // An odd number of negative axes mirrors the mesh: (-1, 1, 1) gives -1, while (-1, -1, 1) is
    // only a half turn and gives 1.
    const float handedness = scale.x * scale.y * scale.z < 0 ? -1.0f : 1.0f;
    const size_t base = static_cast<size_t>(k) * v;
    // The box starts at a real vertex; starting at zero, a batch around (100, 0, 0) would get
    // bounds reaching back to the origin.
    if (first && v > 0) {
      lo = hi = m.MultiplyPoint3x4(_InstanceVertices[0]);
      first = false;
    }
    for (size_t i = 0; i < v; ++i) {
      const Vector3 p = m.MultiplyPoint3x4(_InstanceVertices[i]);
      _BatchVertices[base + i] = p;
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
    if (normals) {
      for (size_t i = 0; i < v; ++i) _BatchNormals[base + i] = turn.MultiplyVector(_InstanceNormals[i]);
    }
    if (tangents) {
      for (size_t i = 0; i < v; ++i) {
        const Vector4& s = _InstanceTangents[i];
        const Vector3 d = m.MultiplyVector(Vector3(s.x, s.y, s.z));
        _BatchTangents[base + i] = Vector4(d.x, d.y, d.z, s.w * handedness);
      }
    }
  }
  _Mesh->CopyVertices(_BatchVertices);
  if (normals) _Mesh->CopyNormals(_BatchNormals);
  if (tangents) _Mesh->CopyTangents(_BatchTangents);
  Engine::Bounds bounds;
  bounds.SetMinMax(lo, hi);
  _Mesh->SetBounds(bounds);
}

// --- BatchRenderManager --------------------------------------------------------------------

Engine::Ref<BatchRenderManager> BatchRenderManager::_Instance;

void BatchRenderManager::Awake() {
  // A second manager does not replace a live one, and OnDestroy clears the reference only for the
  // manager that holds it.
  if (!_Instance) _Instance = this;
  _Renderers.clear();
  // The batches under it bake in world coordinates.
  transform().SetPositionAndRotation(Vector3::zero, Engine::Quaternion::identity);
}

void BatchRenderManager::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
}

BatchRenderer* BatchRenderManager::GetRendere(BatchRenderBehavior& brb) {
  BatchRenderManager* manager = _Instance.Get();
  if (manager == nullptr) return nullptr;
  const std::shared_ptr<Engine::Mesh> mesh = brb.SharedMesh();
  if (!mesh || brb.gameObject().GetComponent<Engine::MeshRenderer>() == nullptr) return nullptr;
  // The first fit in order of creation wins, so a place freed in an older batch is filled before a
  // newer batch grows.
  for (const auto& ref : manager->_Renderers) {
    if (BatchRenderer* r = ref.Get(); r != nullptr && r->CanAccept(brb)) return r;
  }
  Engine::SceneObject& o = *Engine::SceneObject::Create("Batch_" + mesh->name);
  // The batch keeps its local transform and so sits at the manager's origin; an offset would be
  // applied on top of vertices already in world space.
  o.SetParent(&manager->gameObject(), false);
  o.AddComponent<Engine::MeshFilter>();
  o.AddComponent<Engine::MeshRenderer>();
  auto& renderer = o.AddComponent<BatchRenderer>();
  renderer.Initialize(brb);
  manager->_Renderers.emplace_back(&renderer);
  return &renderer;
}

}  // namespace Tarvo::Framework::Effects
