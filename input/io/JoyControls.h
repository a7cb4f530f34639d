// On-screen touch controls driven by the input manager's touch states. JoyElement
// keeps the control's screen rectangle (touch coordinates, y up) in step with its UI
// layout element. JoyButton takes a landing or sliding finger inside its rectangle,
// holds it while it stays within DeadOffset and raises Pressed and Released.
// JoyStick takes a landing finger and turns its offset into two axes in [-1, 1].
// Without an input manager the controls warn at start and never take a finger;
// while the game is paused or a cut-scene runs they change nothing. A control
// destroyed while it holds a finger lets go of it. A held finger whose record
// is gone (its input manager destroyed, say across a scene load) is forgotten
// without events.
#pragma once

#include <optional>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "input/io/TouchState.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace Tarvo::Framework::IO {

class JoyElement : public DynamicBehaviour {
 public:
  Engine::Ref<Engine::UI::RectTransform> Transform;
  Engine::Rect Position{400, 400, 40, 40};
  float MinSize = 16.0f;
  float MinRelativeSize = 0.1f;

  const std::optional<std::vector<Engine::Rect>>& Excludes() const { return _Excludes; }
  void SetExcludes(std::optional<std::vector<Engine::Rect>> excludes) { _Excludes = std::move(excludes); }
  // Position from the layout element on its canvas; kept when there is no canvas.
  void UpdatePosition();
  float GetRadius() const { return std::min(Position.width, Position.height) * 0.5f; }

 protected:
  void Update() override;
  std::span<const Engine::Rect> ExcludeSpan() const;
  static bool Frozen();

 private:
  std::optional<std::vector<Engine::Rect>> _Excludes;
  Engine::Ref<Engine::UI::Canvas> _Canvas;
};

class JoyButton : public JoyElement {
 public:
  bool LockTouch = true;
  bool UseTouch = true;
  bool Circle = false;
  float DeadOffset = 100.0f;

  bool IsPressed() const { return _IsPressed; }
  bool IsReleased() const { return _IsReleased; }
  bool IsDown() const { return _IsDown; }
  // Valid until the input manager's next step.
  TouchState* Touch() const { return _Touch.Get(); }
  Engine::Vector2 TouchPosition() const {
    const TouchState* t = Touch();
    return t != nullptr ? t->Position() : Engine::Vector2::zero;
  }
  TouchState* FindTouch(TouchPhase phase);

  Engine::Event<Engine::Object*, const Engine::EventArgs&> Released;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Pressed;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  virtual void OnReleased() { Released.Raise(this, Engine::EventArgs::Empty); }
  virtual void OnPressed() { Pressed.Raise(this, Engine::EventArgs::Empty); }

 private:
  void SetIsPressed(bool v);
  void SetIsReleased(bool v);
  void LetGo();

  TouchHandle _Touch;
  bool _IsReleased = false;
  bool _IsPressed = false;
  bool _IsDown = false;
  std::vector<TouchState*> _Found;  // not a Ref: scratch of one step, filled before it is read
};

class JoyStick : public JoyElement {
 public:
  bool Free = false;
  float HorizontalRoundThreshold = 0.2f;
  float VerticalRoundThreshold = 0.5f;

  Engine::Vector2 Delta() const { return _Delta; }
  Engine::Vector2 StartPosition() const { return _StartPosition; }
  float HorizontalAxis() const { return _HorizontalAxis; }
  float VerticalAxis() const { return _VerticalAxis; }
  float RoundedHorizontalAxis() const { return _RoundedHorizontalAxis; }
  float RoundedVerticalAxis() const { return _RoundedVerticalAxis; }
  bool IsDetecting() const { return !_Touch.expired(); }
  static float Round(float position, float threshold);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ClearAxes();

  TouchHandle _Touch;
  float _Radius = 0.0f;
  Engine::Vector2 _Delta;
  Engine::Vector2 _StartPosition;
  float _HorizontalAxis = 0, _VerticalAxis = 0, _RoundedHorizontalAxis = 0, _RoundedVerticalAxis = 0;
  std::vector<TouchState*> _Found;  // not a Ref: scratch of one step, filled before it is read
};

}  // namespace Tarvo::Framework::IO
