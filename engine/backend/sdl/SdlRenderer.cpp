#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureBlur.h"

namespace Engine {

namespace {
// Textures not drawn for this many frames are released (a destroyed text's glyphs).
constexpr std::uint64_t kEvictAfterFrames = 120;
// The largest side drawn. The software renderer names no limit, but its textured
// triangles read outside the texture from 65536 texels on; GPUs commonly stop at 16384.
constexpr int kMaxTextureSide = 16384;
// The shared page: a power of two, so that page coordinates divide exactly; textures
// up to kPageMaxSide join it, each with a transparent border that filtering may read.
constexpr int kPageSize = 1024;
constexpr int kPageMaxSide = 256;
constexpr int kPagePad = 1;
// Reordering compares every batch with every earlier one: beyond this many, the list's
// order is kept and only neighbours of one call merge.
constexpr size_t kReorderLimit = 1024;

// Whether two triangles (six indices into v) are an opaque one-colour rectangle over
// the diagonal from its lower left to its upper right corner (y down), as quads are
// made; `rect` is then its corners cut to whole pixels. SDL's software renderer draws
// such triangles blended, through a surface of their bounds and a blit, and what
// they cover is exactly that rectangle, so a fill gives the same pixels. (Over the
// other diagonal SDL fills a rectangle of its own, rounded otherwise: left to it.)
bool SolidRectangle(const SDL_Vertex* v, const std::uint32_t* six, SDL_Rect& rect) {
  const std::uint32_t* a = six;
  const std::uint32_t* b = six + 3;
  if (a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] || b[1] == b[2] || b[0] == b[2]) return false;
  std::uint32_t diagonal[2] = {0, 0}, corner[2] = {0, 0};
  int shared = 0;
  for (int i = 0; i < 3; ++i) {
    if (a[i] == b[0] || a[i] == b[1] || a[i] == b[2]) {
      if (shared == 2) return false;
      diagonal[shared++] = a[i];
    } else {
      corner[0] = a[i];
    }
  }
  if (shared != 2) return false;
  for (int i = 0; i < 3; ++i)
    if (b[i] != diagonal[0] && b[i] != diagonal[1]) corner[1] = b[i];
  const SDL_Color c = v[a[0]].color;
  const std::uint32_t all[4] = {diagonal[0], diagonal[1], corner[0], corner[1]};
  float x0 = v[all[0]].position.x, x1 = x0, y0 = v[all[0]].position.y, y1 = y0;
  for (std::uint32_t k : all) {
    const SDL_Color& d = v[k].color;
    if (d.r != c.r || d.g != c.g || d.b != c.b || d.a != 255) return false;
    x0 = std::min(x0, v[k].position.x);
    x1 = std::max(x1, v[k].position.x);
    y0 = std::min(y0, v[k].position.y);
    y1 = std::max(y1, v[k].position.y);
  }
  constexpr float kFar = 1 << 30;  // whole pixels stay in range
  if (!(x0 < x1 && y0 < y1 && x0 > -kFar && y0 > -kFar && x1 < kFar && y1 < kFar)) return false;
  auto at = [&](std::uint32_t k, float x, float y) { return v[k].position.x == x && v[k].position.y == y; };
  const bool crosses = (at(diagonal[0], x0, y1) && at(diagonal[1], x1, y0)) ||
                       (at(diagonal[0], x1, y0) && at(diagonal[1], x0, y1));
  const bool spans =
      (at(corner[0], x0, y0) && at(corner[1], x1, y1)) || (at(corner[0], x1, y1) && at(corner[1], x0, y0));
  if (!crosses || !spans) return false;
  const int left = static_cast<int>(x0), top = static_cast<int>(y0);
  rect = {left, top, static_cast<int>(x1) - left, static_cast<int>(y1) - top};
  return true;
}

bool Overlap(const Rect& a, const Rect& b) {
  // Touching counts: a shared edge pixel may be drawn by both.
  return a.xMin() <= b.xMax() + 1 && b.xMin() <= a.xMax() + 1 && a.yMin() <= b.yMax() + 1 && b.yMin() <= a.yMax() + 1;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _maxTextureWidth = info.max_texture_width > 0 ? std::min(info.max_texture_width, kMaxTextureSide) : kMaxTextureSide;
  _maxTextureHeight =
      info.max_texture_height > 0 ? std::min(info.max_texture_height, kMaxTextureSide) : kMaxTextureSide;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, cached] : _textures)
    if (cached.texture != nullptr) SDL_DestroyTexture(cached.texture);
  if (_page != nullptr) SDL_DestroyTexture(_page);
}

