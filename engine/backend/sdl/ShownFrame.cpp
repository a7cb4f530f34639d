#include "engine/backend/sdl/ShownFrame.h"

#include <cstring>
#include <type_traits>

#include "engine/ui/Texture.h"

namespace Engine {

namespace {

// Vertices are compared as bytes: no padding may hide between their fields.
static_assert(std::is_trivially_copyable_v<UI::UIVertex>);
static_assert(sizeof(UI::UIVertex) == 2 * sizeof(Vector2) + sizeof(Color32), "UIVertex has padding");

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool ShownFrame::Batch::operator==(const Batch& other) const {
  return textureId == other.textureId && textureVersion == other.textureVersion &&
         textureWidth == other.textureWidth && textureHeight == other.textureHeight && effect == other.effect &&
         clipped == other.clipped && (!clipped || clipRect == other.clipRect) && firstIndex == other.firstIndex &&
         indexCount == other.indexCount;
}

ShownFrame::Batch ShownFrame::Of(const UI::DrawBatch& batch) {
  Batch b;
  if (batch.texture != nullptr) {
    b.textureId = batch.texture->id();
    b.textureVersion = batch.texture->version();
    b.textureWidth = batch.texture->width();
    b.textureHeight = batch.texture->height();
  }
  b.effect = batch.effect;
  b.clipped = batch.clipped;
  b.clipRect = batch.clipRect;
  b.firstIndex = batch.firstIndex;
  b.indexCount = batch.indexCount;
  return b;
}

bool ShownFrame::Differs(const UI::DrawList& list, int width, int height, Color32 background) const {
  if (!_known || width != _width || height != _height || !(background == _background)) return true;
  const std::vector<UI::DrawBatch>& batches = list.batches();
  if (batches.size() != _batches.size()) return true;
  for (std::size_t i = 0; i < batches.size(); ++i)
    if (!(Of(batches[i]) == _batches[i])) return true;
  return !SameBytes(list.indices(), _indices) || !SameBytes(list.vertices(), _vertices);
}

void ShownFrame::Take(const UI::DrawList& list, int width, int height, Color32 background) {
  _known = true;
  _width = width;
  _height = height;
  _background = background;
  _vertices = list.vertices();
  _indices = list.indices();
  _batches.clear();
  for (const UI::DrawBatch& batch : list.batches()) _batches.push_back(Of(batch));
}

}  // namespace Engine
