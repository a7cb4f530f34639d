// Slider: a leaf drawn by the engine's horizontal or vertical slider between
// MinValue and MaxValue. Value is stored as given (never clamped, so keys can step
// past either end); a change raises ValueChanged. MinValue raises MaxValue to it
// when above it and MaxValue lowers MinValue likewise; neither touches Value.
// DrawCenter above 0 narrows the drawn track across the slider's direction.
#pragma once

#include <memory>

#include "engine/gui/GUIStyle.h"
#include "gui/Control.h"

namespace Tarvo::Framework::GUI {

class Slider : public FocusableControl {
 public:
  std::shared_ptr<Engine::GUI::GUIStyle> ThumbStyle;
  GUI::Orientation Orientation = GUI::Orientation::Horizontal;
  float DrawCenter = 0.0f;
  float KeyStep = 1.0f;
  ControlEventHandler ValueChanged;

  float Value() const { return _Value; }
  void SetValue(float value);
  float MinValue() const { return _MinValue; }
  void SetMinValue(float value);
  float MaxValue() const { return _MaxValue; }
  void SetMaxValue(float value);
  // Left and Right (horizontal) or Up and Down (vertical) step by KeyStep; Home and End go to the ends.
  bool HandleCommand(const UICommand& command) override;

 protected:
  void Render() override;
  virtual void OnValueChanged() { ValueChanged.Raise(this, Engine::EventArgs::Empty); }

 private:
  float _Value = 50.0f;
  float _MinValue = 0.0f;
  float _MaxValue = 100.0f;
};

}  // namespace Tarvo::Framework::GUI
