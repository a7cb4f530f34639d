// Runtime mesh batching: copies of one mesh with one material combined into a
// dynamic mesh. BatchRenderBehavior marks an object as batchable: on start and
// enable it joins the first BatchRenderer of the live BatchRenderManager that can
// take it (same shared mesh, same first material, room left), or a new one
// ("Batch_" + the mesh's name, under the manager), and hides its own renderer;
// without a manager it keeps drawing itself. A BatchRenderer holds MaxInstance
// slots (member k in slot k, in order of arrival) and re-bakes the members'
// world-space vertices, normals and tangents in a frame where one of them moved
// or the member count changed; a still frame only reads the change flags and
// writes nothing. All combined arrays are made once at full capacity; slots past
// the member count keep their old vertices and the bounds cover the members only.
// A MaxInstance below 1 is raised to 1; combined meshes over 65,535 vertices use
// 32-bit indices. A batched tangent keeps the source's w, negated under a
// mirroring scale.
#pragma once

#include <memory>
#include <vector>

#include "base/collections/Comparers.h"
#include "base/components/StaticBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

namespace Tarvo::Framework::Effects {

class BatchRenderer;

class BatchRenderBehavior : public StaticBehaviour, public IDistance {
 public:
  int MaxInstance = 30;
  bool Normals = true;
  bool Tangents = true;
  bool Colors = true;

  float Distance() const override { return _Distance; }
  void SetDistance(float distance) override { _Distance = distance; }
  // Empty without a mesh filter or renderer.
  std::shared_ptr<Engine::Mesh> SharedMesh() const;
  std::shared_ptr<Engine::Material> Material() const;
  BatchRenderer* Renderer() const { return _Renderer.Get(); }

  void Register();
  void UnRegister();

 protected:
  void GetReferences() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float _Distance = 0;
  Engine::Ref<BatchRenderer> _Renderer;
  Engine::Ref<Engine::MeshFilter> _MeshFilter;
  Engine::Ref<Engine::MeshRenderer> _MeshRenderer;
};

class BatchRenderer : public DynamicBehaviour {
 public:
  void Initialize(BatchRenderBehavior& firstMesh);
  bool CanAccept(const BatchRenderBehavior& mesh) const;
  void Add(BatchRenderBehavior& brb);
  void Remove(BatchRenderBehavior& brb);
  // Whether a member's transform changed since the last call; clears every flag.
  bool IsChanged();
  // The input repeated MaxInstance times; empty for an empty input.
  std::vector<Engine::Vector2> GenerateUV(const std::vector<Engine::Vector2>& uvs) const;

  int MemberCount() const { return static_cast<int>(_Meshes.size()); }
  BatchRenderBehavior* Member(int k) const;
  int MaxInstance() const { return _MaxInstance; }
  const std::shared_ptr<Engine::Mesh>& CombinedMesh() const { return _Mesh; }
  // Re-bakes so far.
  int Bakes() const { return _Bakes; }

 protected:
  void GetReferences() override;
  void Update() override;

 private:
  void Bake(int n);

  int _MaxInstance = 1;
  bool _Normals = false, _Tangents = false, _Colors = false;
  std::shared_ptr<Engine::Mesh> _SharedMesh;
  std::vector<Engine::Ref<BatchRenderBehavior>> _Meshes;
  std::shared_ptr<Engine::Mesh> _Mesh;
  Engine::Ref<Engine::MeshFilter> _MeshFilter;
  Engine::Ref<Engine::MeshRenderer> _MeshRenderer;
  std::vector<Engine::Vector3> _BatchVertices, _BatchNormals;
  std::vector<Engine::Vector4> _BatchTangents;
  std::vector<std::int32_t> _BatchTriangles;
  std::vector<Engine::Vector3> _InstanceVertices, _InstanceNormals;
  std::vector<Engine::Vector4> _InstanceTangents;
  std::vector<std::int32_t> _InstanceTriangles;
  int _PreCount = 0;
  int _Bakes = 0;
};

class BatchRenderManager : public Engine::Component {
 public:
  static BatchRenderManager* Instance() { return _Instance.Get(); }
  // The batch to take brb (not added here); none without a live manager or when
  // brb has no mesh or renderer.
  static BatchRenderer* GetRendere(BatchRenderBehavior& brb);
  const std::vector<Engine::Ref<BatchRenderer>>& Renderers() const { return _Renderers; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Engine::Ref<BatchRenderManager> _Instance;
  std::vector<Engine::Ref<BatchRenderer>> _Renderers;
};

}  // namespace Tarvo::Framework::Effects
