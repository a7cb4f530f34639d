// Water2DRenderer: draws a Water2D as a strip mesh of VertexCount columns, three
// rows each (the surface, a second row just under it, the bottom), texture
// scrolled by USpeed. The strip is animated only while its renderer is visible,
// and particle systems under it emit only then.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Mesh;
class MeshFilter;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Tarvo::Framework::Effects {

class Water2D;

class Water2DRenderer : public DynamicBehaviour {
 public:
  Engine::Ref<Water2D> Water;
  int VertexCount = 160;
  float Width = 20;
  float Height = 1;
  float H1 = 0.9f;
  float Noise = 0.01f;
  float V0 = 0.06f;
  float V1 = 0.1f;
  float Tiling = 1;
  float USpeed = 0;

  void RebuildMesh();
  void EnabledParticles(bool enable);
  const std::shared_ptr<Engine::Mesh>& Mesh() const { return _Mesh; }

 protected:
  void GetReferences() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float ColumnX(int i) const;

  Engine::Ref<Engine::MeshFilter> _MeshFilter;
  std::shared_ptr<Engine::Mesh> _Mesh;
  Engine::Ref<Engine::Renderer> _Renderer;
  std::vector<Engine::Vector3> _Vertices;
  std::vector<Engine::Vector2> _Uvs;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _Particles;
  float _UOffset = 0;
  int _SavedVertexCount = 0;
  std::uint64_t _VisibleToken = 0, _InvisibleToken = 0;
};

}  // namespace Tarvo::Framework::Effects
