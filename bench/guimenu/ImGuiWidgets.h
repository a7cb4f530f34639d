// The peer of the menu benchmark: Dear ImGui drawing the same 200 widgets (60
// texts, 50 buttons, 30 checkboxes, 30 sliders, 30 text inputs) in one window,
// its draw data built each frame without a renderer.
#pragma once

struct ImGuiContext;

namespace Bench {

class ImGuiWidgets {
 public:
  ImGuiWidgets();
  ~ImGuiWidgets();
  ImGuiWidgets(const ImGuiWidgets&) = delete;
  ImGuiWidgets& operator=(const ImGuiWidgets&) = delete;

  void MovePointer(float x, float y);
  // One frame: NewFrame, the widgets, Render. Answers the draw data's vertex count.
  int Frame();
  static constexpr int kWidgets = 200;

 private:
  ImGuiContext* _context = nullptr;
  bool _checks[30] = {};
  float _values[30] = {};
  char _texts[30][32] = {};
};

}  // namespace Bench
