#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/ui/DrawList.h"

namespace Engine {
namespace {

constexpr int kWidth = 61, kHeight = 43;

// A software renderer over a surface of its own, as camera pictures and the
// offscreen window have.
struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Canvas() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  std::vector<std::uint8_t> Pixels() {
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
    return std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(surface->pitch) * kHeight);
  }
};

// A quad as the UI makes one (y up): corners min, (min.x, max.y), max, (max.x, min.y).
void AddQuad(UI::DrawList& list, float x0, float y0, float x1, float y1, Color32 c, const std::uint32_t (&idx)[6],
             const Rect* clip = nullptr) {
  const UI::UIVertex v[4] = {
      {{x0, y0}, c, {0, 0}}, {{x0, y1}, c, {0, 1}}, {{x1, y1}, c, {1, 1}}, {{x1, y0}, c, {1, 0}}};
  list.Add(nullptr, clip, v, 4, idx, 6);
}

// The list drawn by SDL alone, batch by batch as plain triangles (y flipped, as the
// renderer flips it): what the renderer's fills must match.
void DrawWithSdl(SDL_Renderer* renderer, const UI::DrawList& list, Color32 background) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> v;
  for (const UI::UIVertex& u : list.vertices())
    v.push_back(
        {{u.position.x, kHeight - u.position.y}, {u.color.r, u.color.g, u.color.b, u.color.a}, {u.uv.x, 1 - u.uv.y}});
  for (const UI::DrawBatch& batch : list.batches()) {
    if (batch.clipped) {
      // Whole pixels, rounded outwards, as the renderer takes them.
      const int x0 = static_cast<int>(std::floor(batch.clipRect.xMin())),
                x1 = static_cast<int>(std::ceil(batch.clipRect.xMax()));
      const int y0 = static_cast<int>(std::floor(kHeight - batch.clipRect.yMax()));
      const int y1 = static_cast<int>(std::ceil(kHeight - batch.clipRect.yMin()));
      const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(renderer, &clip);
    } else {
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_RenderGeometryRaw(renderer, nullptr, &v[0].position.x, sizeof(SDL_Vertex), &v[0].color, sizeof(SDL_Vertex),
                          &v[0].tex_coord.x, sizeof(SDL_Vertex), static_cast<int>(v.size()),
                          list.indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount), 4);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// On a software renderer an opaque one-colour rectangle is filled rather than drawn
// as two blended triangles; the pixels are SDL's own for those triangles whatever
// the corners (whole pixels, fractions, within one pixel, beyond the edges), the
// clip, the colour below (transparent too), and the quads sharing corners or turned
// the other way, which stay triangles.
TEST(SdlRenderer, FilledRectanglesGiveTheTrianglesPixels) {
  const std::uint32_t ui[6] = {0, 1, 2, 2, 3, 0};      // the UI's quads
  const std::uint32_t scene[6] = {0, 1, 2, 0, 2, 3};   // the camera background's
  const std::uint32_t turned[6] = {1, 2, 3, 3, 0, 1};  // over the other diagonal
  const Color32 red(230, 20, 20, 255), green(20, 200, 40, 255), blue(30, 40, 220, 255), veil(250, 250, 0, 120);
  for (const Color32 background : {Color32(10, 20, 30, 255), Color32(10, 20, 30, 0)}) {
    UI::DrawList list;
    AddQuad(list, 0, 0, kWidth, kHeight, blue, ui);  // the whole target
    AddQuad(list, 2, 3, 12, 9, red, ui);
    AddQuad(list, 14.3f, 2.6f, 25.7f, 11.2f, green, ui);
    AddQuad(list, 27.2f, 4.1f, 27.9f, 4.8f, red, ui);  // inside one pixel
    AddQuad(list, 28.5f, 1.5f, 29.5f, 30.5f, red, scene);
    AddQuad(list, -6.5f, 30.2f, 7.5f, 50.9f, green, scene);  // past two edges
    AddQuad(list, 52.25f, -3, 70, 12.75f, red, turned);
    AddQuad(list, 50.6f, 20.3f, 55.5f, 24.1f, blue, turned);
    AddQuad(list, 30, 12, 44, 20, veil, ui);  // translucent: blended
    // A kite (one corner moved in), and two rectangles sharing an edge's corners.
    const UI::UIVertex kite[4] = {{{40, 2}, red, {}}, {{40, 9}, red, {}}, {{44, 6}, red, {}}, {{47, 2}, red, {}}};
    list.Add(nullptr, nullptr, kite, 4, ui, 6);
    const UI::UIVertex strip[6] = {{{33, 25}, green, {}}, {{33, 35}, green, {}}, {{40, 35}, green, {}},
                                   {{40, 25}, green, {}}, {{47, 35}, green, {}}, {{47, 25}, green, {}}};
    const std::uint32_t stripIdx[12] = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3};
    list.Add(nullptr, nullptr, strip, 6, stripIdx, 12);
    const Rect clip(5.5f, 14, 20, 12);
    AddQuad(list, 0, 10, 40, 40, red, ui, &clip);
    AddQuad(list, 8, 16, 13, 24, blue, ui, &clip);

    Canvas mine, sdl;
    ASSERT_TRUE(mine.renderer != nullptr && sdl.renderer != nullptr) << SDL_GetError();
    SdlRenderer renderer(mine.renderer);
    renderer.Render(list, background);
    DrawWithSdl(sdl.renderer, list, background);
    const std::vector<std::uint8_t> a = mine.Pixels(), b = sdl.Pixels();
    int differ = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) differ += std::memcmp(&a[i], &b[i], 4) != 0;
    EXPECT_EQ(differ, 0) << "over alpha " << static_cast<int>(background.a);
  }
}

}  // namespace
}  // namespace Engine
