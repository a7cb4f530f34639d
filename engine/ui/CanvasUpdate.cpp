#include "engine/ui/CanvasUpdate.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/FrameState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {

// ---- Refresh walk --------------------------------------------------------------

// Walked only after a structure or activity change: poses and rectangles tell the
// UI through their setters, so the rest of the time there is nothing to find.
void Refresh(RectTransform& rt) {
  SceneObject& object = rt.gameObject();
  if (!object.ActiveInHierarchy()) return;
  rt.Refresh();
  if (rt.ChildrenChangedSinceLastCheck()) {
    LayoutRebuilder::NotifyChildrenChanged(rt);
    LayoutRebuilder::MarkLayoutForRebuild(rt);
  }
  for (size_t i = 0; i < rt.slots().children.size(); ++i) Refresh(*rt.slots().children[i]);
}

// ---- Shared traversal state -------------------------------------------------------

// The first enabled component of a role, from the element's slots.
template <class T>
T* Live(const std::vector<T*>& candidates) {
  for (T* c : candidates)
    if (c->enabled()) return c;
  return nullptr;
}

// The enabled canvas groups on the element, in component order.
template <class F>
void ForEachGroup(const ElementSlots& slots, F&& fn) {
  for (CanvasGroup* group : slots.groups)
    if (group->enabled()) fn(*group);
}

Rect ScreenBounds(const RectTransform& rt, const Matrix4x4& m) {
  Vector3 corners[4];
  rt.GetLocalCorners(corners);
  for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::max(x0, std::min(a.xMax(), b.xMax())), y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The clip of a masking element's children: its screen bounds, grown by `widen`, cut
// by the clip above; without a mask the clip above stays.
const Rect* ChildClip(const RectTransform& rt, const Matrix4x4& m, bool masks, const Rect* clip, float widen,
                     Rect& storage) {
  if (!masks) return clip;
  storage = ScreenBounds(rt, m);
  storage.width += widen;
  storage.height += widen;
  if (clip != nullptr) storage = Intersect(storage, *clip);
  return &storage;
}

// ---- Drawing ---------------------------------------------------------------------

// What the last draw list was built from, to tell whether the next frame may keep it.
struct EffectSnapshot {
  const Shadow* shadow;
  Color color;
  Vector2 distance;
  bool useGraphicAlpha;
  bool operator==(const EffectSnapshot&) const = default;
};

// A shaped mask's texture as its coverage was made from: its pixels may change in
// place, which tells nobody but its version.
struct MaskSnapshot {
  Ref<Graphic> graphic;
  std::uint64_t textureId;
  std::uint64_t textureVersion;
  FilterMode filter;
};

struct Retained {
  const DrawList* list = nullptr;  // nullptr: nothing kept
  std::uint64_t listRevision = 0;
  std::uint64_t draw = 0;
  std::uint64_t structure = 0;
  std::uint64_t activity = 0;
  std::vector<Canvas*> roots;
  // Effects carry their settings in public fields, which tell nobody when written.
  std::vector<EffectSnapshot> effects;
  std::vector<MaskSnapshot> masks;
};

struct DrawContext {
  DrawList* list;
  std::vector<UIVertex> scratch;
  std::vector<EffectSnapshot>* effects;
  // Whether graphics note where their vertices sit in the list (the screen list only:
  // a world canvas's list is another, which the screen list's patching must not
  // mistake for its own).
  bool keep = true;
  std::vector<MaskSnapshot>* masks;
  // A masked graphic's triangles cut to the mask's shape.
  std::vector<UIVertex> cutVertices;
  std::vector<std::uint32_t> cutIndices;
};

// The blur a graphic's material asks for: both "_Radius" and "_Darken" set.
DrawEffect EffectOf(const Graphic& g) {
  const Material& m = g.material();
  if (m.floats.empty() || !m.HasProperty("_Radius") || !m.HasProperty("_Darken")) return {};
  return {m.GetFloat("_Radius"), m.GetFloat("_Darken")};
}

// The mesh in screen space, offset in its own space and tinted.
void ToScreen(const Mesh& mesh, const Matrix4x4& m, const Color& color, const Vector2& offset,
              std::vector<UIVertex>& out) {
  out.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    const Vector3 p = m.MultiplyPoint3x4(Vector3(v.position.x + offset.x, v.position.y + offset.y, 0));
    out[i] = {{p.x, p.y}, Color32(Color(v.color) * color), v.uv};
  }
}

