#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Texture.h"

namespace Engine {

namespace {
// Textures not drawn for this many frames are released (a destroyed text's glyphs).
constexpr std::uint64_t kEvictAfterFrames = 120;
// The largest side drawn. The software renderer names no limit, but its textured
// triangles read outside the texture from 65536 texels on; GPUs commonly stop at 16384.
constexpr int kMaxTextureSide = 16384;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  _maxTextureWidth = info.max_texture_width > 0 ? std::min(info.max_texture_width, kMaxTextureSide) : kMaxTextureSide;
  _maxTextureHeight =
      info.max_texture_height > 0 ? std::min(info.max_texture_height, kMaxTextureSide) : kMaxTextureSide;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, cached] : _textures)
    if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
}

SDL_Texture* SdlRenderer::TextureFor(const UI::Texture& texture) {
  Cached& cached = _textures[texture.id()];
  cached.lastFrame = _frame;
  const bool sameSize = cached.width == texture.width() && cached.height == texture.height();
  if (sameSize && cached.version == texture.version() && (cached.texture != nullptr || cached.refused))
    return cached.texture;
  if (cached.texture == nullptr || !sameSize) {
    if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
    if (texture.width() <= _maxTextureWidth && texture.height() <= _maxTextureHeight) {
      cached.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         texture.width(), texture.height());
    } else {
      SDL_SetError("larger than the %d x %d this renderer draws", _maxTextureWidth, _maxTextureHeight);
    }
    cached.width = texture.width();
    cached.height = texture.height();
    cached.refused = cached.texture == nullptr;
    if (cached.refused) {
      // Refused (too large, most likely): told once, then left out until it changes.
      Log::Error("texture of " + std::to_string(texture.width()) + " x " + std::to_string(texture.height()) +
                 " left out: " + SDL_GetError());
      cached.version = texture.version();
      return nullptr;
    }
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.texture, texture.filterMode == UI::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                        : SDL_ScaleModeLinear);
  }
  texture.GetRgbaTopDown(_upload);
  SDL_UpdateTexture(cached.texture, nullptr, _upload.data(), texture.width() * 4);
  cached.version = texture.version();
  ++_uploads;
  return cached.texture;
}

void SdlRenderer::Evict() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastFrame > kEvictAfterFrames) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Render(const UI::DrawList& list, Color32 background) {
  ++_frame;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
  SDL_RenderClear(_renderer);
  const auto& source = list.vertices();
  _vertices.resize(source.size());
  const auto h = static_cast<float>(height);
  for (size_t i = 0; i < source.size(); ++i) {
    const UI::UIVertex& v = source[i];
    _vertices[i].position = {v.position.x, h - v.position.y};
    _vertices[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    _vertices[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
  }
  const auto& indices = list.indices();
  for (const UI::DrawBatch& batch : list.batches()) {
    if (batch.clipped) {
      // Screen clip rectangles are y up; SDL's are y down. Whole pixels, rounded outwards.
      const int x0 = static_cast<int>(SDL_floorf(batch.clipRect.xMin()));
      const int x1 = static_cast<int>(SDL_ceilf(batch.clipRect.xMax()));
      const int y0 = static_cast<int>(SDL_floorf(h - batch.clipRect.yMax()));
      const int y1 = static_cast<int>(SDL_ceilf(h - batch.clipRect.yMin()));
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(_renderer, &clip);
    } else {
      SDL_RenderSetClipRect(_renderer, nullptr);
    }
    SDL_Texture* texture = nullptr;
    // A texture the renderer refused is left out, not drawn as plain white.
    if (batch.texture != nullptr && (texture = TextureFor(*batch.texture)) == nullptr) continue;
    // The list's 32-bit indices are passed as they are, without a copy per batch.
    const SDL_Vertex* v = _vertices.data();
    SDL_RenderGeometryRaw(_renderer, texture, &v->position.x, sizeof(SDL_Vertex), &v->color, sizeof(SDL_Vertex),
                          &v->tex_coord.x, sizeof(SDL_Vertex), static_cast<int>(_vertices.size()),
                          indices.data() + batch.firstIndex, static_cast<int>(batch.indexCount), sizeof(std::uint32_t));
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  Evict();
}

}  // namespace Engine
