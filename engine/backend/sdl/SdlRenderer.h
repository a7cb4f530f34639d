// SdlRenderer: draws a UI draw list through an SDL_Renderer (a window's, or the
// software renderer of an offscreen surface). Screen coordinates arrive y up and are
// flipped here; textures are uploaded on first use and again when their version
// moves, and dropped when unused for a while. A texture larger than the renderer
// takes is left out (and logged once). Does not own the SDL_Renderer.
// Draw calls are few: small textures (a text's glyphs) share one texture page, and
// batches that do not overlap anything drawn between them are reordered so that
// those of one texture and clip go out in one call; what overlaps keeps its order,
// so the pixels are those of drawing the list batch by batch. A list drawn again
// unchanged (the UI keeps it while nothing changes) reuses the calls prepared for it.
// A batch with a blur draws a blurred copy of its texture (made on the CPU at a
// reduced size, kept per texture version and whole-pixel radius) with its colour darkened.
// On a software renderer, an opaque one-colour rectangle of plain geometry is filled,
// not drawn as two blended triangles: the same pixels, far faster.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlRenderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to `background` (unless told not to: drawing over what is there) and
  // draws the list; the caller presents.
  void Render(const UI::DrawList& list, Color32 background, bool clear = true);
  int uploads() const { return _uploads; }
  // Geometry calls made by the last Render (one whose rectangles were filled counts once).
  int drawCalls() const { return _drawCalls; }
  // Off: every batch of the list is its own call, in the list's order, with its own
  // texture: the reference that the merged calls must match pixel for pixel.
  void SetBatching(bool on) {
    _batching = on;
    _prepared = {};
  }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
    bool refused = false;  // the renderer could not make it at this version and size
  };
  // Where a texture sits on the shared page.
  struct PageEntry {
    int x = 0, y = 0, width = 0, height = 0;
    std::uint64_t version = 0;
  };
  // One geometry call: a run of the list's batches of one texture and clip.
  struct Command {
    const UI::Texture* texture = nullptr;  // own texture; nullptr: plain colour or the page
    UI::DrawEffect effect;
    bool page = false;
    bool clipped = false;
    Rect clipRect;
    std::uint32_t first = 0, count = 0;  // into _indices
  };

  SDL_Texture* TextureFor(const UI::Texture& texture);
  // The blurred copy of texture for a radius of `radius` (a fraction of its height).
  const UI::Texture& BlurredOf(const UI::Texture& texture, float radius);
  static bool Blurs(const UI::DrawBatch& batch) { return batch.texture != nullptr && batch.effect.blurRadius > 0; }
  void Evict();
  // A command of plain geometry on a software renderer: its opaque rectangles filled,
  // the rest drawn as triangles.
  void DrawPlain(const Command& command);
  // The list's vertices, indices and calls for this frame, made again only when the
  // list or what the page holds changed.
  void Prepare(const UI::DrawList& list, int height);
  // The texture's place on the page, putting it there first; nullptr when it stays
  // a texture of its own (too large, point-filtered, no room).
  const PageEntry* OnPage(const UI::Texture& texture);
  bool CreatePage();
  void ClearPage();

  struct Prepared {
    const UI::DrawList* list = nullptr;
    std::uint64_t revision = 0;
    std::uint64_t pageGeneration = 0;
    int height = 0;
  };

  SDL_Renderer* _renderer;
  bool _software = false;
  int _maxTextureWidth = 0, _maxTextureHeight = 0;
  std::unordered_map<std::uint64_t, Cached> _textures;
  std::vector<std::uint8_t> _upload;
  std::vector<SDL_Vertex> _vertices;  // the list's, flipped to y down
  std::vector<std::uint32_t> _indices;  // the list's, in the order of the calls
  std::vector<Command> _commands;
  Prepared _prepared;
  // Scratch of Prepare (kept: a steady frame allocates nothing).
  std::vector<Rect> _bounds;
  std::vector<int> _depth, _rank, _order;
  std::vector<const PageEntry*> _batchEntries;
  bool _pageFull = false;
  bool _batching = true;
  SDL_Texture* _page = nullptr;
  std::unordered_map<std::uint64_t, PageEntry> _entries;  // by texture id
  std::uint64_t _pageGeneration = 1;                      // moves when entries move
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _pageRefused = false;
  struct BlurredCopy {
    std::uint64_t version = 0;
    int radius = -1;
    int sourceWidth = 0, sourceHeight = 0;
    std::uint64_t lastFrame = 0;
    std::unique_ptr<UI::Texture> texture;
  };
  std::unordered_map<std::uint64_t, BlurredCopy> _blurred;  // by source texture id
  std::vector<Color32> _blurPixels;
  std::uint64_t _frame = 0;
  int _uploads = 0;
  int _drawCalls = 0;
};

}  // namespace Engine