// Under a shaped mask (`cover`), the triangles are cut to its shape.
void Emit(DrawContext& ctx, Graphic& g, const Mesh& mesh, const Matrix4x4& m, const Color& color, const Vector2& offset,
          const Rect* clip, const detail::MaskCoverage* cover) {
  if (mesh.vertices.empty() || color.a <= 0) return;
  ToScreen(mesh, m, color, offset, ctx.scratch);
  if (cover == nullptr) {
    ctx.list->Add(g.mainTexture(), clip, ctx.scratch.data(), static_cast<std::uint32_t>(ctx.scratch.size()),
                  mesh.indices.data(), static_cast<std::uint32_t>(mesh.indices.size()), EffectOf(g));
    return;
  }
  ctx.cutVertices.clear();
  ctx.cutIndices.clear();
  cover->Cut(ctx.scratch, mesh.indices.data(), static_cast<std::uint32_t>(mesh.indices.size()), ctx.cutVertices,
             ctx.cutIndices);
  ctx.list->Add(g.mainTexture(), clip, ctx.cutVertices.data(), static_cast<std::uint32_t>(ctx.cutVertices.size()),
                ctx.cutIndices.data(), static_cast<std::uint32_t>(ctx.cutIndices.size()), EffectOf(g));
}

// The graphic's own vertices: those it emitted last while its mesh, matrix and colour
// are the same (a frame redrawn for a change elsewhere copies them).
void EmitKept(DrawContext& ctx, Graphic& g, const Mesh& mesh, const Matrix4x4& m, std::uint64_t world,
              const Color& color, float groupAlpha, const Rect* clip) {
  Graphic::DrawnVertices& drawn = g.drawnVertices();
  const bool same = drawn.meshRevision == g.meshRevision() && drawn.world == world && drawn.color.r == color.r &&
                    drawn.color.g == color.g && drawn.color.b == color.b && drawn.color.a == color.a;
  if (!same) {
    ToScreen(mesh, m, color, Vector2::zero, drawn.vertices);
    drawn.meshRevision = g.meshRevision();
    drawn.world = world;
    drawn.color = color;
  }
  const Texture* texture = g.mainTexture();
  const DrawEffect effect = EffectOf(g);
  drawn.build = detail::Counters().build;
  drawn.firstVertex = static_cast<std::uint32_t>(ctx.list->vertices().size());
  drawn.firstIndex = static_cast<std::uint32_t>(ctx.list->indices().size());
  drawn.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
  drawn.textureId = texture != nullptr ? texture->id() : 0;
  drawn.effect = effect;
  drawn.groupAlpha = groupAlpha;
  ctx.list->Add(texture, clip, drawn.vertices.data(), static_cast<std::uint32_t>(drawn.vertices.size()),
                mesh.indices.data(), static_cast<std::uint32_t>(mesh.indices.size()), effect);
}

