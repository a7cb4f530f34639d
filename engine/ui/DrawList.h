// DrawList: what one frame of the screen UI draws, in order: triangles in screen
// pixels (y up from the bottom-left corner) with colours and texture coordinates,
// cut into batches of one texture and one clip rectangle. The UI fills it, a backend
// draws it (the window) or keeps it (headless). Texture pointers are valid only until
// the next UI update or the destruction of their graphic, whichever comes first; a
// null texture means plain colour. A batch may carry a blur: its texture is drawn
// blurred by blurRadius (a fraction of the texture's height) and its colour times
// 1 - darken, from a graphic whose material holds "_Radius" and "_Darken" (the
// window draws it so; headless keeps the values).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {

class Texture;

struct UIVertex {
  Vector2 position;
  Color32 color;
  Vector2 uv;
};

// A blur of the texture; none when both are zero.
struct DrawEffect {
  float blurRadius = 0;
  float darken = 0;
  bool operator==(const DrawEffect&) const = default;
};

struct DrawBatch {
  const Texture* texture = nullptr;
  DrawEffect effect;
  bool clipped = false;
  Rect clipRect;  // screen pixels, when clipped
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList {
 public:
  // Keeps the capacity, so a steady frame allocates nothing.
  void Clear();
  // Appends every batch of another list after this one's.
  void Append(const DrawList& other);
  // Appends triangles (indices relative to the given vertices).
  void Add(const Texture* texture, const Rect* clip, const UIVertex* vertices, std::uint32_t vertexCount,
           const std::uint32_t* indices, std::uint32_t indexCount, const DrawEffect& effect = {});

  // Writes `count` vertices over those from `first` on (no batch changes); false,
  // and nothing written, when they are not all in the list.
  bool Overwrite(std::uint32_t first, const UIVertex* vertices, std::uint32_t count);

  const std::vector<UIVertex>& vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& indices() const { return _indices; }
  const std::vector<DrawBatch>& batches() const { return _batches; }
  bool empty() const { return _batches.empty(); }
  // Moves with every Clear and Add: tells whether the list was touched since.
  std::uint64_t revision() const { return _revision; }

 private:
  std::vector<UIVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<DrawBatch> _batches;
  std::uint64_t _revision = 0;
};

}  // namespace Engine::UI