bool SdlRenderer::CreatePage() {
  if (_page != nullptr) return true;
  if (_pageRefused) return false;
  if (_maxTextureWidth >= kPageSize && _maxTextureHeight >= kPageSize)
    _page = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (_page == nullptr) {
    // Without a page every texture is drawn on its own, as it always could be.
    _pageRefused = true;
    return false;
  }
  SDL_SetTextureBlendMode(_page, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(_page, SDL_ScaleModeLinear);
  ClearPage();
  return true;
}

void SdlRenderer::ClearPage() {
  _upload.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  SDL_UpdateTexture(_page, nullptr, _upload.data(), kPageSize * 4);
  _entries.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
  ++_pageGeneration;
}

const SdlRenderer::PageEntry* SdlRenderer::OnPage(const UI::Texture& texture) {
  if (texture.filterMode == UI::FilterMode::Point || texture.width() > kPageMaxSide ||
      texture.height() > kPageMaxSide || !CreatePage())
    return nullptr;
  auto found = _entries.find(texture.id());
  if (found != _entries.end() && (found->second.width != texture.width() || found->second.height != texture.height())) {
    // Resized: it takes a new place; the old one stays unused until the page is cleared.
    _entries.erase(found);
    found = _entries.end();
    ++_pageGeneration;
  }
  if (found == _entries.end()) {
    const int w = texture.width() + 2 * kPagePad, h = texture.height() + 2 * kPagePad;
    if (_shelfX + w > kPageSize) {
      _shelfY += _shelfHeight;
      _shelfX = 0;
      _shelfHeight = 0;
    }
    if (_shelfY + h > kPageSize) {
      _pageFull = true;
      return nullptr;
    }
    PageEntry entry;
    entry.x = _shelfX + kPagePad;
    entry.y = _shelfY + kPagePad;
    entry.width = texture.width();
    entry.height = texture.height();
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    found = _entries.emplace(texture.id(), entry).first;
    ++_pageGeneration;
  }
  PageEntry& entry = found->second;
  if (entry.version != texture.version()) {
    texture.GetRgbaTopDown(_upload);
    const SDL_Rect place{entry.x, entry.y, entry.width, entry.height};
    SDL_UpdateTexture(_page, &place, _upload.data(), entry.width * 4);
    entry.version = texture.version();
    ++_uploads;
  }
  return &entry;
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

const UI::Texture& SdlRenderer::BlurredOf(const UI::Texture& texture, float radius) {
  BlurredCopy& copy = _blurred[texture.id()];
  copy.lastFrame = _frame;
  const int pixels = static_cast<int>(std::lround(radius * static_cast<float>(texture.height())));
  if (copy.texture && copy.version == texture.version() && copy.radius == pixels && copy.sourceWidth == texture.width() &&
      copy.sourceHeight == texture.height())
    return *copy.texture;
  int w = 0, h = 0;
  UI::BlurForDrawing(texture, pixels, _blurPixels, w, h);
  if (!copy.texture) copy.texture = std::make_unique<UI::Texture2D>(w, h);
  if (copy.texture->width() != w || copy.texture->height() != h) copy.texture->Resize(w, h);
  copy.texture->SetPixels32(_blurPixels);
  copy.sourceWidth = texture.width();
  copy.sourceHeight = texture.height();
  copy.texture->filterMode = texture.filterMode;
  copy.texture->Apply();
  copy.version = texture.version();
  copy.radius = pixels;
  return *copy.texture;
}

void SdlRenderer::Evict() {
  for (auto it = _blurred.begin(); it != _blurred.end();) {
    if (_frame - it->second.lastFrame > kEvictAfterFrames) {
      it = _blurred.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastFrame > kEvictAfterFrames) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Prepare(const UI::DrawList& list, int height) {
  const auto& batches = list.batches();
  const auto& source = list.vertices();
  const auto& indices = list.indices();
  const size_t n = batches.size();
  // Places on the page first; a full page is cleared once and filled with this
  // frame's textures alone.
  _batchEntries.assign(n, nullptr);
  for (int attempt = 0; attempt < 2 && _batching; ++attempt) {
    _pageFull = false;
    for (size_t i = 0; i < n; ++i)
      if (batches[i].texture != nullptr && !Blurs(batches[i])) _batchEntries[i] = OnPage(*batches[i].texture);
    if (!_pageFull || attempt == 1 || _page == nullptr) break;
    ClearPage();
  }
  const auto h = static_cast<float>(height);
  _vertices.resize(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    const UI::UIVertex& v = source[i];
    _vertices[i].position = {v.position.x, h - v.position.y};
    _vertices[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    _vertices[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
  }
  // Each batch's bounds (y down), and its texture coordinates moved onto the page.
  _bounds.resize(n);
  for (size_t b = 0; b < n; ++b) {
    const UI::DrawBatch& batch = batches[b];
    const PageEntry* entry = _batchEntries[b];
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    const float keep = 1.0f - std::clamp(batch.effect.darken, 0.0f, 1.0f);
    if (keep < 1.0f) {
      for (std::uint32_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k) {
        SDL_Vertex& v = _vertices[indices[k]];
        const UI::UIVertex& from = source[indices[k]];
        v.color = {static_cast<Uint8>(std::lround(from.color.r * keep)), static_cast<Uint8>(std::lround(from.color.g * keep)),
                   static_cast<Uint8>(std::lround(from.color.b * keep)), from.color.a};
      }
    }
    for (std::uint32_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k) {
      SDL_Vertex& v = _vertices[indices[k]];
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
      if (entry == nullptr) continue;
      const UI::UIVertex& from = source[indices[k]];
      constexpr float page = kPageSize;
      v.tex_coord = {(static_cast<float>(entry->x) + from.uv.x * static_cast<float>(entry->width)) / page,
                     (static_cast<float>(entry->y) + (1.0f - from.uv.y) * static_cast<float>(entry->height)) / page};
    }
    _bounds[b] = Rect::MinMaxRect(x0, y0, x1, y1);
  }
  auto sameCall = [&](size_t a, size_t b) {
    const UI::DrawBatch &x = batches[a], &y = batches[b];
    const bool onPage = _batchEntries[a] != nullptr;
    if (onPage != (_batchEntries[b] != nullptr) || (!onPage && x.texture != y.texture)) return false;
    return x.effect == y.effect && x.clipped == y.clipped && (!x.clipped || x.clipRect == y.clipRect);
  };
  // Depth: a batch goes above every earlier one it overlaps, one level up when drawn
  // by another call. Batches of one depth and call do not overlap those of another
  // call at that depth, so drawing depth by depth, call by call, gives the same pixels.
  _depth.assign(n, 0);
  _rank.assign(n, 0);
  const bool reorder = _batching && n <= kReorderLimit;
  for (size_t j = 0; j < n; ++j) {
    int depth = 0;
    _rank[j] = static_cast<int>(j);
    for (size_t i = 0; i < j && reorder; ++i) {
      const bool same = sameCall(i, j);
      if (same && _rank[j] == static_cast<int>(j)) _rank[j] = _rank[i];
      if (Overlap(_bounds[i], _bounds[j])) depth = std::max(depth, _depth[i] + (same ? 0 : 1));
    }
    _depth[j] = depth;
  }
  _order.resize(n);
  for (size_t i = 0; i < n; ++i) _order[i] = static_cast<int>(i);
  // Ties keep the list's order (std::sort with the index as the last key allocates
  // nothing, unlike a stable sort).
  std::sort(_order.begin(), _order.end(), [&](int a, int b) {
    if (_depth[a] != _depth[b]) return _depth[a] < _depth[b];
    if (_rank[a] != _rank[b]) return _rank[a] < _rank[b];
    return a < b;
  });
  _indices.clear();
  _commands.clear();
  int last = -1;
  for (int b : _order) {
    const UI::DrawBatch& batch = batches[static_cast<size_t>(b)];
    if (last < 0 || !_batching || !sameCall(static_cast<size_t>(last), static_cast<size_t>(b))) {
      Command command;
      command.texture = _batchEntries[static_cast<size_t>(b)] != nullptr ? nullptr : batch.texture;
      command.page = _batchEntries[static_cast<size_t>(b)] != nullptr;
      command.effect = batch.effect;
      command.clipped = batch.clipped;
      command.clipRect = batch.clipRect;
      command.first = static_cast<std::uint32_t>(_indices.size());
      _commands.push_back(command);
    }
    _indices.insert(_indices.end(), indices.begin() + batch.firstIndex,
                    indices.begin() + batch.firstIndex + batch.indexCount);
    _commands.back().count += batch.indexCount;
    last = b;
  }
  _prepared = {&list, list.revision(), _pageGeneration, height};
}

void SdlRenderer::DrawPlain(const Command& command) {
  const SDL_Vertex* v = _vertices.data();
  const std::uint32_t* indices = _indices.data() + command.first;
  const auto triangles = static_cast<int>(command.count / 3);
  auto draw = [&](int from, int to) {  // indices [from, to) as triangles
    if (to <= from) return;
    SDL_RenderGeometryRaw(_renderer, nullptr, &v->position.x, sizeof(SDL_Vertex), &v->color, sizeof(SDL_Vertex),
                          &v->tex_coord.x, sizeof(SDL_Vertex), static_cast<int>(_vertices.size()), indices + from,
                          to - from, sizeof(std::uint32_t));
  };
  // A neighbour sharing a corner could pair with the rectangle in SDL's own search
  // for rectangles among triangles; then SDL's drawing is left as it is.
  auto touches = [&](int t, const std::uint32_t* six) {
    if (t < 0 || t >= triangles) return false;
    for (int i = 0; i < 3; ++i)
      if (std::find(six, six + 6, indices[3 * t + i]) != six + 6) return true;
    return false;
  };
  int from = 0;
  for (int t = 0; t + 1 < triangles; ++t) {
    const std::uint32_t* six = indices + 3 * t;
    SDL_Rect rect;
    if (!SolidRectangle(v, six, rect) || touches(t - 1, six) || touches(t + 2, six)) continue;
    draw(from, 3 * t);
    if (rect.w > 0 && rect.h > 0) {
      const SDL_Color& c = v[six[0]].color;
      SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(_renderer, &rect);
      SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    from = 3 * (t + 2);
    ++t;
  }
  draw(from, static_cast<int>(command.count));
}

void SdlRenderer::Render(const UI::DrawList& list, Color32 background, bool clear) {
  ++_frame;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  SDL_RenderSetClipRect(_renderer, nullptr);
  if (clear) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(_renderer);
  }
  // Plain (untextured) geometry is drawn in the draw blend mode: blended by its alpha,
  // as textured geometry is, not written over what lies below.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  // Textures on the page get their new pixels in place; one that moved (resized)
  // needs the calls prepared again.
  if (_batching && _prepared.list == &list && _prepared.revision == list.revision()) {
    for (const UI::DrawBatch& batch : list.batches())
      if (batch.texture != nullptr && !Blurs(batch)) OnPage(*batch.texture);
  }
  if (_prepared.list != &list || _prepared.revision != list.revision() || _prepared.pageGeneration != _pageGeneration ||
      _prepared.height != height)
    Prepare(list, height);
  const auto h = static_cast<float>(height);
  _drawCalls = 0;
  for (const Command& command : _commands) {
    if (command.clipped) {
      // Screen clip rectangles are y up; SDL's are y down. Whole pixels, rounded outwards.
      const int x0 = static_cast<int>(SDL_floorf(command.clipRect.xMin()));
      const int x1 = static_cast<int>(SDL_ceilf(command.clipRect.xMax()));
      const int y0 = static_cast<int>(SDL_floorf(h - command.clipRect.yMax()));
      const int y1 = static_cast<int>(SDL_ceilf(h - command.clipRect.yMin()));
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(_renderer, &clip);
    } else {
      SDL_RenderSetClipRect(_renderer, nullptr);
    }
    SDL_Texture* texture = command.page ? _page : nullptr;
    // A texture the renderer refused is left out, not drawn as plain white.
    if (command.texture != nullptr) {
      const UI::Texture& drawn =
          command.effect.blurRadius > 0 ? BlurredOf(*command.texture, command.effect.blurRadius) : *command.texture;
      if ((texture = TextureFor(drawn)) == nullptr) continue;
    }
    ++_drawCalls;
    if (texture == nullptr && _software) {
      DrawPlain(command);
      continue;
    }
    const SDL_Vertex* v = _vertices.data();
    SDL_RenderGeometryRaw(_renderer, texture, &v->position.x, sizeof(SDL_Vertex), &v->color, sizeof(SDL_Vertex),
                          &v->tex_coord.x, sizeof(SDL_Vertex), static_cast<int>(_vertices.size()),
                          _indices.data() + command.first, static_cast<int>(command.count), sizeof(std::uint32_t));
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  Evict();
}

}  // namespace Engine
