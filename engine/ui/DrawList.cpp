#include "engine/ui/DrawList.h"

#include <algorithm>

namespace Engine::UI {

void DrawList::Clear() {
  ++_revision;
  _vertices.clear();
  _indices.clear();
  _batches.clear();
}

bool DrawList::Overwrite(std::uint32_t first, const UIVertex* vertices, std::uint32_t count) {
  if (first > _vertices.size() || count > _vertices.size() - first) return false;
  ++_revision;
  std::copy(vertices, vertices + count, _vertices.begin() + first);
  return true;
}

void DrawList::Append(const DrawList& other) {
  if (other.empty()) return;
  ++_revision;
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  const auto firstIndex = static_cast<std::uint32_t>(_indices.size());
  _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
  for (std::uint32_t i : other._indices) _indices.push_back(base + i);
  for (DrawBatch b : other._batches) {
    b.firstIndex += firstIndex;
    _batches.push_back(b);
  }
}

void DrawList::Add(const Texture* texture, const Rect* clip, const UIVertex* vertices, std::uint32_t vertexCount,
                   const std::uint32_t* indices, std::uint32_t indexCount, const DrawEffect& effect) {
  if (vertexCount == 0 || indexCount == 0) return;
  ++_revision;
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  const bool clipped = clip != nullptr;
  const bool sameBatch = !_batches.empty() && _batches.back().texture == texture && _batches.back().effect == effect &&
                         _batches.back().clipped == clipped && (!clipped || _batches.back().clipRect == *clip);
  if (!sameBatch) {
    DrawBatch batch;
    batch.texture = texture;
    batch.effect = effect;
    batch.clipped = clipped;
    if (clipped) batch.clipRect = *clip;
    batch.firstIndex = static_cast<std::uint32_t>(_indices.size());
    _batches.push_back(batch);
  }
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  const size_t at = _indices.size();
  _indices.resize(at + indexCount);
  std::uint32_t* out = _indices.data() + at;
  for (std::uint32_t i = 0; i < indexCount; ++i) out[i] = base + indices[i];
  _batches.back().indexCount += indexCount;
}

}  // namespace Engine::UI
