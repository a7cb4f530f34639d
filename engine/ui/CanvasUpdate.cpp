#include "engine/ui/CanvasUpdate.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// ---- Refresh walk --------------------------------------------------------------

void Refresh(RectTransform& rt) {
  SceneObject& object = rt.gameObject();
  if (!object.ActiveInHierarchy()) return;
  rt.Refresh();
  if (rt.ChildrenChangedSinceLastCheck()) {
    LayoutRebuilder::NotifyChildrenChanged(rt);
    LayoutRebuilder::MarkLayoutForRebuild(rt);
  }
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (RectTransform* child = RectTransform::Of(*object.GetChild(i))) Refresh(*child);
  }
}

// ---- Shared traversal state -------------------------------------------------------

template <class T>
T* Live(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    auto* c = dynamic_cast<T*>(object.GetComponentAt(i));
    if (c != nullptr && c->enabled()) return c;
  }
  return nullptr;
}

// The enabled canvas groups on the object, in component order.
template <class F>
void ForEachGroup(const SceneObject& object, F&& fn) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    auto* group = dynamic_cast<CanvasGroup*>(object.GetComponentAt(i));
    if (group != nullptr && group->enabled()) fn(*group);
  }
}

Rect ScreenBounds(const RectTransform& rt) {
  Vector3 corners[4];
  rt.GetWorldCorners(corners);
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
const Rect* ChildClip(const RectTransform& rt, bool masks, const Rect* clip, float widen, Rect& storage) {
  if (!masks) return clip;
  storage = ScreenBounds(rt);
  storage.width += widen;
  storage.height += widen;
  if (clip != nullptr) storage = Intersect(storage, *clip);
  return &storage;
}

// ---- Drawing ---------------------------------------------------------------------

struct DrawContext {
  DrawList* list;
  std::vector<UIVertex> scratch;
};

void Emit(DrawContext& ctx, Graphic& g, const Mesh& mesh, const Matrix4x4& m, const Color& color, const Vector2& offset,
          const Rect* clip) {
  if (mesh.vertices.empty() || color.a <= 0) return;
  ctx.scratch.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UIVertex& v = mesh.vertices[i];
    const Vector3 p = m.MultiplyPoint3x4(Vector3(v.position.x + offset.x, v.position.y + offset.y, 0));
    ctx.scratch[i] = {{p.x, p.y}, Color32(Color(v.color) * color), v.uv};
  }
  ctx.list->Add(g.mainTexture(), clip, ctx.scratch.data(), static_cast<std::uint32_t>(ctx.scratch.size()),
                mesh.indices.data(), static_cast<std::uint32_t>(mesh.indices.size()));
}

void DrawGraphic(DrawContext& ctx, Graphic& g, const Matrix4x4& m, float groupAlpha, const Rect* clip) {
  const Mesh& mesh = g.mesh();
  if (mesh.vertices.empty()) return;
  const Color tint = g.tint();
  Color color = g.colorBaked() ? tint : g.color() * tint;
  color.a *= groupAlpha;
  if (color.a <= 0) return;
  const SceneObject& object = g.gameObject();
  // Effects draw below the graphic: shadows once, outlines at four corners.
  for (int i = 0; i < object.ComponentCount(); ++i) {
    auto* shadow = dynamic_cast<Shadow*>(object.GetComponentAt(i));
    if (shadow == nullptr || !shadow->enabled()) continue;
    Color ec = shadow->effectColor;
    ec.a *= (shadow->useGraphicAlpha ? color.a : groupAlpha);
    const Vector2 d = shadow->effectDistance;
    if (dynamic_cast<Outline*>(shadow) != nullptr) {
      for (const Vector2& o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        Emit(ctx, g, mesh, m, ec, o, clip);
    } else {
      Emit(ctx, g, mesh, m, ec, d, clip);
    }
  }
  Emit(ctx, g, mesh, m, color, Vector2::zero, clip);
}

// `parent` is the parent's local-to-world matrix: one product per element instead of
// a walk up the hierarchy for each.
void Draw(DrawContext& ctx, RectTransform& rt, const Matrix4x4& parent, float groupAlpha, const Rect* clip) {
  SceneObject& object = rt.gameObject();
  if (!object.ActiveInHierarchy()) return;
  const Matrix4x4 m = parent * Matrix4x4::TRS(rt.localPosition(), rt.localRotation(), rt.localScale());
  ForEachGroup(object, [&](const CanvasGroup& group) {
    groupAlpha = (group.ignoreParentGroups() ? 1.0f : groupAlpha) * group.alpha();
  });
  Mask* mask = Live<Mask>(object);
  if (Graphic* g = Live<Graphic>(object); g != nullptr && groupAlpha > 0 && (mask == nullptr || mask->showMaskGraphic()))
    DrawGraphic(ctx, *g, m, groupAlpha, clip);
  Rect childClip;
  const Rect* nextClip = ChildClip(rt, mask != nullptr || Live<RectMask2D>(object) != nullptr, clip, 0.0f, childClip);
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (RectTransform* child = RectTransform::Of(*object.GetChild(i))) Draw(ctx, *child, m, groupAlpha, nextClip);
  }
}

