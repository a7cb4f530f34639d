// Slider: a value between minValue and maxValue (whole numbers optional) shown by a
// fill rectangle and a handle, set by pressing or dragging along its direction.
// Direction: 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
// onValueChanged gets the new value, only when it changed.
// Scrollbar: value 0..1 and a handle covering `size` of its track.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return _direction; }
  void SetDirection(Direction d);
  RectTransform* fillRect() const { return _fillRect.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* r);
  Event<float>& onValueChanged() { return _onValueChanged; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const Vector2& screenPoint);

  float _minValue = 0, _maxValue = 1, _value = 0;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
  Ref<RectTransform> _fillRect, _handleRect;
  Event<float> _onValueChanged;
};

class Scrollbar : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float value() const { return _value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return _size; }
  void SetSize(float s);
  int numberOfSteps() const { return _numberOfSteps; }
  void SetNumberOfSteps(int n);
  Direction direction() const { return _direction; }
  void SetDirection(Direction d);
  RectTransform* handleRect() const { return _handleRect.Get(); }
  void SetHandleRect(RectTransform* r);
  Event<float>& onValueChanged() { return _onValueChanged; }

  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();

  float _value = 0, _size = 0.2f;
  int _numberOfSteps = 0;
  Direction _direction = Direction::LeftToRight;
  Ref<RectTransform> _handleRect;
  Event<float> _onValueChanged;
};

}  // namespace Engine::UI
