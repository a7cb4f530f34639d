// SdlRenderer: draws a UI draw list through an SDL_Renderer (a window's, or the
// software renderer of an offscreen surface). Screen coordinates arrive y up and are
// flipped here; textures are uploaded on first use and again when their version
// moves, and dropped when unused for a while. A texture larger than the renderer
// takes is left out (and logged once). Does not own the SDL_Renderer.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Color32.h"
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

  // Clears to `background` and draws the list; the caller presents.
  void Render(const UI::DrawList& list, Color32 background);
  int uploads() const { return _uploads; }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
    bool refused = false;  // the renderer could not make it at this version and size
  };
  SDL_Texture* TextureFor(const UI::Texture& texture);
  void Evict();

  SDL_Renderer* _renderer;
  int _maxTextureWidth = 0, _maxTextureHeight = 0;
  std::unordered_map<std::uint64_t, Cached> _textures;
  std::vector<std::uint8_t> _upload;
  std::vector<SDL_Vertex> _vertices;  // the list's, flipped to y down
  std::uint64_t _frame = 0;
  int _uploads = 0;
};

}  // namespace Engine