void DrawGraphic(DrawContext& ctx, const ElementSlots& slots, Graphic& g, const Matrix4x4& m, std::uint64_t world,
                 float groupAlpha, const Rect* clip, const detail::MaskCoverage* cover) {
  const Mesh& mesh = g.mesh();
  if (mesh.vertices.empty()) return;
  const Color tint = g.tint();
  Color color = g.colorBaked() ? tint : g.color() * tint;
  color.a *= groupAlpha;
  if (color.a <= 0) return;
  bool effects = false;
  // Effects draw below the graphic: shadows once, outlines at four corners.
  for (const ElementSlots::ShadowSlot& slot : slots.shadows) {
    const Shadow* shadow = slot.shadow;
    if (!shadow->enabled()) continue;
    effects = true;
    ctx.effects->push_back({shadow, shadow->effectColor, shadow->effectDistance, shadow->useGraphicAlpha});
    Color ec = shadow->effectColor;
    ec.a *= (shadow->useGraphicAlpha ? color.a : groupAlpha);
    const Vector2 d = shadow->effectDistance;
    if (slot.outline) {
      for (const Vector2& o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        Emit(ctx, g, mesh, m, ec, o, clip, cover);
    } else {
      Emit(ctx, g, mesh, m, ec, d, clip, cover);
    }
  }
  // Cut vertices are not the graphic's own: a change to it builds the list again.
  if (effects || !ctx.keep || cover != nullptr) {
    Emit(ctx, g, mesh, m, color, Vector2::zero, clip, cover);
  } else {
    EmitKept(ctx, g, mesh, m, world, color, groupAlpha, clip);
  }
}

std::vector<UIVertex>& ShapeScratch() {
  static std::vector<UIVertex> scratch;
  return scratch;
}

// The coverage under which a masking element's children are drawn and hit: the
// shape of its mask's graphic times the coverage above, made again only when what
// it is made from changed; the coverage above when the shape is the whole
// rectangle (the rectangle's clip then does it all), or there is no shape.
// `region` is the children's clip.
const detail::MaskCoverage* ChildCoverage(Mask* mask, Graphic* g, const Matrix4x4& m, std::uint64_t world,
                                          const Rect* region, const detail::MaskCoverage* above) {
  if (mask == nullptr || g == nullptr || region == nullptr) return above;
  const Mesh& mesh = g->mesh();
  const Texture* texture = g->mainTexture();
  detail::MaskCoverage::Source source;
  source.meshRevision = g->meshRevision();
  source.world = world;
  source.textureId = texture != nullptr ? texture->id() : 0;
  source.textureVersion = texture != nullptr ? texture->version() : 0;
  source.filter = texture != nullptr ? static_cast<int>(texture->filterMode) : 0;
  source.region = *region;
  source.above = above != nullptr ? above->revision() : 0;
  detail::MaskCoverage& coverage = mask->coverage();
  if (!coverage.Holds(source)) {
    std::vector<UIVertex>& screen = ShapeScratch();
    ToScreen(mesh, m, Color(1, 1, 1, 1), Vector2::zero, screen);
    coverage.Make(source, screen, mesh.indices, texture, above);
  }
  return coverage.ownFull() ? above : &coverage;
}

// `parent` is the parent's local-to-world matrix and `number` its number (see
// RectTransform::WorldMatrix): one product per moved element instead of a walk up
// the hierarchy for each. `cover` is the shaped masks' coverage (nullptr: none).
void Draw(DrawContext& ctx, RectTransform& rt, const Matrix4x4& parent, std::uint64_t number, float groupAlpha,
          const Rect* clip, const detail::MaskCoverage* cover) {
  SceneObject& object = rt.gameObject();
  if (!object.ActiveInHierarchy()) return;
  const Matrix4x4& m = rt.WorldMatrix(parent, number);
  number = rt.worldNumber();
  const ElementSlots& slots = rt.slots();
  ForEachGroup(slots, [&](const CanvasGroup& group) {
    groupAlpha = (group.ignoreParentGroups() ? 1.0f : groupAlpha) * group.alpha();
  });
  Mask* mask = Live(slots.masks);
  if (Graphic* g = Live(slots.graphics); g != nullptr && groupAlpha > 0 && (mask == nullptr || mask->showMaskGraphic()))
    DrawGraphic(ctx, slots, *g, m, number, groupAlpha, clip, cover);
  Rect childClip;
  const Rect* nextClip =
      ChildClip(rt, m, mask != nullptr || Live(rt.slots().rectMasks) != nullptr, clip, 0.0f, childClip);
  const detail::MaskCoverage* childCover = cover;
  if (Graphic* g = Live(slots.graphics); mask != nullptr && g != nullptr) {
    childCover = ChildCoverage(mask, g, m, number, nextClip, cover);
    const Texture* texture = g->mainTexture();
    ctx.masks->push_back({Ref<Graphic>(g), texture != nullptr ? texture->id() : 0,
                          texture != nullptr ? texture->version() : 0,
                          texture != nullptr ? texture->filterMode : FilterMode::Point});
  }
  for (size_t i = 0; i < rt.slots().children.size(); ++i)
    Draw(ctx, *rt.slots().children[i], m, number, groupAlpha, nextClip, childCover);
}

// ---- Raycasting -------------------------------------------------------------------

// Whether the world point falls in the rectangle drawn through matrix m.
bool Contains(const Matrix4x4& m, const Rect& r, const Vector2& point) {
  Vector2 local;
  if (!RectTransform::WorldToLocal(m, point, local)) return false;
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// `drawClip` and `cover` are the clip and the shaped masks' coverage the element is
// drawn with; `clip` is the clip of hits.
void Raycast(RectTransform& rt, const Matrix4x4& parent, std::uint64_t number, const Vector2& point, bool blocks,
             const Rect* clip, const Rect* drawClip, const detail::MaskCoverage* cover, int& order,
             std::vector<RaycastHit>& hits) {
  SceneObject& object = rt.gameObject();
  if (!object.ActiveInHierarchy()) return;
  const Matrix4x4& m = rt.WorldMatrix(parent, number);
  number = rt.worldNumber();
  const ElementSlots& slots = rt.slots();
  ForEachGroup(slots, [&](const CanvasGroup& group) {
    blocks = (group.ignoreParentGroups() || blocks) && group.blocksRaycasts();
  });
  ++order;
  if (Graphic* g = Live(slots.graphics);
      g != nullptr && blocks && g->raycastTarget() && (clip == nullptr || clip->Contains(point)) &&
      (cover == nullptr || cover->At(point) >= detail::MaskCoverage::kHitCoverage) && Contains(m, rt.rect(), point))
    hits.push_back({g, &object, order});
  Mask* mask = Live(slots.masks);
  const bool masks = mask != nullptr || Live(slots.rectMasks) != nullptr;
  // Contains() leaves out the maximum edges; widen by a hair so edge pixels still hit.
  Rect childClip, childDrawClip;
  const Rect* nextClip = ChildClip(rt, m, masks, clip, 1e-3f, childClip);
  const Rect* nextDrawClip = ChildClip(rt, m, masks, drawClip, 0.0f, childDrawClip);
  const detail::MaskCoverage* childCover = ChildCoverage(mask, Live(slots.graphics), m, number, nextDrawClip, cover);
  for (size_t i = 0; i < rt.slots().children.size(); ++i)
    Raycast(*rt.slots().children[i], m, number, point, blocks, nextClip, nextDrawClip, childCover, order, hits);
}

std::vector<Canvas*>& Roots() {
  static std::vector<Canvas*> roots;
  return roots;
}

bool InWorld(const Canvas* c) { return c->renderMode() == Canvas::RenderMode::WorldSpace; }

// The root canvases drawn over the scene, in drawing order.
void ScreenRoots(std::vector<Canvas*>& roots) {
  Canvas::RootCanvases(roots);
  std::erase_if(roots, InWorld);
}

// ---- World-space canvases ----------------------------------------------------------

// A world-space canvas is walked in its own units: the walk starts from the inverse
// of the root's local pose, so that the root's matrix is the identity and masks clip
// in the canvas's plane. The start is numbered anew when the pose changes, which
// stales the matrices kept below it.
struct PlaneStart {
  Ref<Canvas> canvas;
  Matrix4x4 start;
  std::uint64_t number = 0;
};
std::vector<PlaneStart>& PlaneStarts() {
  static std::vector<PlaneStart> starts;
  return starts;
}

// False for a root squashed flat (a zero scale): it has no plane to draw in.
bool StartOf(Canvas& canvas, Matrix4x4& start, std::uint64_t& number) {
  const RectTransform& rt = canvas.rectTransform();
  const Matrix4x4 inverse = Matrix4x4::TRS(rt.localPosition(), rt.localRotation(), rt.localScale()).inverse();
  if (inverse == Matrix4x4::zero) return false;
  auto& starts = PlaneStarts();
  std::erase_if(starts, [](const PlaneStart& s) { return !s.canvas; });
  auto it = std::find_if(starts.begin(), starts.end(), [&](const PlaneStart& s) { return s.canvas.Get() == &canvas; });
  if (it == starts.end()) it = starts.insert(starts.end(), PlaneStart{Ref<Canvas>(&canvas), {}, 0});
  if (it->number == 0 || !(it->start == inverse)) {
    it->start = inverse;
    it->number = ++detail::Counters().world;
  }
  start = it->start;
  number = it->number;
  return true;
}

struct WorldHits {
  float distance;
  std::vector<RaycastHit> hits;
};

// The hits of each world-space canvas that its event camera's ray through the point
// meets, in the canvas's drawing order, farthest canvas first.
void RaycastWorld(const Vector2& screenPoint, int& order, std::vector<RaycastHit>& hits) {
  static std::vector<Canvas*> roots;
  Canvas::RootCanvases(roots);
  std::erase_if(roots, [](const Canvas* c) { return !InWorld(c); });
  if (roots.empty()) return;
  static std::vector<WorldHits> found;
  std::size_t used = 0;
  static std::vector<RaycastHit> scratch;
  for (Canvas* canvas : roots) {
    const Camera* camera = canvas->eventCamera();
    if (camera == nullptr || (camera->cullingMask & (1 << canvas->gameObject().Layer())) == 0) continue;
    if (!camera->pixelRect().Contains(screenPoint)) continue;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    Vector2 local;
    float distance = 0;
    if (!canvas->RayToCanvas(ray, local, distance)) continue;
    // Past the far plane the camera does not draw it.
    if (camera->WorldToViewportPoint(ray.GetPoint(distance)).z > camera->farClipPlane) continue;
    Matrix4x4 start;
    std::uint64_t number = 0;
    if (!StartOf(*canvas, start, number)) continue;
    scratch.clear();
    int canvasOrder = 0;
    Raycast(canvas->rectTransform(), start, number, local, true, nullptr, nullptr, nullptr, canvasOrder, scratch);
    if (scratch.empty()) continue;
    if (used == found.size()) found.emplace_back();
    WorldHits& entry = found[used++];
    entry.distance = distance;
    entry.hits.assign(scratch.begin(), scratch.end());
    for (RaycastHit& h : entry.hits) h.distance = distance;
  }
  // Farthest first: the list is turned round at the end, the nearest on top.
  std::stable_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(used),
                   [](const WorldHits& a, const WorldHits& b) { return a.distance > b.distance; });
  for (std::size_t i = 0; i < used; ++i) {
    for (RaycastHit h : found[i].hits) {
      h.order = ++order;
      hits.push_back(h);
    }
  }
}

Retained& Kept() {
  static Retained kept;
  return kept;
}

struct RefreshState {
  std::uint64_t structure = 0;
  std::uint64_t activity = 0;
};
RefreshState& Refreshed() {
  static RefreshState state;
  return state;
}

Matrix4x4 AboveMatrix(const RectTransform& rt) {
  const Transform* above = rt.parent();
  return above != nullptr ? above->localToWorldMatrix() : Matrix4x4::identity;
}

// A root canvas under plain transforms moves with them, which tell the UI nothing:
// their matrices are compared each walk, and a changed one gets a new number (which
// stales the matrices kept below it) and marks the draw list dirty.
struct Above {
  std::vector<Matrix4x4> matrices;
  std::vector<std::uint64_t> numbers;
};
const Above& NoteAboveMatrices(const std::vector<Canvas*>& roots) {
  static Above seen;
  if (seen.matrices.size() != roots.size()) {
    seen.matrices.assign(roots.size(), Matrix4x4::zero);
    seen.numbers.assign(roots.size(), 0);
  }
  for (size_t i = 0; i < roots.size(); ++i) {
    const Matrix4x4 m = AboveMatrix(roots[i]->rectTransform());
    if (seen.numbers[i] != 0 && m == seen.matrices[i]) continue;
    seen.matrices[i] = m;
    seen.numbers[i] = ++detail::Counters().world;
    detail::PoseChanged();
  }
  return seen;
}

// Whether the kept list's triangles at the graphic's place are those of `mesh`.
bool SameTriangles(const DrawList& list, const Graphic::DrawnVertices& drawn, const Mesh& mesh) {
  const std::vector<std::uint32_t>& indices = list.indices();
  if (mesh.vertices.size() != drawn.vertices.size() || mesh.indices.size() != drawn.indexCount ||
      drawn.firstIndex > indices.size() || drawn.indexCount > indices.size() - drawn.firstIndex)
    return false;
  for (size_t i = 0; i < mesh.indices.size(); ++i)
    if (indices[drawn.firstIndex + i] != drawn.firstVertex + mesh.indices[i]) return false;
  return true;
}

// The graphics whose colour or mesh alone changed get their vertices written over in
// the kept list: the values a full build computes, from the same mesh, world matrix
// and colour. False when one cannot (transparent now, other triangles, another
// texture, the list no longer holds it): the list is built whole.
bool PatchRedrawn(DrawList& list) {
  std::vector<Ref<Graphic>>& redrawn = Graphic::Redrawn();
  const std::uint64_t draw = detail::Counters().draw;
  // By index: a mesh made here may mark another graphic (a shared glyph page).
  for (size_t i = 0; i < redrawn.size(); ++i) {
    Graphic* g = redrawn[i].Get();
    if (g == nullptr) continue;  // destroyed: the structure moved and nothing is kept
    Graphic::DrawnVertices& drawn = g->drawnVertices();
    if (drawn.build != detail::Counters().build) return false;
    const Matrix4x4* m = g->rectTransform().KeptWorldMatrix(drawn.world);
    if (m == nullptr) return false;
    const Mesh& mesh = g->mesh();
    // A mask's shape follows its graphic's mesh: its children are cut anew.
    if (g->meshRevision() != drawn.meshRevision && Live(g->rectTransform().slots().masks) != nullptr) return false;
    const Color tint = g->tint();
    Color color = g->colorBaked() ? tint : g->color() * tint;
    color.a *= drawn.groupAlpha;
    const Texture* texture = g->mainTexture();
    if (color.a <= 0 || (texture != nullptr ? texture->id() : 0) != drawn.textureId ||
        !(EffectOf(*g) == drawn.effect) || !SameTriangles(list, drawn, mesh))
      return false;
    ToScreen(mesh, *m, color, Vector2::zero, drawn.vertices);
    drawn.meshRevision = g->meshRevision();
    drawn.color = color;
    if (!list.Overwrite(drawn.firstVertex, drawn.vertices.data(), static_cast<std::uint32_t>(drawn.vertices.size())))
      return false;
  }
  redrawn.clear();
  // A mesh made here that changed what others draw: the list is built whole.
  return detail::Counters().draw == draw;
}

// Whether `list` still holds what this frame would draw.
bool CanKeep(const DrawList& list, const std::vector<Canvas*>& roots) {
  Retained& kept = Kept();
  // Called every frame: a running fade makes every one of its frames differ.
  const bool fading = Graphic::AdvanceFades();
  if (fading || kept.list != &list || kept.listRevision != list.revision() || kept.draw != detail::Counters().draw ||
      kept.structure != SceneObject::StructureVersion() || kept.activity != SceneObject::ActivityVersion() ||
      kept.roots != roots)
    return false;
  for (const EffectSnapshot& e : kept.effects) {
    if (!(EffectSnapshot{e.shadow, e.shadow->effectColor, e.shadow->effectDistance, e.shadow->useGraphicAlpha} == e))
      return false;
  }
  for (const MaskSnapshot& s : kept.masks) {
    const Graphic* g = s.graphic.Get();
    if (g == nullptr) return false;
    const Texture* texture = g->mainTexture();
    if ((texture != nullptr ? texture->id() : 0) != s.textureId) return false;
    if (texture != nullptr && (texture->version() != s.textureVersion || texture->filterMode != s.filter)) return false;
  }
  return true;
}

}  // namespace

