#include "engine/backend/sdl/ScenePainter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/video/VideoPlayer.h"

namespace Engine::ScenePainter {

namespace {

struct Triangle {
  float depth;
  const UI::Texture* texture;
  std::array<UI::UIVertex, 3> v;
  std::array<Vector3, 3> world;  // the corners before projection
};

bool installed = false;

// Paint, with or without the camera's background.
void PaintScene(const Camera& camera, const Rect& viewport, UI::DrawList& out, bool background);

struct Corner {
  Vector3 world;
  float depth;  // in front of the camera
  Color color;
  Vector2 uv;
};

// The polygon of the triangle's part at or beyond `near` (0, 3 or 4 corners).
int ClipNear(const Corner (&in)[3], float near, Corner (&out)[4]) {
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % 3];
    const bool aIn = a.depth >= near, bIn = b.depth >= near;
    if (aIn) out[n++] = a;
    if (aIn != bIn && n < 4) {
      const float t = (near - a.depth) / (b.depth - a.depth);
      out[n++] = {a.world + (b.world - a.world) * t, near, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return n;
}

UI::DrawList& Window() {
  static UI::DrawList list;
  return list;
}

// An unset colour reads as transparent black; such a material draws white.
Color Tint(const Material* m) {
  if (m == nullptr) return Color(1, 1, 1, 1);
  const Color c = m->color();
  if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) return Color(1, 1, 1, 1);
  return c;
}

void AddQuad(UI::DrawList& out, const Rect& r, Color32 c, const UI::Texture* texture) {
  const UI::UIVertex v[4] = {{Vector2(r.xMin(), r.yMin()), c, Vector2(0, 0)},
                             {Vector2(r.xMin(), r.yMax()), c, Vector2(0, 1)},
                             {Vector2(r.xMax(), r.yMax()), c, Vector2(1, 1)},
                             {Vector2(r.xMax(), r.yMin()), c, Vector2(1, 0)}};
  const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  out.Add(texture, &r, v, 4, idx, 6);
}

void Collect(const Camera& camera, const Rect& viewport, MeshRenderer& r, std::vector<Triangle>& tris) {
  const MeshFilter* filter = r.gameObject().GetComponent<MeshFilter>();
  const std::shared_ptr<Mesh> mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
  if (!mesh || mesh->vertexCount() == 0) return;
  const auto& verts = mesh->vertices();
  const auto& colors = mesh->colors();
  const auto& uvs = mesh->GetUVs(0);
  const auto& index = mesh->triangles();
  const Matrix4x4 toWorld = r.transform().localToWorldMatrix();
  // Every vertex projected once: viewport x, y and the distance in front.
  static std::vector<Vector3> projected, world;
  projected.resize(verts.size());
  world.resize(verts.size());
  for (std::size_t i = 0; i < verts.size(); ++i) {
    world[i] = toWorld.MultiplyPoint3x4(verts[i]);
    projected[i] = camera.WorldToViewportPoint(world[i]);
  }
  // Front faces wind clockwise seen from outside; a mirroring pose turns that round.
  const Vector3 scale = r.transform().lossyScale();
  const float facing = scale.x * scale.y * scale.z < 0 ? -1.0f : 1.0f;
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  const auto& materials = r.sharedMaterials();
  const int subMeshes = std::max(1, mesh->subMeshCount());
  for (int s = 0; s < subMeshes; ++s) {
    std::int32_t first = 0, count = static_cast<std::int32_t>(index.size()), base = 0;
    if (mesh->subMeshCount() > 0) {
      const SubMeshDescriptor& d = mesh->GetSubMesh(s);
      if (d.topology != MeshTopology::Triangles) continue;
      first = d.indexStart;
      count = d.indexCount;
      base = d.baseVertex;
    }
    const Material* material = materials.empty() ? nullptr
                               : materials[static_cast<std::size_t>(std::min<int>(s, static_cast<int>(materials.size()) - 1))].get();
    const Color tint = Tint(material);
    const UI::Texture* texture = material != nullptr ? material->mainTexture().get() : nullptr;
    const Vector2 scale = material != nullptr ? material->mainTextureScale() : Vector2(1, 1);
    const Vector2 offset = material != nullptr ? material->mainTextureOffset() : Vector2(0, 0);
    for (std::int32_t k = first; k + 3 <= first + count && k + 3 <= static_cast<std::int32_t>(index.size()); k += 3) {
      const std::int32_t i0 = index[static_cast<std::size_t>(k)] + base, i1 = index[static_cast<std::size_t>(k + 1)] + base,
                         i2 = index[static_cast<std::size_t>(k + 2)] + base;
      const auto n = static_cast<std::int32_t>(verts.size());
      if (i0 < 0 || i0 >= n || i1 < 0 || i1 >= n || i2 < 0 || i2 >= n) continue;
      const Vector3& w0 = world[static_cast<std::size_t>(i0)];
      const Vector3 normal = Vector3::Cross(world[static_cast<std::size_t>(i1)] - w0, world[static_cast<std::size_t>(i2)] - w0) * facing;
      const Vector3 toEye = camera.Orthographic ? -forward : eye - w0;
      if (Vector3::Dot(normal, toEye) <= 0) continue;  // faces away
      // The corners, then the part in front of the near plane (one or two triangles).
      Corner in[3], clipped[4];
      const std::int32_t ids[3] = {i0, i1, i2};
      for (int c = 0; c < 3; ++c) {
        const auto vi = static_cast<std::size_t>(ids[c]);
        in[c] = {world[vi], projected[vi].z, colors.empty() ? Color(1, 1, 1, 1) : colors[vi],
                 uvs.empty() ? Vector2(0, 0) : uvs[vi]};
      }
      const int count = ClipNear(in, camera.nearClipPlane, clipped);
      for (int c = 1; c + 1 < count; ++c) {
        Triangle t;
        t.texture = texture;
        t.depth = 0;
        const Corner* corners[3] = {&clipped[0], &clipped[c], &clipped[c + 1]};
        for (int m = 0; m < 3; ++m) {
          const Corner& q = *corners[m];
          const Vector3 p = camera.WorldToViewportPoint(q.world);
          t.depth = std::max(t.depth, q.depth);
          t.world[static_cast<std::size_t>(m)] = q.world;
          t.v[static_cast<std::size_t>(m)] = {Vector2(viewport.x + p.x * viewport.width, viewport.y + p.y * viewport.height),
                                              Color32(q.color * tint),
                                              texture != nullptr ? Vector2(q.uv.x * scale.x + offset.x, q.uv.y * scale.y + offset.y)
                                                                 : Vector2(0, 0)};
        }
        tris.push_back(t);
      }
    }
  }
}

// One triangle of the view, its corners in world space (nothing when any corner is
// behind the near plane: lines and particles are thin, cutting them is not worth it).
void AddWorldTriangle(const Camera& camera, const Rect& viewport, const Vector3 (&w)[3], const Color (&c)[3],
                      const Vector2 (&uv)[3], const UI::Texture* texture, std::vector<Triangle>& tris) {
  Triangle t;
  t.texture = texture;
  t.depth = 0;
  for (int m = 0; m < 3; ++m) {
    const Vector3 p = camera.WorldToViewportPoint(w[m]);
    if (p.z < camera.nearClipPlane) return;
    t.depth = std::max(t.depth, p.z);
    t.world[static_cast<std::size_t>(m)] = w[m];
    t.v[static_cast<std::size_t>(m)] = {Vector2(viewport.x + p.x * viewport.width, viewport.y + p.y * viewport.height),
                                        Color32(c[m]), uv[m]};
  }
  tris.push_back(t);
}

// A strip facing the camera along the line's points: each point's width and colour
// blended from the start to the end by its place in the list; u runs 0..1 along
// it, times the material's texture scale.
void CollectLine(const Camera& camera, const Rect& viewport, LineRenderer& line, std::vector<Triangle>& tris) {
  const int n = line.positionCount();
  if (n < 2) return;
  const Matrix4x4 toWorld = line.transform().localToWorldMatrix();
  const Material* material = line.sharedMaterial().get();
  const Color tint = Tint(material);
  const UI::Texture* texture = material != nullptr ? material->mainTexture().get() : nullptr;
  const Vector2 scale = material != nullptr ? material->mainTextureScale() : Vector2(1, 1);
  const Vector2 offset = material != nullptr ? material->mainTextureOffset() : Vector2(0, 0);
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  auto point = [&](int i) {
    const Vector3 p = line.GetPosition(i % n);
    return line.useWorldSpace ? p : toWorld.MultiplyPoint3x4(p);
  };
  const int segments = line.loop ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const Vector3 a = point(i), b = point(i + 1);
    const float ta = static_cast<float>(i) / static_cast<float>(segments), tb = static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 toEye = camera.Orthographic ? -forward : eye - (a + b) * 0.5f;
    const Vector3 side = Vector3::Cross(b - a, toEye).normalized();
    if (side == Vector3::zero) continue;
    const Vector3 sa = side * ((line.startWidth + (line.endWidth - line.startWidth) * ta) * 0.5f);
    const Vector3 sb = side * ((line.startWidth + (line.endWidth - line.startWidth) * tb) * 0.5f);
    const Color ca = (line.startColor + (line.endColor - line.startColor) * ta) * tint;
    const Color cb = (line.startColor + (line.endColor - line.startColor) * tb) * tint;
    // Untextured: no coordinates at all (a tiled u past 1 would only confuse the renderer).
    const float ua = texture ? ta * scale.x + offset.x : 0, ub = texture ? tb * scale.x + offset.x : 0;
    const float v0 = texture ? offset.y : 0, v1 = texture ? scale.y + offset.y : 0;
    const Vector3 q[4] = {a - sa, a + sa, b + sb, b - sb};
    AddWorldTriangle(camera, viewport, {q[0], q[1], q[2]}, {ca, ca, cb}, {Vector2(ua, v0), Vector2(ua, v1), Vector2(ub, v1)}, texture, tris);
    AddWorldTriangle(camera, viewport, {q[0], q[2], q[3]}, {ca, cb, cb}, {Vector2(ua, v0), Vector2(ub, v1), Vector2(ub, v0)}, texture, tris);
  }
}

// A system's particles as camera-facing quads in one geometry call, over the scene.
void PaintParticles(const Camera& camera, const Rect& viewport, const ParticleSystem& system, UI::DrawList& out) {
  if (system.particleCount() == 0) return;
  if ((camera.cullingMask & (1 << system.gameObject().Layer())) == 0) return;
  static std::vector<Vector3> corners;
  static std::vector<UI::UIVertex> verts;
  static std::vector<std::uint32_t> idx;
  system.BuildQuads(camera.transform().right(), camera.transform().up(), corners);
  verts.clear();
  idx.clear();
  const auto& particles = system.particles();
  for (std::size_t i = 0; i < particles.size(); ++i) {
    bool behind = false;
    UI::UIVertex q[4];
    static constexpr Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t c = 0; c < 4; ++c) {
      const Vector3 p = camera.WorldToViewportPoint(corners[i * 4 + c]);
      behind |= p.z < camera.nearClipPlane;
      q[c] = {Vector2(viewport.x + p.x * viewport.width, viewport.y + p.y * viewport.height), Color32(particles[i].color), uv[c]};
    }
    if (behind) continue;
    const auto base = static_cast<std::uint32_t>(verts.size());
    verts.insert(verts.end(), q, q + 4);
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
  }
  if (!verts.empty()) {
    out.Add(nullptr, &viewport, verts.data(), static_cast<std::uint32_t>(verts.size()), idx.data(),
            static_cast<std::uint32_t>(idx.size()));
  }
}

