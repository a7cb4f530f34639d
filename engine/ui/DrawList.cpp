#include "engine/ui/DrawList.h"

namespace Engine::UI {

void DrawList::Clear() {
  ++_revision;
  _vertices.clear();
  _indices.clear();
  _batches.clear();
}

void DrawList::Add(const Texture* texture, const Rect* clip, const UIVertex* vertices, std::uint32_t vertexCount,
                   const std::uint32_t* indices, std::uint32_t indexCount) {
  if (vertexCount == 0 || indexCount == 0) return;
  ++_revision;
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  const bool clipped = clip != nullptr;
  const bool sameBatch = !_batches.empty() && _batches.back().texture == texture &&
                         _batches.back().clipped == clipped && (!clipped || _batches.back().clipRect == *clip);
  if (!sameBatch) {
    DrawBatch batch;
    batch.texture = texture;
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
