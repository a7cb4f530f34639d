// MaskCoverage: the shape of a mask's graphic as coverage (0..1) on a grid over the
// rectangle its children are clipped to, in screen pixels: at each grid point, the
// alpha of the graphic's texture where one of its triangles lies there (1 without a
// texture, 0 off its triangles), times the coverage of the mask above it, if any.
// Between grid points it is read bilinearly. The UI draws a masked child's
// triangles cut along the grid with their alpha multiplied by it (the same geometry
// on every backend) and lets the pointer hit a masked child only where it reaches
// kHitCoverage. A grid is made again only when what it was made from changes.
// Spacing: kCellPixels, widened so that no side has more than kMaxCells cells and
// narrowed so that none has fewer than kMinCells (a small region, or a world-space
// canvas walked in its own units, still gets a round shape).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DrawList.h"

namespace Engine::UI {

class Texture;

namespace detail {

class MaskCoverage {
 public:
  static constexpr float kCellPixels = 2.0f;
  static constexpr int kMinCells = 32;
  static constexpr int kMaxCells = 256;
  // The least coverage at which a masked child catches the pointer: where its
  // shape shows at least half.
  static constexpr float kHitCoverage = 0.5f;

  // What a grid is made from, besides the triangles themselves.
  struct Source {
    std::uint64_t meshRevision = 0;
    std::uint64_t world = 0;  // the number of the graphic's world matrix
    std::uint64_t textureId = 0;
    std::uint64_t textureVersion = 0;
    int filter = 0;
    Rect region;
    std::uint64_t above = 0;  // the revision of the coverage above; 0: none
    bool operator==(const Source&) const = default;
  };

  // Whether the grid was made from `source`.
  bool Holds(const Source& source) const { return _made && _source == source; }
  // Makes the grid over source.region from the triangles (screen pixels, with
  // texture coordinates into `texture`; nullptr: plain) and the coverage above.
  void Make(const Source& source, const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices,
            const Texture* texture, const MaskCoverage* above);

  // Moves with every Make; never 0 once made.
  std::uint64_t revision() const { return _revision; }
  // Whether the graphic's own shape is 1 everywhere on the region: it then clips
  // no more than its rectangle does.
  bool ownFull() const { return _ownFull; }
  // Coverage at a screen point: 0 outside the region.
  float At(const Vector2& point) const;

  // Appends the triangles (indices into `vertices`) cut to the shape: the parts
  // where coverage is 0 left out, those where it is 1 as they are, the rest cut
  // into the grid's cells with their alpha multiplied by the coverage.
  void Cut(const std::vector<UIVertex>& vertices, const std::uint32_t* indices, std::uint32_t indexCount,
           std::vector<UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) const;

 private:
  struct Span {
    std::uint8_t min, max;
  };
  struct Level {
    int width, height;
    std::vector<Span> spans;
  };
  float NodeX(int i) const;
  float NodeY(int j) const;
  std::uint8_t Node(int i, int j) const { return _nodes[static_cast<size_t>(j) * (_cellsX + 1) + i]; }
  // Coverage (0..255) read bilinearly inside cell (i, j).
  float InCell(int i, int j, const Vector2& p) const;
  void Visit(int level, int ci, int cj, const UIVertex* triangle, const Rect& bounds, std::vector<UIVertex>& outVertices,
             std::vector<std::uint32_t>& outIndices) const;

  bool _made = false;
  Source _source;
  std::uint64_t _revision = 0;
  bool _ownFull = false;
  int _cellsX = 0, _cellsY = 0;
  std::vector<std::uint8_t> _nodes;  // (cellsX + 1) x (cellsY + 1), rows from the bottom
  std::vector<float> _own;           // the graphic's own shape at the nodes (scratch)
  // Level 0: cells; each next one halves them. The first _levelCount are in use.
  std::vector<Level> _levels;
  size_t _levelCount = 0;
};

}  // namespace detail
}  // namespace Engine::UI