void PaintThroughEffects(Camera& camera);

void PaintWindowCamera(Camera& camera) {
  if (camera.targetTexture) return;
  if (Graphics::HasImageEffects(camera)) {
    PaintThroughEffects(camera);
    return;
  }
  Paint(camera, camera.pixelRect(), Window());
}

void ClearWindow() { Window().Clear(); }

// A camera with a render texture: its pixels (already cleared by the camera) under
// the scene, drawn by a software renderer and read back. The main camera's picture
// also holds the screen UI over the scene, as the window shows them (a picture of
// the screen, such as the blur block screen takes).
// The offscreen surface, its software renderer and the painter that keeps their
// textures, kept while the size holds: making them anew for every picture, with
// every texture uploaded again, cost most of the picture's time.
struct TargetCanvas {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> painter;
  Bytes pixels;

  bool Fits(int w, int h) const { return painter && surface->w == w && surface->h == h; }
  bool Make(int w, int h) {
    Release();
    // The surface draws straight into `pixels` (RGBA rows from the top, as textures
    // give and take them): no copies in and out.
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
      Log::Error(std::string("render texture surface: ") + SDL_GetError());
      return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
      Log::Error(std::string("render texture renderer: ") + SDL_GetError());
      Release();
      return false;
    }
    painter = std::make_unique<SdlRenderer>(renderer);
    return true;
  }
  void Release() {
    painter.reset();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }
};
TargetCanvas& Target() {
  static TargetCanvas canvas;
  return canvas;
}

