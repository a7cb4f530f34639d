#include "effects/effects/Water2DRenderer.h"

#include <algorithm>

#include "core/Global.h"
#include "effects/effects/Water2D.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Tarvo::Framework::Effects {

void Water2DRenderer::GetReferences() {
  DynamicBehaviour::GetReferences();
  _MeshFilter = gameObject().GetComponent<Engine::MeshFilter>();
  _Particles.clear();
  for (Engine::ParticleSystem* p : gameObject().GetComponentsInChildren<Engine::ParticleSystem>()) _Particles.emplace_back(*p);
  if (Engine::Renderer* old = _Renderer.Get()) {
    // A second lookup replaces the first subscription instead of adding one.
    old->BecameVisible.Remove(_VisibleToken);
    old->BecameInvisible.Remove(_InvisibleToken);
  }
  _Renderer = gameObject().GetComponent<Engine::Renderer>();
  if (_Renderer != nullptr) {
    _VisibleToken = _Renderer->BecameVisible.Add([this](Engine::Renderer&) {
      SetEnabled(true);
      EnabledParticles(true);
    });
    _InvisibleToken = _Renderer->BecameInvisible.Add([this](Engine::Renderer&) {
      SetEnabled(false);
      EnabledParticles(false);
    });
  }
}

void Water2DRenderer::OnDestroy() {
  if (_Renderer != nullptr) {
    _Renderer->BecameVisible.Remove(_VisibleToken);
    _Renderer->BecameInvisible.Remove(_InvisibleToken);
  }
  DynamicBehaviour::OnDestroy();
}

void Water2DRenderer::EnabledParticles(bool enable) {
  for (const auto& p : _Particles) {
    if (Engine::ParticleSystem* system = p.Get()) system->emission.enabled = enable;
  }
}

void Water2DRenderer::Start() {
  DynamicBehaviour::Start();
  RebuildMesh();
  EnabledParticles(false);
}

float Water2DRenderer::ColumnX(int i) const {
  return -Width / 2 + static_cast<float>(i) * Width / static_cast<float>(_SavedVertexCount - 1);
}

void Water2DRenderer::RebuildMesh() {
  if (VertexCount < 3) VertexCount = 3;
  const int n = _SavedVertexCount = VertexCount;
  if (_MeshFilter == nullptr) _MeshFilter = &gameObject().AddComponent<Engine::MeshFilter>();
  _Mesh = _MeshFilter->sharedMesh();
  if (!_Mesh) _Mesh = std::make_shared<Engine::Mesh>();
  _Mesh->SetTriangles({});
  _Vertices.assign(static_cast<size_t>(3 * n), Engine::Vector3::zero);
  _Uvs.assign(static_cast<size_t>(3 * n), Engine::Vector2::zero);
  for (int i = 0; i < n; ++i) {
    const float x = ColumnX(i);
    const float u = static_cast<float>(i) * Tiling / static_cast<float>(n - 1);
    const size_t b = static_cast<size_t>(3 * i);
    _Vertices[b] = Engine::Vector3(x, Height, 0);
    _Vertices[b + 1] = Engine::Vector3(x, H1, 0);
    _Vertices[b + 2] = Engine::Vector3(x, 0, 0);
    _Uvs[b] = Engine::Vector2(u, 1 - V0);
    _Uvs[b + 1] = Engine::Vector2(u, 1 - V1);
    _Uvs[b + 2] = Engine::Vector2(u, 0);
  }
  std::vector<std::int32_t> triangles;
  triangles.reserve(static_cast<size_t>(12 * (n - 1)));
  for (int i = 0; i + 1 < n; ++i) {
    const int b = 3 * i;
    for (int t : {b, b + 3, b + 1, b + 1, b + 3, b + 4, b + 1, b + 4, b + 2, b + 2, b + 4, b + 5}) triangles.push_back(t);
  }
  if (3 * n > 65535) _Mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
  _Mesh->SetVertices(_Vertices);
  _Mesh->SetUVs(0, _Uvs);
  _Mesh->SetTriangles(std::move(triangles));
  Engine::Bounds bounds(Engine::Vector3(0, Height / 2, 0), Engine::Vector3(Width, std::max(Height, H1), 0));
  _Mesh->SetBounds(bounds);
  _MeshFilter->SetSharedMesh(_Mesh);
}

void Water2DRenderer::Update() {
  if (Global::IsGamePaused) return;
  Water2D* water = Water.Get();
  if (_Mesh && water != nullptr && _Renderer != nullptr && _Renderer->isVisible()) {
    const float o = _UOffset;
    _UOffset += Engine::Time::deltaTime() * USpeed;
    const float x0 = transform().position().x;
    const int n = _SavedVertexCount;
    for (int i = 0; i < n; ++i) {
      const float r = Noise == 0 ? 0 : Engine::Random::Range(-Noise, Noise);
      const float x = ColumnX(i);
      const float h = water->GetHeight(x0 + x);
      const size_t b = static_cast<size_t>(3 * i);
      _Vertices[b].y = h + Height + r;
      _Vertices[b + 1].y = h + H1;
      _Vertices[b + 2].y = 0;
      const float u = o + static_cast<float>(i) * Tiling / static_cast<float>(n - 1);
      _Uvs[b].x = _Uvs[b + 1].x = _Uvs[b + 2].x = u;
    }
    // In place: an animated strip allocates nothing a frame.
    _Mesh->CopyVertices(_Vertices);
    _Mesh->CopyUVs(0, _Uvs);
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::Effects
