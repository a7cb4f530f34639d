// StrokeLable: a label outlined by four copies of its text drawn in StrokeColor,
// shifted left, right, up and down by StrokeThickness, at the style's font size
// plus StrokeFont, under the label itself. The copies' style is a copy of Style,
// made again after Style is set; without a Style the copies keep their last one.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "gui/LeafControls.h"
#include "gui/Thickness.h"

namespace Tarvo::Framework::GUI {

class StrokeLable : public Label {
 public:
  Engine::Color StrokeColor{0, 0, 0, 1};
  Thickness StrokeThickness{1};
  int StrokeFont = 0;

  void SetParent(IControl* parent) override;
  const std::shared_ptr<Engine::GUI::GUIStyle>& Style() const override { return Label::Style(); }
  void SetStyle(std::shared_ptr<Engine::GUI::GUIStyle> style) override;

 protected:
  void OnRenderAreaChanged() override;
  void Render() override;

 private:
  bool _Changed = false;
  std::shared_ptr<Engine::GUI::GUIStyle> _StrokeStyle;
  Label _LblLeft, _LblDown, _LblUp, _LblRight;
};

}  // namespace Tarvo::Framework::GUI