// A camera with a render texture: its pixels (already cleared by the camera) under
// the scene, drawn by a software renderer and read back. The main camera's picture
// also holds the screen UI over the scene, as the window shows them (a picture of
// the screen, such as the blur block screen takes).
void PaintTarget(Camera& camera, RenderTarget& target) {
  auto* texture = dynamic_cast<UI::RenderTexture*>(&target);
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return;
  const int w = texture->width(), h = texture->height();
  TargetCanvas& canvas = Target();
  if (!canvas.Fits(w, h) && !canvas.Make(w, h)) return;
  // The texture's pixels go into the surface as they are (same byte order, rows from
  // the top); the buffer keeps its size, so the surface keeps its pixels.
  texture->GetRgbaTopDown(canvas.pixels);
  // The camera has just cleared the texture: an opaque background would be drawn over itself.
  const bool cleared =
      camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
  UI::DrawList list;
  PaintScene(camera, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), list,
             !cleared || Color32(camera.backgroundColor).a < 255);
  canvas.painter->Render(list, Color32(0, 0, 0, 0), false);
  if (&camera == Camera::main()) {
    UI::DrawList ui;
    UI::CanvasUpdate::Update();
    UI::CanvasUpdate::BuildDrawList(ui);
    canvas.painter->Render(ui, Color32(0, 0, 0, 0), false);
  }
  SDL_RenderFlush(canvas.renderer);
  texture->SetRgbaTopDown(w, h, canvas.pixels.data());
}