void CanvasUpdate::Update() {
  auto& roots = Roots();
  Canvas::RootCanvases(roots);
  for (Canvas* canvas : roots) canvas->UpdateRootRect(Screen::width(), Screen::height());
  RefreshState& refreshed = Refreshed();
  const std::uint64_t structure = SceneObject::StructureVersion(), activity = SceneObject::ActivityVersion();
  if (structure != refreshed.structure || activity != refreshed.activity) {
    // Read before the walk: a change that the walk's listeners make is walked again
    // next frame.
    refreshed = {structure, activity};
    for (Canvas* canvas : roots) Refresh(canvas->rectTransform());
  }
  LayoutRebuilder::RebuildMarked();
}

void CanvasUpdate::BuildDrawList(DrawList& list) {
  auto& roots = Roots();
  ScreenRoots(roots);
  const Above& above = NoteAboveMatrices(roots);
  Retained& kept = Kept();
  if (CanKeep(list, roots)) {
    if (Graphic::Redrawn().empty()) return;
    if (PatchRedrawn(list)) {
      kept.listRevision = list.revision();
      return;
    }
  }
  Graphic::Redrawn().clear();
  ++detail::Counters().build;
  kept.list = nullptr;
  kept.effects.clear();
  kept.masks.clear();
  list.Clear();
  static DrawContext ctx{nullptr, {}, nullptr, true, nullptr, {}, {}};
  ctx.list = &list;
  ctx.effects = &kept.effects;
  ctx.masks = &kept.masks;
  for (size_t i = 0; i < roots.size(); ++i)
    Draw(ctx, roots[i]->rectTransform(), above.matrices[i], above.numbers[i], 1.0f, nullptr, nullptr);
  // Read after the walk: rebuilding meshes marks them clean, not dirty.
  kept.list = &list;
  kept.listRevision = list.revision();
  kept.draw = detail::Counters().draw;
  kept.structure = SceneObject::StructureVersion();
  kept.activity = SceneObject::ActivityVersion();
  kept.roots = roots;
}

