/*
 * Turns the corners of UI elements into bounding boxes, anchors and screen rectangles, and feeds
 * camera and screen values to the plain-number frustum functions. The box of a child in a root's
 * local space is the base: GetRelative takes it twice, once for the parent itself and once for the
 * element, and expresses one as fractions of the other. GetScreenRect works from the world corners
 * directly. Nothing is stored between calls, so results follow the transforms, camera and screen
 * size of the moment.
 */
#include <limits>

#include "base/helpers/GameScreen.h"
#include "base/helpers/MathHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tarvo::Framework {

using Engine::Vector3;

Engine::Bounds MathHelper::CalculateRelativeRectTransformBounds(const Engine::Transform& root,
                                                               const Engine::Transform& child) {
  const auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(&child);
  if (rect == nullptr) return Engine::Bounds(Vector3(0, 0, 0), Vector3(0, 0, 0));
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  const Engine::Matrix4x4 toLocal = root.worldToLocalMatrix();
  constexpr float kBig = std::numeric_limits<float>::max();
  // The box starts inside out, so the first corner replaces both ends whatever its sign.
  Vector3 lo(kBig, kBig, kBig), hi(-kBig, -kBig, -kBig);
  for (const Vector3& c : corners) {
    const Vector3 p = toLocal.MultiplyPoint3x4(c);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Engine::Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

// With the element as its own root, its position, rotation and scale cancel out and its own local
// rectangle remains.
Engine::Bounds MathHelper::CalculateRelativeRectTransformBounds(const Engine::Transform& trans) {
  return CalculateRelativeRectTransformBounds(trans, trans);
}

UI::RectTransformData MathHelper::GetRelative(const Engine::Transform& transform) {
  UI::RectTransformData data;
  const auto* self = dynamic_cast<const Engine::UI::RectTransform*>(&transform);
  const Engine::Transform* parent = transform.parent();
  const auto* parentRect = dynamic_cast<const Engine::UI::RectTransform*>(parent);
  // The cast of a null parent is null too, so an element at the top of the hierarchy also ends
  // here. If the element itself is no rect, the data keeps its defaults.
  if (parentRect == nullptr) {
    if (self != nullptr) data.CopyFrom(Engine::Ref<Engine::UI::RectTransform>(const_cast<Engine::UI::RectTransform*>(self)));
    return data;
  }
  const Engine::Bounds b = CalculateRelativeRectTransformBounds(*parentRect, *parentRect);
  const Engine::Bounds c = CalculateRelativeRectTransformBounds(*parentRect, transform);
  const Vector3 size = b.extents * 2.0f;
  if (self != nullptr) data.Pivot = self->pivot();
  // Each edge becomes a fraction of the parent's size, counted from the parent's lower left. In a
  // parent spanning x -100 to 100, a child from 0 to 100 gets (0 + 100) / 200 = 0.5 and (100 +
  // 100) / 200 = 1.
  data.AnchorMin = Engine::Vector2((c.min().x - b.min().x) / size.x, (c.min().y - b.min().y) / size.y);
  data.AnchorMax = Engine::Vector2((c.max().x - b.min().x) / size.x, (c.max().y - b.min().y) / size.y);
  return data;
}

float MathHelper::FrustumHeightAtDistance(const Engine::Camera& camera, float distance) {
  return FrustumHeightAtDistance(camera.FieldOfView, distance);
}
float MathHelper::FrustumWidthAtDistance(const Engine::Camera& camera, float distance) {
  return FrustumWidthAtDistance(camera.FieldOfView, camera.aspect(), distance);
}
float MathHelper::FrameFrustumHeight(const Engine::Camera& camera, float frustumHeight) {
  return FrameFrustumHeight(camera.FieldOfView, frustumHeight);
}
float MathHelper::FrameFrustumWidth(const Engine::Camera& camera, float frustumWidth) {
  return FrameFrustumWidth(camera.FieldOfView, camera.aspect(), frustumWidth);
}
float MathHelper::OrthographicWidth(const Engine::Camera& camera) {
  return OrthographicWidth(camera.OrthographicSize, static_cast<float>(GameScreen::Width()),
                           static_cast<float>(GameScreen::Height()));
}

// An overlay canvas (and a canvas without a camera) is drawn in screen pixels, so a
// world point's x and y are its screen point; the other modes go through the camera.
Engine::Rect MathHelper::GetScreenRect(const Engine::UI::RectTransform& rectTransform, const Engine::UI::Canvas& canvas) {
  Vector3 corners[4];
  rectTransform.GetWorldCorners(corners);
  const Engine::Camera* camera =
      canvas.renderMode() == Engine::UI::Canvas::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.worldCamera();
  auto toScreen = [&](const Vector3& p) {
    if (camera == nullptr) return Engine::Vector2(p.x, p.y);
    const Engine::Vector2 screen(static_cast<float>(GameScreen::Width()), static_cast<float>(GameScreen::Height()));
    const Vector3 s = camera->WorldToScreenPoint(p, screen);
    return Engine::Vector2(s.x, s.y);
  };
  // Corners 0 and 2 are the bottom-left and top-right ones; their difference is the size.
  const Engine::Vector2 bottomLeft = toScreen(corners[0]);
  const Engine::Vector2 topRight = toScreen(corners[2]);
  return Engine::Rect(bottomLeft, topRight - bottomLeft);
}

}  // namespace Tarvo::Framework
