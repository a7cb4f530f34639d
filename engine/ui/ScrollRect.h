// ScrollRect: a view over a larger content rectangle, moved by dragging and the
// scroll wheel. normalizedPosition runs 0..1 per axis (0 = left / bottom edge shown).
// Movement: Unrestricted, Elastic (springs back after a drag), Clamped (never leaves
// the view). Inertia is off by default; when on, a released drag glides and slows by
// decelerationRate per second. Scrollbars, when set, follow and drive the position.
// onValueChanged gets the normalized position after each change.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class Scrollbar;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* content() const { return _content.Get(); }
  void SetContent(RectTransform* c) { _content = Ref<RectTransform>(c); }
  // The visible window; the scroll rect's own rectangle when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v) { _viewport = Ref<RectTransform>(v); }
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = false;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  void SetHorizontalScrollbar(Scrollbar* s) { SetScrollbar(0, s); }
  void SetVerticalScrollbar(Scrollbar* s) { SetScrollbar(1, s); }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
  Vector2 velocity() const { return _velocity; }
  void SetVelocity(const Vector2& v) { _velocity = v; }
  void StopMovement() { _velocity = Vector2::zero; }
  Event<Vector2>& onValueChanged() { return _onValueChanged; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds2 ViewBounds() const;
  Bounds2 ContentBounds() const;
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetNormalizedPositionOnAxis(float value, int axis);
  void SetScrollbar(int axis, Scrollbar* s);
  void SetContentAnchoredPosition(Vector2 position);
  void UpdateScrollbars();

  Ref<RectTransform> _content, _viewport;
  CachedRect _rect;  // its own, the viewport when none is set
  Ref<Scrollbar> _horizontalScrollbar, _verticalScrollbar;
  Event<float>::Token _scrollbarListeners[2] = {0, 0};
  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStartLocal, _contentStartPosition, _prevPosition;
  bool _hasPrev = false;
  Vector2 _lastNormalized{-1, -1};
  Event<Vector2> _onValueChanged;
};

}  // namespace Engine::UI
