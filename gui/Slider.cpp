#include "gui/Slider.h"

#include "engine/gui/GUI.h"
#include "gui/LeafControls.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

void Slider::SetValue(float value) {
  if (value == _Value) return;
  _Value = value;
  OnValueChanged();
}

void Slider::SetMinValue(float value) {
  _MinValue = value;
  if (_MaxValue < value) _MaxValue = value;
}

void Slider::SetMaxValue(float value) {
  _MaxValue = value;
  if (_MinValue > value) _MinValue = value;
}

void Slider::Render() {
  NameNextControl(Name());
  Engine::Rect area = RenderArea();
  const bool vertical = Orientation == GUI::Orientation::Vertical;
  if (DrawCenter > 0) {
    if (vertical) {
      area.x += (area.width - DrawCenter) * 0.5f;
      area.width = DrawCenter;
    } else {
      area.y += (area.height - DrawCenter) * 0.5f;
      area.height = DrawCenter;
    }
  }
  float value = 0;
  if (Style() && ThumbStyle) {
    value = vertical ? G::GUI::VerticalSlider(area, _Value, _MinValue, _MaxValue, *Style(), *ThumbStyle)
                     : G::GUI::HorizontalSlider(area, _Value, _MinValue, _MaxValue, *Style(), *ThumbStyle);
  } else {
    value = vertical ? G::GUI::VerticalSlider(area, _Value, _MinValue, _MaxValue)
                     : G::GUI::HorizontalSlider(area, _Value, _MinValue, _MaxValue);
  }
  SetValue(value);
}

bool Slider::HandleCommand(const UICommand& command) {
  const bool vertical = Orientation == GUI::Orientation::Vertical;
  float value = _Value;
  switch (command.Key) {
    case KeyCommand::Left:
      if (vertical) return false;
      value -= KeyStep;
      break;
    case KeyCommand::Right:
      if (vertical) return false;
      value += KeyStep;
      break;
    case KeyCommand::Up:
      if (!vertical) return false;
      value -= KeyStep;
      break;
    case KeyCommand::Down:
      if (!vertical) return false;
      value += KeyStep;
      break;
    case KeyCommand::Home: value = _MinValue; break;
    case KeyCommand::End: value = _MaxValue; break;
    default: return false;
  }
  SetValue(value);
  return true;
}

}  // namespace Tarvo::Framework::GUI
