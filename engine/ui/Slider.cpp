#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace Engine::UI {

namespace {
// Slider and Scrollbar number their directions alike: left to right, right to left,
// bottom to top, top to bottom.
template <class Direction>
int AxisOf(Direction d) {
  return d == Direction::LeftToRight || d == Direction::RightToLeft ? 0 : 1;
}
template <class Direction>
bool Reversed(Direction d) {
  return d == Direction::RightToLeft || d == Direction::TopToBottom;
}
}  // namespace

// ---- Slider ----------------------------------------------------------------------

void Slider::SetMinValue(float v) {
  _minValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  float c = Mathf::Clamp(v, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  if (_wholeNumbers) c = std::round(c);
  return c;
}

float Slider::value() const { return _wholeNumbers ? std::round(_value) : _value; }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (Mathf::Approximately(_minValue, _maxValue)) return 0;
  return Mathf::InverseLerp(_minValue, _maxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_minValue, _maxValue, v)); }

void Slider::SetDirection(Direction d) {
  if (d == _direction) return;
  _direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  _fillRect = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  _handleRect = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  const float next = ClampValue(v);
  if (_value == next) return;
  _value = next;
  UpdateVisuals();
  if (notify) _onValueChanged.Raise(next);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = AxisOf(_direction);
  const bool reverse = Reversed(_direction);
  const float n = normalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    if (reverse) {
      lo[a] = 1 - n;
    } else {
      hi[a] = n;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = _handleRect.Get()) {
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    lo[a] = hi[a] = reverse ? 1 - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const Vector2& screenPoint) {
  // Measured along the track: the handle's parent, else the fill's, else the slider.
  RectTransform* track = nullptr;
  if (RectTransform* h = _handleRect.Get()) track = h->parentRect();
  if (track == nullptr)
    if (RectTransform* f = _fillRect.Get()) track = f->parentRect();
  if (track == nullptr) track = RectTransform::Of(gameObject());
  if (track == nullptr) return;
  Vector2 local;
  if (!track->WorldToLocal(screenPoint, local)) return;
  const Rect r = track->rect();
  const int a = AxisOf(_direction);
  const float length = r.size()[a];
  if (length <= 0) return;
  float t = Mathf::Clamp01((local[a] - r.min()[a]) / length);
  if (Reversed(_direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable() || e.button != PointerButton::Left) return;
  UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable() || e.button != PointerButton::Left) return;
  UpdateDrag(e.position);
}

// ---- Scrollbar ---------------------------------------------------------------------

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  _size = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  _numberOfSteps = n < 0 ? 0 : n;
  Set(_value, true);
}

void Scrollbar::SetDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
  _handleRect = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  float next = Mathf::Clamp01(v);
  if (_numberOfSteps > 1) next = std::round(next * static_cast<float>(_numberOfSteps - 1)) / static_cast<float>(_numberOfSteps - 1);
  if (next == _value) return;
  _value = next;
  UpdateVisuals();
  if (notify) _onValueChanged.Raise(next);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = _handleRect.Get();
  if (handle == nullptr) return;
  const int a = AxisOf(_direction);
  Vector2 lo = Vector2::zero, hi = Vector2::one;
  const float movement = _value * (1 - _size);
  if (Reversed(_direction)) {
    lo[a] = 1 - movement - _size;
    hi[a] = 1 - movement;
  } else {
    lo[a] = movement;
    hi[a] = movement + _size;
  }
  handle->SetAnchorMin(lo);
  handle->SetAnchorMax(hi);
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  RectTransform* track = _handleRect ? _handleRect->parentRect() : RectTransform::Of(gameObject());
  if (track == nullptr) return;
  Vector2 local;
  if (!track->WorldToLocal(e.position, local)) return;
  const Rect r = track->rect();
  const int a = AxisOf(_direction);
  const float free = r.size()[a] * (1 - _size);
  if (free <= 0) return;
  float t = Mathf::Clamp01((local[a] - r.min()[a] - r.size()[a] * _size * 0.5f) / free);
  if (Reversed(_direction)) t = 1 - t;
  SetValue(t);
}

}  // namespace Engine::UI
