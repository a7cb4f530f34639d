// GuiBackend: where the immediate-mode GUI draws and where its input comes from.
// During the repaint pass every control hands the backend one DrawCall per part
// it shows (a slider's track and thumb, each cell of a grid); the call's views
// and pointers are valid only during Draw(). Events() are this frame's input
// events in order (GUI coordinates), read once per frame by the pass driver.
// One backend is current at a time; it is not owned here (whoever sets it unsets
// it before it dies). Main thread only.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace Engine::GUI {

enum class ControlKind {
  Box, Label, Button, RepeatButton, Toggle, TextField, TextArea, PasswordField,
  HorizontalSlider, HorizontalSliderThumb, VerticalSlider, VerticalSliderThumb,
  SelectionGrid, Toolbar, Texture, ScrollView, HorizontalScrollbar, VerticalScrollbar,
  ScrollbarThumb, Group, Window,
};
const char* ToString(ControlKind kind);

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct DrawCall {
  ControlKind kind = ControlKind::Box;
  int controlId = 0;
  Rect rect;                 // in screen GUI coordinates before the matrix (groups applied)
  Rect clip;                 // the enclosing group's visible area, same space
  std::string_view text;     // what is shown (a password field's mask characters)
  const UI::Texture* image = nullptr;
  Rect texCoords{0, 0, 1, 1};  // the part of the image drawn (textures)
  bool alphaBlend = true;
  const GUIStyle* style = nullptr;
  Color color{1, 1, 1, 1};            // GUI.color times backgroundColor (backgrounds) or contentColor (text)
  Color backgroundColor{1, 1, 1, 1};  // GUI.color x GUI.backgroundColor
  Color contentColor{1, 1, 1, 1};     // GUI.color x GUI.contentColor
  Matrix4x4 matrix = Matrix4x4::identity;
  bool enabled = true;
  int depth = 0;
  std::string_view name;     // the control's name (SetNextControlName), empty when none
  bool on = false;           // a toggle or grid cell that is on
  bool hover = false, active = false, focused = false;
  float value = 0.0f;        // sliders: the value
  // A focused text field: its selection's rectangles (one a line, drawn under the
  // text) and its caret, in the space of rect; the caret blinks (caretVisible).
  std::span<const Rect> selection;
  Rect caret;
  bool caretVisible = false;
};

class GuiBackend {
 public:
  virtual ~GuiBackend() = default;

  virtual void BeginRepaint() {}
  virtual void Draw(const DrawCall& call) = 0;
  virtual void EndRepaint() {}
  // The size text takes in a style (wrapped to wrapWidth when above 0). The default
  // estimates from the font size: half an em per code point, lines of 1.2 em.
  virtual Vector2 MeasureText(std::string_view text, const GUIStyle& style, float wrapWidth) const;
  virtual std::span<const Event> Events() = 0;
  // The screen in GUI units.
  virtual Vector2 ScreenSize() const = 0;
  // Where a caret after `offset` bytes of the one-line `line` stands, from the left
  // edge of the line as it is drawn, and whether the line reads right to left (the
  // arrows then step backwards through it). The defaults: left to right, measured
  // by MeasureText.
  virtual float CaretX(std::string_view line, std::size_t offset, const GUIStyle& style) const;
  virtual bool RightToLeft(std::string_view line) const { return false; }
  // The clipboard that copy, cut and paste use: the platform's where there is one,
  // else one kept in the process.
  virtual std::string ClipboardText() const;
  virtual void SetClipboardText(std::string_view text);

  static void SetCurrent(GuiBackend* backend);
  static GuiBackend* Current();
};

}  // namespace Engine::GUI