TargetCanvas& EffectsCanvas() {
  static TargetCanvas canvas;
  return canvas;
}

// The picture a camera with image effects shows, kept for the window to draw.
std::shared_ptr<UI::Texture2D>& EffectsPicture() {
  static std::shared_ptr<UI::Texture2D> picture;
  return picture;
}

// The camera's view drawn on the CPU, read back, run through its image effects and
// shown in its place as one textured quad.
void PaintThroughEffects(Camera& camera) {
  const Rect view = camera.pixelRect();
  const int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
  TargetCanvas& canvas = EffectsCanvas();
  if (w <= 0 || h <= 0 || (!canvas.Fits(w, h) && !canvas.Make(w, h))) {
    Paint(camera, view, Window());
    return;
  }
  static UI::DrawList list;
  list.Clear();
  Paint(camera, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), list);
  canvas.painter->Render(list, Color32(0, 0, 0, 255));
  SDL_RenderFlush(canvas.renderer);
  static Image source, result;
  source.width = w;
  source.height = h;
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  source.rgba.resize(row * static_cast<std::size_t>(h));
  const auto* pixels = static_cast<const std::uint8_t*>(canvas.surface->pixels);
  for (int y = 0; y < h; ++y) {
    std::memcpy(source.rgba.data() + static_cast<std::size_t>(y) * row,
                pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.surface->pitch), row);
  }
  Graphics::RunImageEffects(camera, source, result);
  auto& picture = EffectsPicture();
  if (!picture) picture = std::make_shared<UI::Texture2D>(w, h);
  picture->SetRgbaTopDown(w, h, result.rgba.data());
  AddQuad(Window(), view, Color32(255, 255, 255, 255), picture.get());
}

}  // namespace

void Paint(const Camera& camera, const Rect& viewport, UI::DrawList& out) { PaintScene(camera, viewport, out, true); }

