#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Display.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/FrameState.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
// Refs, so that a canvas freed without its disable hook (a core reset) is skipped.
std::vector<Ref<Canvas>>& Enabled() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
unsigned long& EnableCounter() {
  static unsigned long n = 0;
  return n;
}
}  // namespace

int Screen::width() { return Display::width(); }
int Screen::height() { return Display::height(); }
void Screen::SetSize(int width, int height) { Display::SetSize(width, height); }
namespace {
bool& FullScreen() {
  static bool fullScreen = false;
  return fullScreen;
}
}  // namespace
void Screen::SetResolution(int width, int height, bool fullScreen) {
  FullScreen() = fullScreen;
  Display::SetSize(width, height);
}
bool Screen::fullScreen() { return FullScreen(); }

void Canvas::SetWorldCamera(Camera* camera) { _worldCamera = camera; }

Camera* Canvas::eventCamera() const {
  Camera* camera = _worldCamera.Get();
  return camera != nullptr ? camera : Camera::main();
}

Matrix4x4 Canvas::canvasToWorldMatrix() const { return rectTransform().localToWorldMatrix(); }

bool Canvas::RayToCanvas(const Ray& ray, Vector2& local, float& distance) const {
  const Matrix4x4 toWorld = canvasToWorldMatrix();
  const Vector3 origin(toWorld(0, 3), toWorld(1, 3), toWorld(2, 3));
  const Vector3 normal = Vector3::Cross(Vector3(toWorld(0, 0), toWorld(1, 0), toWorld(2, 0)),
                                        Vector3(toWorld(0, 1), toWorld(1, 1), toWorld(2, 1)));
  const float length = normal.magnitude();
  if (!(length > 0) || !std::isfinite(length)) return false;
  // Edge-on: the ray grazes the plane, the canvas shows no area to it.
  const float facing = Vector3::Dot(normal, ray.direction) / length;
  if (std::fabs(facing) < 1e-6f) return false;
  const float t = Vector3::Dot(normal, origin - ray.origin) / (facing * length);
  if (!(t >= 0) || !std::isfinite(t)) return false;
  const Matrix4x4 toCanvas = toWorld.inverse();
  if (toCanvas == Matrix4x4::zero) return false;
  const Vector3 p = toCanvas.MultiplyPoint3x4(ray.GetPoint(t));
  local = Vector2(p.x, p.y);
  distance = t;
  return true;
}

void Canvas::SetScaleFactor(float f) {
  const float next = f > 0 ? f : 1.0f;
  if (next == _scaleFactor) return;
  _scaleFactor = next;
  detail::DrawChanged();
}

void Canvas::SetRenderMode(RenderMode m) {
  _renderMode = m;
  detail::DrawChanged();
}

void Canvas::SetSortingOrder(int order) {
  _sortingOrder = order;
  detail::DrawChanged();
}

void Canvas::Locate() const {
  const std::uint64_t version = SceneObject::StructureVersion();
  if (_locatedAt == version) return;
  _locatedAt = version;
  _rect = RectTransform::Of(gameObject());
  const SceneObject* parent = gameObject().Parent();
  _root = parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

bool Canvas::isRootCanvas() const {
  Locate();
  return _root;
}

RectTransform& Canvas::rectTransform() const {
  Locate();
  assert(_rect != nullptr && "a canvas needs a RectTransform on its object");
  return *_rect;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  RootCanvases(roots);
  return roots;
}

void Canvas::RootCanvases(std::vector<Canvas*>& roots) {
  roots.clear();
  for (const auto& ref : Enabled())
    if (Canvas* c = ref.Get(); c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Enable orders are unique, so a plain sort is stable enough (and allocates nothing).
  std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
    return a->_enableOrder < b->_enableOrder;
  });
}

void Canvas::UpdateRootRect(int screenWidth, int screenHeight) {
  Locate();
  RectTransform* rt = _rect;
  if (rt == nullptr || !_root || _renderMode == RenderMode::WorldSpace) return;
  const Vector2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  if (CanvasScaler* scaler = rt->slots().scaler; scaler != nullptr && scaler->enabled()) {
    SetScaleFactor(scaler->ComputeScaleFactor(screen));
    _referencePixelsPerUnit = scaler->referencePixelsPerUnit;
  }
  const float s = _scaleFactor;
  // World space of a screen canvas is screen pixels: the root sits at the screen's
  // centre, scaled so that its rectangle (in canvas units) covers the screen.
  const Vector3 scale(s, s, 1.0f);
  if (!rt->localScale().Equals(scale)) rt->SetLocalScale(scale);
  rt->SetAnchorMin(Vector2::zero);
  rt->SetAnchorMax(Vector2::zero);
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(screen / s);
  rt->SetAnchoredPosition(screen * 0.5f);
}

void Canvas::OnEnable() {
  _enableOrder = ++EnableCounter();
  auto& all = Enabled();
  all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<Canvas>& c) { return !c; }), all.end());
  if (std::find(all.begin(), all.end(), Ref<Canvas>(this)) == all.end()) all.emplace_back(this);
}

void Canvas::OnDisable() {
  auto& all = Enabled();
  all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
            all.end());
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize:
      return scaleFactor > 0 ? scaleFactor : 1.0f;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float w = screen.x / referenceResolution.x;
  const float h = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(w, h);
    case ScreenMatchMode::Shrink:
      return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blend in log space so that doubling either side weighs the same.
  const float logW = std::log2(w), logH = std::log2(h);
  return std::pow(2.0f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

void CanvasGroup::SetAlpha(float a) {
  _alpha = Mathf::Clamp01(a);
  detail::DrawChanged();
}

namespace {
std::uint64_t& InteractionCounter() {
  static std::uint64_t version = 1;
  return version;
}
}  // namespace

std::uint64_t CanvasGroup::InteractionVersion() { return InteractionCounter(); }
void CanvasGroup::BumpInteractionVersion() { ++InteractionCounter(); }

void CanvasGroup::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  BumpInteractionVersion();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
  if (v == _ignoreParentGroups) return;
  _ignoreParentGroups = v;
  detail::DrawChanged();
  BumpInteractionVersion();
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    bool stop = false;
    for (int i = 0; i < o->ComponentCount(); ++i) {
      auto* group = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i));
      if (group == nullptr || !group->enabled()) continue;
      if (!group->interactable()) return false;
      if (group->ignoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace Engine::UI
