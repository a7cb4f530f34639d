// The benchmark screen built with Dear ImGui, the immediate-mode peer the retained UI
// is measured against: the same 30 rows of 9 tiles (letters, tinted images, a
// button per row) laid out and drawn from scratch every frame, in a 540 x 960 window.
// One instance owns the ImGui context for its lifetime.
#pragma once

#include <cstddef>

struct ImGuiContext;

namespace Bench {

class ImGuiScreen {
 public:
  ImGuiScreen();
  ~ImGuiScreen();
  ImGuiScreen(const ImGuiScreen&) = delete;
  ImGuiScreen& operator=(const ImGuiScreen&) = delete;

  // One whole frame: new frame, the screen's widgets, render into draw data.
  void Frame();
  // The pointer at (x, y), y down from the top (ImGui's screen coordinates).
  void MovePointer(float x, float y);

  int elements() const { return _elements; }
  std::size_t triangles() const { return _triangles; }
  std::size_t drawCalls() const { return _drawCalls; }

 private:
  ImGuiContext* _context = nullptr;
  int _elements = 0;
  std::size_t _triangles = 0;
  std::size_t _drawCalls = 0;
};

}  // namespace Bench
