// ShownFrame: what the window last presented, kept to tell whether a new frame's
// draw list would put different pixels on screen. Two lists show the same picture
// when their vertices, indices and batches are equal and every texture they draw is
// the same one (by id) at the same version and size; a texture pointer alone is not
// enough, since a destroyed texture's address can be taken again. Bit-for-bit: a
// NaN or a negative zero counts as a change, which only costs a redraw.
// A steady window allocates nothing once the lists stop growing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/ui/DrawList.h"

namespace Engine {

class ShownFrame {
 public:
  // Whether drawing `list` at that size over `background` could differ from what
  // was taken last (always, before the first Take and after Forget).
  bool Differs(const UI::DrawList& list, int width, int height, Color32 background) const;
  // Remembers `list` as what the screen now shows.
  void Take(const UI::DrawList& list, int width, int height, Color32 background);
  // The screen's pixels are no longer known (exposed, resized, the device reset).
  void Forget() { _known = false; }
  bool known() const { return _known; }

 private:
  // A batch as drawn: its texture named by id, version and size, not by address.
  struct Batch {
    std::uint64_t textureId = 0;  // 0: plain colour
    std::uint64_t textureVersion = 0;
    int textureWidth = 0, textureHeight = 0;
    UI::DrawEffect effect;
    bool clipped = false;
    Rect clipRect;
    std::uint32_t firstIndex = 0, indexCount = 0;
    bool operator==(const Batch& other) const;
  };
  static Batch Of(const UI::DrawBatch& batch);

  bool _known = false;
  int _width = 0, _height = 0;
  Color32 _background{};
  std::vector<UI::UIVertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<Batch> _batches;
};

}  // namespace Engine
