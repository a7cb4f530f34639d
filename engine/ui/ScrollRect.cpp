#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Slider.h"

namespace Engine::UI {

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return _rect.Get(*this);
}

void ScrollRect::SetScrollbar(int axis, Scrollbar* s) {
  Ref<Scrollbar>& slot = axis == 0 ? _horizontalScrollbar : _verticalScrollbar;
  Event<float>::Token& token = _scrollbarListeners[axis];
  // A replaced scrollbar stops driving this view; setting the same one again does not
  // listen twice.
  if (Scrollbar* old = slot.Get()) old->onValueChanged().Remove(token);
  token = 0;
  slot = Ref<Scrollbar>(s);
  if (s != nullptr) {
    const Ref<ScrollRect> self(this);
    token = s->onValueChanged().Add([self, axis](float v) {
      if (ScrollRect* r = self.Get()) r->SetNormalizedPositionOnAxis(v, axis);
    });
  }
  UpdateScrollbars();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  RectTransform* v = viewport();
  if (v == nullptr) return {};
  const Rect r = v->rect();
  return {r.min(), r.max()};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  RectTransform* c = _content.Get();
  RectTransform* v = viewport();
  if (c == nullptr || v == nullptr) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  // One walk up the hierarchy for the view's matrix, not one per corner (every frame).
  const Matrix4x4 viewToWorld = v->localToWorldMatrix();
  Bounds2 b{{Mathf::Infinity, Mathf::Infinity}, {Mathf::NegativeInfinity, Mathf::NegativeInfinity}};
  for (const Vector3& corner : corners) {
    Vector2 local;
    if (!RectTransform::WorldToLocal(viewToWorld, {corner.x, corner.y}, local)) return {};
    b.min = Vector2::Min(b.min, local);
    b.max = Vector2::Max(b.max, local);
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  const Bounds2 view = ViewBounds();
  const Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    const float excess = view.size()[a] - b.size()[a];
    if (excess > 0) {
      b.min[a] -= excess * pivot[a];
      b.max[a] += excess * (1 - pivot[a]);
    }
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds2 view = ViewBounds();
  Bounds2 content = ContentBounds();
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
    content.min[a] += delta[a];
    content.max[a] += delta[a];
    const float maxOffset = view.max[a] - content.max[a];
    const float minOffset = view.min[a] - content.min[a];
    if (minOffset < -0.001f) {
      offset[a] = minOffset;
    } else if (maxOffset > 0.001f) {
      offset[a] = maxOffset;
    }
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  Vector2 n;
  for (int a = 0; a < 2; ++a) {
    const float hidden = content.size()[a] - view.size()[a];
    if (hidden <= 0.001f) {
      n[a] = view.min[a] > content.min[a] + 0.001f ? 1.0f : 0.0f;
    } else {
      n[a] = (view.min[a] - content.min[a]) / hidden;
    }
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalizedPositionOnAxis(p.x, 0);
  SetNormalizedPositionOnAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* c = _content.Get();
  if (c == nullptr) return;
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  const float hidden = content.size()[axis] - view.size()[axis];
  const float contentMin = view.min[axis] - value * hidden;
  Vector2 position = c->anchoredPosition();
  const float next = position[axis] + contentMin - content.min[axis];
  if (std::fabs(next - position[axis]) < 0.01f) return;
  position[axis] = next;
  c->SetAnchoredPosition(position);
  _velocity[axis] = 0;
  UpdateScrollbars();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = _content.Get();
  if (c == nullptr) return;
  const Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!position.Equals(current)) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = viewport();
  if (e.button != PointerButton::Left || v == nullptr || !_content) return;
  _velocity = Vector2::zero;
  // From where the press began: the threshold distance is part of the drag.
  v->WorldToLocal(e.pressPosition, _pointerStartLocal);
  _contentStartPosition = _content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewport();
  if (!_dragging || v == nullptr || !_content) return;
  Vector2 local;
  if (!v->WorldToLocal(e.position, local)) return;
  Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
  // Clamped never leaves the view; Elastic lets it go and springs back on release.
  if (movementType == MovementType::Clamped) {
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!_content) return;
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel up scrolls the content down into view
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  Vector2 position = _content->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = _content.Get();
  if (c == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2::zero);
  if (!_dragging && (offset.sqrMagnitude() > 1e-6f || _velocity.sqrMagnitude() > 1e-6f)) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        // Spring back: close the gap with time constant `elasticity`.
        const float k = elasticity > 0 ? 1.0f - std::exp(-dt / elasticity) : 1.0f;
        position[a] += offset[a] * k;
        if (std::fabs(offset[a] * (1 - k)) < 0.5f) position[a] += offset[a] * (1 - k);
        _velocity[a] = 0;
      } else if (inertia) {
        _velocity[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
        position[a] += _velocity[a] * dt;
      } else {
        _velocity[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0 && _hasPrev) {
    const Vector2 v = (c->anchoredPosition() - _prevPosition) / dt;
    _velocity = Vector2::Lerp(_velocity, v, dt * 10);
  }
  _prevPosition = c->anchoredPosition();
  _hasPrev = true;
  const Vector2 n = normalizedPosition();
  if (!n.Equals(_lastNormalized)) {
    _lastNormalized = n;
    UpdateScrollbars();
    _onValueChanged.Raise(n);
  }
}

void ScrollRect::UpdateScrollbars() {
  Scrollbar* const bars[2] = {_horizontalScrollbar.Get(), _verticalScrollbar.Get()};
  if (bars[0] == nullptr && bars[1] == nullptr) return;
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  const Vector2 n = normalizedPosition();
  for (int a = 0; a < 2; ++a) {
    Scrollbar* s = bars[a];
    if (s == nullptr) continue;
    s->SetSize(content.size()[a] > 0 ? Mathf::Clamp01(view.size()[a] / content.size()[a]) : 1);
    s->SetValueWithoutNotify(n[a]);
  }
}

}  // namespace Engine::UI
