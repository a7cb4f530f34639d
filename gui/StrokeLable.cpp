#include "gui/StrokeLable.h"

namespace Tarvo::Framework::GUI {

void StrokeLable::SetParent(IControl* parent) {
  _LblRight.SetParent(parent);
  _LblUp.SetParent(parent);
  _LblDown.SetParent(parent);
  _LblLeft.SetParent(parent);
  Label::SetParent(parent);
}

void StrokeLable::SetStyle(std::shared_ptr<Engine::GUI::GUIStyle> style) {
  Label::SetStyle(std::move(style));
  _Changed = true;
}

void StrokeLable::OnRenderAreaChanged() {
  Engine::Rect r = RenderArea();
  _LblLeft.SetRenderArea(Engine::Rect(r.x - StrokeThickness.Left(), r.y, r.width, r.height));
  _LblRight.SetRenderArea(Engine::Rect(r.x + StrokeThickness.Right(), r.y, r.width, r.height));
  _LblUp.SetRenderArea(Engine::Rect(r.x, r.y - StrokeThickness.Top(), r.width, r.height));
  _LblDown.SetRenderArea(Engine::Rect(r.x, r.y + StrokeThickness.Bottom(), r.width, r.height));
  Label::OnRenderAreaChanged();
}

void StrokeLable::Render() {
  if (!Style()) {
    _StrokeStyle.reset();
  } else {
    if (!_StrokeStyle || _Changed) {
      _StrokeStyle = std::make_shared<Engine::GUI::GUIStyle>(*Style());
      for (Label* l : {&_LblLeft, &_LblDown, &_LblUp, &_LblRight}) l->SetStyle(_StrokeStyle);
      _Changed = false;
    }
    _StrokeStyle->normal.textColor = StrokeColor;
    _StrokeStyle->hover.textColor = StrokeColor;
    _StrokeStyle->fontSize = Style()->fontSize + StrokeFont;
  }
  for (Label* l : {&_LblLeft, &_LblDown, &_LblUp, &_LblRight}) {
    // Copied only when it differs: an idle pass allocates nothing.
    if (l->Content.text != Content.text) l->Content.text = Content.text;
    l->Content.image = Content.image;
  }
  for (Label* l : {&_LblLeft, &_LblUp, &_LblRight, &_LblDown}) l->OnGUI();
  Label::Render();
}

}  // namespace Tarvo::Framework::GUI
