/*
 * Cuts strips off a shrinking rectangle in screen units and turns each into anchors relative to
 * the whole panel. Update decides whether a layout is needed and UpdateLayout does it, remembering
 * the measured rectangle in _LastArea for the next comparison. Items reach their panel through
 * Panel() and mark it dirty, so several changes before the panel's Update cost one layout.
 */
#include "ui/layout/DockPanel.h"

#include <algorithm>

#include "base/helpers/MathHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework::UI {

namespace {

// Edges of a rectangle, y up.
struct Edges {
  float left, bottom, right, top;
};

// Writes c as fractions of area, so area needs a width and height above zero. In an area from x
// 100 to 500, a strip from 100 to 200 gets anchors 0 and 0.25.
void Place(Engine::UI::RectTransform& rt, const Edges& c, const Edges& area) {
  const float w = area.right - area.left;
  const float h = area.top - area.bottom;
  rt.SetOffsetMax({0, 0});
  rt.SetOffsetMin({0, 0});
  rt.SetAnchorMin({(c.left - area.left) / w, (c.bottom - area.bottom) / h});
  rt.SetAnchorMax({(c.right - area.left) / w, (c.top - area.bottom) / h});
}

}  // namespace

void DockPanel::Awake() {
  _RT = Engine::Ref<Engine::UI::RectTransform>(Engine::UI::RectTransform::Of(gameObject()));
  _Canvas = Engine::Ref<Engine::UI::Canvas>(gameObject().GetComponentInParent<Engine::UI::Canvas>(true));
}

void DockPanel::SetIgnoreInactiveChild(bool value) {
  if (value == _IgnoreInactiveChild) return;
  SetDirty();
  _IgnoreInactiveChild = value;
}

void DockPanel::Update() {
  Engine::UI::RectTransform* rt = _RT.Get();
  Engine::UI::Canvas* canvas = _Canvas.Get();
  if (rt == nullptr || canvas == nullptr) return;
  const bool moved = rt->hasChanged;
  const Engine::Rect area = MathHelper::GetScreenRect(*rt, *canvas);
  const bool resized = area.x != _LastArea.x || area.y != _LastArea.y || area.width != _LastArea.width ||
                       area.height != _LastArea.height;
  if (!_IsDirty && !moved && !resized) return;
  // Both flags are cleared before the layout, so a SetDirty made during it would hold for the next
  // step.
  rt->hasChanged = false;
  _IsDirty = false;
  UpdateLayout();
}

void DockPanel::UpdateLayout() {
  Engine::UI::RectTransform* rt = _RT.Get();
  Engine::UI::Canvas* canvas = _Canvas.Get();
  if (rt == nullptr || canvas == nullptr) return;
  const Engine::Rect screen = MathHelper::GetScreenRect(*rt, *canvas);
  // Recorded before the size check below, so an empty panel does not count as resized again on the
  // next step.
  _LastArea = screen;
  const Edges area{screen.xMin(), screen.yMin(), screen.xMax(), screen.yMax()};
  // No room to take fractions of: anchors would become NaN.
  if (!(area.right - area.left > 0) || !(area.top - area.bottom > 0)) return;
  const auto W = static_cast<float>(Engine::UI::Screen::width());
  const auto H = static_cast<float>(Engine::UI::Screen::height());
  Edges r = area;
  Engine::SceneObject& panel = gameObject();
  for (int i = 0; i < panel.ChildCount(); ++i) {
    Engine::SceneObject* child = panel.GetChild(i);
    DockItem* item = child != nullptr ? child->GetComponent<DockItem>() : nullptr;
    if (item == nullptr) continue;
    if (!child->ActiveInHierarchy() && _IgnoreInactiveChild) continue;
    // Each case moves one edge of c and then pulls the same side of r in to it. With panel and
    // screen 1080 wide, two Left items of 0.6 get 0 to 648, then 648 to 1080, as 1296 is clamped.
    Edges c = r;
    switch (item->Dock) {
      case GUI::Dock::Left:
        c.right = std::min(c.left + item->Factor * W, r.right);
        r.left = c.right;
        break;
      case GUI::Dock::Top:
        c.bottom = std::max(r.top - item->Factor * H, r.bottom);
        r.top = c.bottom;
        break;
      case GUI::Dock::Right:
        c.left = std::max(r.right - item->Factor * W, r.left);
        r.right = c.left;
        break;
      case GUI::Dock::Bottom:
        c.top = std::min(r.bottom + item->Factor * H, r.top);
        r.bottom = c.top;
        break;
    }
    if (Engine::UI::RectTransform* itemRect = item->RectTransform()) Place(*itemRect, c, area);
  }
  if (Engine::UI::RectTransform* fill = Fill.Get()) Place(*fill, r, area);
}

Engine::UI::RectTransform* DockItem::RectTransform() {
  if (!_RT) _RT = Engine::Ref<Engine::UI::RectTransform>(Engine::UI::RectTransform::Of(gameObject()));
  return _RT.Get();
}

DockPanel* DockItem::Panel() {
  if (!_Panel) _Panel = Engine::Ref<DockPanel>(gameObject().GetComponentInParent<DockPanel>(true));
  return _Panel.Get();
}

void DockItem::OnEnable() {
  if (DockPanel* p = Panel()) p->SetDirty();
}

void DockItem::OnDisable() {
  if (DockPanel* p = Panel()) p->SetDirty();
}

void DockItem::Update() {
  // _PreFactor starts at 0, so a non-zero Factor marks the panel dirty on the item's first step.
  if (Factor == _PreFactor) return;
  if (DockPanel* p = Panel()) p->SetDirty();
  _PreFactor = Factor;
}

}  // namespace Tarvo::Framework::UI
