// RecordingGuiBackend: the GUI backend for tests. While it lives it is the current
// GUI backend (the one before it comes back when it dies). It keeps every call of
// the last repaint with its rect, content, style, colours, matrix, enabled state,
// depth and name, and hands the GUI the events scripted for the next frame
// (a frame takes every event scripted before it; mouse deltas follow the
// scripted pointer).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/GuiBackend.h"

namespace Engine::GUI {

struct RecordedCall {
  ControlKind kind = ControlKind::Box;
  int controlId = 0;
  Rect rect, clip;
  std::string text;
  std::string style;  // the style's name
  const UI::Texture* image = nullptr;
  Rect texCoords;
  Color color, backgroundColor, contentColor;
  Matrix4x4 matrix;
  bool enabled = true;
  int depth = 0;
  std::string name;
  bool on = false, hover = false, active = false, focused = false;
  float value = 0.0f;
  Rect caret;
  bool caretVisible = false;
  std::vector<Rect> selection;

  // "<Kind> '<text>' x,y wxh <style>" then " on", " hover", " active", " focused",
  // " disabled", " depth=N", " name=<name>" where they apply; numbers as %g.
  std::string ToString() const;
};

class RecordingGuiBackend final : public GuiBackend {
 public:
  explicit RecordingGuiBackend(Vector2 screenSize = {800, 600});
  ~RecordingGuiBackend() override;
  RecordingGuiBackend(const RecordingGuiBackend&) = delete;
  RecordingGuiBackend& operator=(const RecordingGuiBackend&) = delete;

  void BeginRepaint() override;
  void Draw(const DrawCall& call) override;
  std::span<const Event> Events() override;
  Vector2 ScreenSize() const override { return _screen; }
  void SetScreenSize(Vector2 size) { _screen = size; }

  // --- scripting the next frame's events ---
  void Push(const Event& e);
  void MoveTo(Vector2 p);
  void Press(Vector2 p, int button = 0);
  void DragTo(Vector2 p);  // a drag with the button held
  void Release(Vector2 p, int button = 0);
  void Click(Vector2 p) { Press(p); Release(p); }
  // A right click and then its context click.
  void ContextClick(Vector2 p);
  void Wheel(Vector2 p, Vector2 delta);
  void Key(KeyCode key, EventModifiers modifiers = EventModifiers::None);
  // One key-down per code point of the UTF-8 text.
  void Type(std::string_view utf8);

  const std::vector<RecordedCall>& calls() const { return _calls; }
  std::vector<std::string> Lines() const;
  // The first call of the last repaint with that text or name; nullptr when none.
  const RecordedCall* Find(std::string_view textOrName) const;
  int repaints() const { return _repaints; }

 private:
  Vector2 _screen;
  std::vector<Event> _scripted, _frame;
  std::vector<RecordedCall> _calls;
  Vector2 _pointer;
  int _repaints = 0;
  GuiBackend* _previous;
};

}  // namespace Engine::GUI
