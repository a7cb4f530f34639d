// ScrollView and Group: canvas panels drawn inside the immediate-mode GUI's scroll
// view and group. A scroll view's reported Padding is the user's; the stored one
// adds ScrollbarThickness on the right, so the children stay clear of the bar.
// Children of a scroll view should set IsInScrollView: they then take events only
// while they draw themselves, in the view's coordinates.
#pragma once

#include <memory>
#include <string>

#include "engine/gui/GUIStyle.h"
#include "gui/SimplePanels.h"

namespace Tarvo::Framework::GUI {

class ScrollView : public CanvasPanel {
 public:
  ScrollView();

  std::shared_ptr<Engine::GUI::GUIStyle> HorizontalScrollbarStyle;
  std::shared_ptr<Engine::GUI::GUIStyle> VerticalScrollbarStyle;
  bool AlwayShowHorizontal = false;
  bool AlwayShowVertical = false;
  bool HandleScrollWheel = false;

  Engine::Vector2 ScrollPosition() const { return _ScrollPosition; }
  void SetScrollPosition(Engine::Vector2 p);
  float ScrollX() const { return _ScrollPosition.x; }
  void SetScrollX(float x);
  float ScrollY() const { return _ScrollPosition.y; }
  void SetScrollY(float y);
  const Engine::Rect& ViewRect() const { return _ViewRect; }
  float ScrollbarThickness() const { return _ScrollbarThickness; }
  void SetScrollbarThickness(float thickness);

  Thickness Padding() const override;
  void SetPadding(const Thickness& padding) override;

 protected:
  void BeginRender() override;
  void EndRender() override;

 private:
  Engine::Vector2 _ScrollPosition;
  Engine::Rect _ViewRect;
  float _ScrollbarThickness = 16.0f;
  bool _IgnoreScrollbarThickness = false;
};

// A group's content is its own (text, image, tooltip; all empty at first); Content()
// lends it to the GUI call and is valid while the group is unchanged.
class Group : public CanvasPanel {
 public:
  std::shared_ptr<Engine::GUI::GUIStyle> Style;
  const std::string& Text() const { return _Text; }
  void SetText(std::string text) { _Text = std::move(text); }
  const std::shared_ptr<Engine::UI::Texture>& Image() const { return _Image; }
  void SetImage(std::shared_ptr<Engine::UI::Texture> image) { _Image = std::move(image); }
  const std::string& Tooltip() const { return _Tooltip; }
  void SetTooltip(std::string tooltip) { _Tooltip = std::move(tooltip); }
  Engine::GUI::GUIContent Content() const { return {_Text, _Image.get(), _Tooltip}; }

 protected:
  void BeginRender() override;
  void EndRender() override;

 private:
  std::string _Text;
  std::shared_ptr<Engine::UI::Texture> _Image;
  std::string _Tooltip;
};

}  // namespace Tarvo::Framework::GUI