// ---- Raycasting -------------------------------------------------------------------

// Whether the world point falls in the rectangle drawn through matrix m.
bool Contains(const Matrix4x4& m, const Rect& r, const Vector2& point) {
  Vector2 local;
  if (!RectTransform::WorldToLocal(m, point, local)) return false;
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void Raycast(RectTransform& rt, const Matrix4x4& parent, const Vector2& point, bool blocks, const Rect* clip,
             int& order, std::vector<RaycastHit>& hits) {
  SceneObject& object = rt.gameObject();
  if (!object.ActiveInHierarchy()) return;
  const Matrix4x4 m = parent * Matrix4x4::TRS(rt.localPosition(), rt.localRotation(), rt.localScale());
  ForEachGroup(object, [&](const CanvasGroup& group) {
    blocks = (group.ignoreParentGroups() || blocks) && group.blocksRaycasts();
  });
  ++order;
  if (Graphic* g = Live<Graphic>(object);
      g != nullptr && blocks && g->raycastTarget() && (clip == nullptr || clip->Contains(point)) &&
      Contains(m, rt.rect(), point))
    hits.push_back({g, &object, order});
  // Contains() leaves out the maximum edges; widen by a hair so edge pixels still hit.
  Rect childClip;
  const Rect* nextClip =
      ChildClip(rt, Live<Mask>(object) != nullptr || Live<RectMask2D>(object) != nullptr, clip, 1e-3f, childClip);
  for (int i = 0; i < object.ChildCount(); ++i) {
    if (RectTransform* child = RectTransform::Of(*object.GetChild(i)))
      Raycast(*child, m, point, blocks, nextClip, order, hits);
  }
}

std::vector<Canvas*>& Roots() {
  static std::vector<Canvas*> roots;
  return roots;
}

}  // namespace

void CanvasUpdate::Update() {
  auto& roots = Roots();
  Canvas::RootCanvases(roots);
  for (Canvas* canvas : roots) {
    canvas->UpdateRootRect(Screen::width(), Screen::height());
    Refresh(canvas->rectTransform());
  }
  LayoutRebuilder::RebuildMarked();
}

void CanvasUpdate::BuildDrawList(DrawList& list) {
  list.Clear();
  static DrawContext ctx{nullptr, {}};
  ctx.list = &list;
  auto& roots = Roots();
  Canvas::RootCanvases(roots);
  for (Canvas* canvas : roots) {
    RectTransform& rt = canvas->rectTransform();
    const Transform* above = rt.parent();
    Draw(ctx, rt, above != nullptr ? above->localToWorldMatrix() : Matrix4x4::identity, 1.0f, nullptr);
  }
}

void CanvasUpdate::RaycastAll(const Vector2& screenPoint, std::vector<RaycastHit>& hits) {
  hits.clear();
  int order = 0;
  // Its own list: a pointer move raycasts every frame it moves, and allocates nothing.
  static std::vector<Canvas*> roots;
  Canvas::RootCanvases(roots);
  for (Canvas* canvas : roots) {
    RectTransform& rt = canvas->rectTransform();
    const Transform* above = rt.parent();
    Raycast(rt, above != nullptr ? above->localToWorldMatrix() : Matrix4x4::identity, screenPoint, true, nullptr,
            order, hits);
  }
  std::reverse(hits.begin(), hits.end());
}

void CanvasUpdate::ResetAll() {
  LayoutRebuilder::Reset();
  Graphic::ResetRebuildCount();
  Screen::SetSize(540, 960);
  EventSystem::Reset();
}

}  // namespace Engine::UI