void CanvasUpdate::MarkDrawListDirty() { detail::DrawChanged(); }

void CanvasUpdate::WorldCanvases(std::vector<Canvas*>& out) {
  Canvas::RootCanvases(out);
  std::erase_if(out, [](const Canvas* c) { return !InWorld(c); });
}

void CanvasUpdate::BuildWorldDrawList(Canvas& canvas, DrawList& list) {
  list.Clear();
  if (!InWorld(&canvas) || !canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) return;
  Matrix4x4 start;
  std::uint64_t number = 0;
  if (!StartOf(canvas, start, number)) return;
  static std::vector<EffectSnapshot> effects;
  static std::vector<MaskSnapshot> masks;
  static DrawContext ctx{nullptr, {}, nullptr, false, nullptr, {}, {}};
  effects.clear();
  masks.clear();
  ctx.list = &list;
  ctx.effects = &effects;
  ctx.masks = &masks;
  Draw(ctx, canvas.rectTransform(), start, number, 1.0f, nullptr, nullptr);
}

void CanvasUpdate::RaycastAll(const Vector2& screenPoint, std::vector<RaycastHit>& hits) {
  hits.clear();
  int order = 0;
  // Its own list: a pointer move raycasts every frame it moves, and allocates nothing.
  RaycastWorld(screenPoint, order, hits);
  static std::vector<Canvas*> roots;
  ScreenRoots(roots);
  const Above& above = NoteAboveMatrices(roots);
  for (size_t i = 0; i < roots.size(); ++i)
    Raycast(roots[i]->rectTransform(), above.matrices[i], above.numbers[i], screenPoint, true, nullptr, nullptr, nullptr,
            order, hits);
  std::reverse(hits.begin(), hits.end());
}

void CanvasUpdate::ResetAll() {
  Kept() = Retained{};
  PlaneStarts().clear();
  Graphic::Redrawn().clear();
  Refreshed() = RefreshState{};
  LayoutRebuilder::Reset();
  Graphic::ResetRebuildCount();
  Screen::SetSize(540, 960);
  EventSystem::Reset();
}

}  // namespace Engine::UI