namespace {

// The movies shown on one of the camera's planes, fitted into its view with their aspect kept.
void PaintMovies(const Camera& camera, const Rect& viewport, UI::DrawList& out, VideoRenderMode plane) {
  for (const VideoPlayer* player : VideoPlayer::enabledPlayers()) {
    if (player->renderMode != plane || !player->DrawsOn(camera)) continue;
    const UI::Texture& picture = *player->texture();
    const float scale = std::min(viewport.width / static_cast<float>(picture.width()),
                                 viewport.height / static_cast<float>(picture.height()));
    const float w = static_cast<float>(picture.width()) * scale, h = static_cast<float>(picture.height()) * scale;
    const Rect fitted(viewport.x + (viewport.width - w) / 2, viewport.y + (viewport.height - h) / 2, w, h);
    AddQuad(out, fitted, Color32(255, 255, 255, 255), &picture);
  }
}

// ---- World-space canvases ---------------------------------------------------------
// The window's painter has no depth buffer: triangles go back to front. A canvas is
// flat, so its plane orders everything else exactly: what lies beyond it (seen from
// the camera) is drawn before it, what lies on the camera's side after it, and a
// triangle through it is cut in two. Canvases order each other by their centres'
// sides, one plane after the other; a canvas keeps its own drawing order inside.

// A corner of a polygon being cut.
struct Cut {
  Vector3 p;  // canvas units or world, as the caller works
  Color color;
  Vector2 uv;
};
constexpr int kMaxCorners = 16;

// The part of the polygon where side(p) >= 0.
template <class Side>
int Keep(const Cut* in, int n, Side side, Cut* out) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const Cut& a = in[i];
    const Cut& b = in[(i + 1) % n];
    const float da = side(a.p), db = side(b.p);
    if (da >= 0 && count < kMaxCorners) out[count++] = a;
    if ((da >= 0) != (db >= 0) && count < kMaxCorners) {
      const float t = da / (da - db);
      out[count++] = {a.p + (b.p - a.p) * t, a.color + (b.color - a.color) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return count;
}

UI::UIVertex ToView(const Camera& camera, const Rect& viewport, const Cut& c) {
  const Vector3 v = camera.WorldToViewportPoint(c.p);
  return {Vector2(viewport.x + v.x * viewport.width, viewport.y + v.y * viewport.height), Color32(c.color), c.uv};
}

// The polygon (world corners) as a fan of triangles.
void Fan(const Camera& camera, const Rect& viewport, const Cut* poly, int n, const UI::Texture* texture,
         std::vector<Triangle>& out) {
  for (int c = 1; c + 1 < n; ++c) {
    Triangle t{0, texture, {}, {}};
    const Cut* corners[3] = {&poly[0], &poly[c], &poly[c + 1]};
    for (std::size_t m = 0; m < 3; ++m) {
      t.v[m] = ToView(camera, viewport, *corners[m]);
      t.world[m] = corners[m]->p;
    }
    out.push_back(t);
  }
}

struct CanvasView {
  Vector3 origin;  // a point of its plane
  Vector3 normal;  // unit, towards the camera
  Vector3 centre;  // of its rectangle
  std::vector<Triangle> tris;  // in the canvas's drawing order
};

// Signed distance from the canvas's plane, positive on the camera's side.
float SideOf(const CanvasView& view, const Vector3& p) { return Vector3::Dot(view.normal, p - view.origin); }

// The canvas's triangles as the camera sees them: cut by its clip rectangles in its
// own units, carried into the world, cut at the near plane and projected. False when
// the camera does not draw it (its layer is not in the culling mask, or it is
// edge-on to the camera).
bool ViewCanvas(const Camera& camera, const Rect& viewport, UI::Canvas& canvas, CanvasView& view) {
  if ((camera.cullingMask & (1 << canvas.gameObject().Layer())) == 0) return false;
  const Matrix4x4 toWorld = canvas.canvasToWorldMatrix();
  const Vector3 ax(toWorld(0, 0), toWorld(1, 0), toWorld(2, 0)), ay(toWorld(0, 1), toWorld(1, 1), toWorld(2, 1));
  view.origin = Vector3(toWorld(0, 3), toWorld(1, 3), toWorld(2, 3));
  view.normal = Vector3::Cross(ax, ay).normalized();
  if (view.normal == Vector3::zero) return false;
  const Vector3 toEye =
      camera.Orthographic ? -camera.transform().forward() : (camera.transform().position() - view.origin).normalized();
  const float facing = Vector3::Dot(view.normal, toEye);
  if (std::fabs(facing) < 1e-6f) return false;
  // Seen from behind it is drawn mirrored, as from the front.
  if (facing < 0) view.normal = -view.normal;
  const Rect r = canvas.rectTransform().rect();
  view.centre = toWorld.MultiplyPoint3x4(Vector3(r.center().x, r.center().y, 0));
  static UI::DrawList list;
  UI::CanvasUpdate::BuildWorldDrawList(canvas, list);
  view.tris.clear();
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  const float near = camera.nearClipPlane;
  for (const UI::DrawBatch& batch : list.batches()) {
    for (std::uint32_t k = batch.firstIndex; k + 3 <= batch.firstIndex + batch.indexCount && k + 3 <= indices.size();
         k += 3) {
      Cut a[kMaxCorners], b[kMaxCorners];
      for (std::size_t m = 0; m < 3; ++m) {
        const std::uint32_t i = indices[k + m];
        if (i >= vertices.size()) return false;
        const UI::UIVertex& v = vertices[i];
        a[m] = {Vector3(v.position.x, v.position.y, 0), Color(v.color), v.uv};
      }
      int n = 3;
      if (batch.clipped) {
        const Rect& c = batch.clipRect;
        n = Keep(a, n, [&](const Vector3& p) { return p.x - c.xMin(); }, b);
        n = Keep(b, n, [&](const Vector3& p) { return c.xMax() - p.x; }, a);
        n = Keep(a, n, [&](const Vector3& p) { return p.y - c.yMin(); }, b);
        n = Keep(b, n, [&](const Vector3& p) { return c.yMax() - p.y; }, a);
      }
      for (int m = 0; m < n; ++m) a[m].p = toWorld.MultiplyPoint3x4(a[m].p);
      n = Keep(a, n, [&](const Vector3& p) { return camera.WorldToViewportPoint(p).z - near; }, b);
      Fan(camera, viewport, b, n, batch.texture, view.tris);
    }
  }
  return true;
}

// Cuts the triangle by the canvas's plane into the parts beyond it and before it.
void Split(const Camera& camera, const Rect& viewport, const CanvasView& view, const Triangle& t,
           std::vector<Triangle>& pool, std::vector<std::size_t>& far, std::vector<std::size_t>& near) {
  Cut in[3], part[kMaxCorners];
  for (std::size_t m = 0; m < 3; ++m) in[m] = {t.world[m], Color(t.v[m].color), t.v[m].uv};
  const std::size_t before = pool.size();
  Fan(camera, viewport, part, Keep(in, 3, [&](const Vector3& p) { return -SideOf(view, p); }, part), t.texture, pool);
  for (std::size_t i = before; i < pool.size(); ++i) far.push_back(i);
  const std::size_t middle = pool.size();
  Fan(camera, viewport, part, Keep(in, 3, [&](const Vector3& p) { return SideOf(view, p); }, part), t.texture, pool);
  for (std::size_t i = middle; i < pool.size(); ++i) near.push_back(i);
}

void AddTriangle(const Triangle& t, const Rect& viewport, UI::DrawList& out) {
  const std::uint32_t idx[3] = {0, 1, 2};
  out.Add(t.texture, &viewport, t.v.data(), 3, idx, 3);
}

// The index lists of one level of Merge, kept from frame to frame so that a steady
// frame allocates nothing; a level's lists stay untouched while deeper levels run.
// The caller sizes the levels before the first call (one a canvas): a list passed
// down must not move.
struct MergeLevel {
  std::vector<std::size_t> farTris, nearTris, farCanvases, nearCanvases;
};
std::vector<MergeLevel>& MergeLevels() {
  static std::vector<MergeLevel> levels;
  return levels;
}

// Draws the triangles (indices into pool, back to front) and the canvases, each
// canvas's plane splitting what is left into the parts beyond and before it. Each
// level takes one canvas off, so the depth is at most the canvases' count.
void Merge(const Camera& camera, const Rect& viewport, std::vector<Triangle>& pool, const std::vector<std::size_t>& tris,
           const std::vector<CanvasView>& views, const std::vector<std::size_t>& canvases, std::size_t depth,
           UI::DrawList& out) {
  if (canvases.empty()) {
    for (std::size_t i : tris) AddTriangle(pool[i], viewport, out);
    return;
  }
  const CanvasView& view = views[canvases.front()];
  // A hair's thickness, so that what lies in the plane goes under the canvas.
  constexpr float kFlat = 1e-5f;
  assert(depth < MergeLevels().size() && "the merge levels are sized before the first call");
  MergeLevel& level = MergeLevels()[depth];
  level.farTris.clear();
  level.nearTris.clear();
  level.farCanvases.clear();
  level.nearCanvases.clear();
  for (std::size_t i : tris) {
    const Triangle t = pool[i];  // a copy: splitting grows the pool
    bool beyond = false, before = false;
    for (const Vector3& p : t.world) {
      const float d = SideOf(view, p);
      beyond |= d < -kFlat;
      before |= d > kFlat;
    }
    if (beyond && before) {
      Split(camera, viewport, view, t, pool, level.farTris, level.nearTris);
    } else {
      (before ? level.nearTris : level.farTris).push_back(i);
    }
  }
  for (std::size_t k = 1; k < canvases.size(); ++k)
    (SideOf(view, views[canvases[k]].centre) > 0 ? level.nearCanvases : level.farCanvases).push_back(canvases[k]);
  Merge(camera, viewport, pool, level.farTris, views, level.farCanvases, depth + 1, out);
  for (const Triangle& t : view.tris) AddTriangle(t, viewport, out);
  Merge(camera, viewport, pool, level.nearTris, views, level.nearCanvases, depth + 1, out);
}

void PaintScene(const Camera& camera, const Rect& viewport, UI::DrawList& out, bool background) {
  const bool clears =
      camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
  if (background && clears && camera.backgroundColor.a > 0)
    AddQuad(out, viewport, Color32(camera.backgroundColor), nullptr);
  PaintMovies(camera, viewport, out, VideoRenderMode::CameraFarPlane);
  static std::vector<Triangle> tris;
  tris.clear();
  for (Renderer* r : Renderer::enabledRenderers()) {
    if (!r->IsVisibleFrom(camera)) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      Collect(camera, viewport, *mr, tris);
    } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      CollectLine(camera, viewport, *line, tris);
    }
  }
  // By each triangle's farthest corner, farthest first (a floor under things is
  // drawn before them); ties keep the order found.
  std::stable_sort(tris.begin(), tris.end(), [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
  static std::vector<UI::Canvas*> canvases;
  UI::CanvasUpdate::WorldCanvases(canvases);
  if (canvases.empty()) {
    for (const Triangle& t : tris) AddTriangle(t, viewport, out);
  } else {
    // The canvases are laid out as the screen's are before they are drawn.
    UI::CanvasUpdate::Update();
    UI::CanvasUpdate::WorldCanvases(canvases);
    static std::vector<CanvasView> views;
    static std::vector<std::size_t> seen, order;
    seen.clear();
    order.resize(tris.size());
    views.resize(std::max(views.size(), canvases.size()));
    for (std::size_t i = 0; i < canvases.size(); ++i)
      if (ViewCanvas(camera, viewport, *canvases[i], views[i])) seen.push_back(i);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (MergeLevels().size() < seen.size()) MergeLevels().resize(seen.size());
    Merge(camera, viewport, tris, order, views, seen, 0, out);
  }
  for (const ParticleSystem* system : ParticleSystem::enabledSystems()) PaintParticles(camera, viewport, *system, out);
  PaintMovies(camera, viewport, out, VideoRenderMode::CameraNearPlane);
}

}  // namespace

const UI::DrawList& WindowList() { return Window(); }

void Install() {
  if (installed) return;
  installed = true;
  Camera::AddRenderHooks({&ClearWindow, &PaintWindowCamera, nullptr});
  Camera::SetTargetPainter(&PaintTarget);
  Graphics::SetPixelPainter(true);
}

void Uninstall() {
  // The hooks stay (they only fill the list); the painter needs SDL, which goes.
  if (!installed) return;
  Camera::SetTargetPainter(nullptr);
  Graphics::SetPixelPainter(false);
  Target().Release();
  EffectsCanvas().Release();
  EffectsPicture().reset();
  Window().Clear();
  installed = false;
}

}  // namespace Engine::ScenePainter
