// GUI: the immediate-mode GUI's calls, made from OnGUI hooks. Every call runs in
// every pass of the frame (layout, one per input event, layout, repaint): in an
// input pass a control reacts to the current event and may Use() it; in the
// repaint pass it hands its looks to the current GuiBackend. Rects are in the
// enclosing group's coordinates (y down); the matrix maps them to the screen.
// Controls are told apart by the order they are called in, so a frame must call
// the same controls in every pass. Calls without a style use the skin's.
// State (colour, enabled, depth, matrix, skin) is reset at the start of each
// pass. A call outside a pass draws nothing and reacts to nothing.
// Idle frames allocate nothing: text is borrowed, editing works in place.
//
// Sections: state - controls - textures - groups, scroll views, windows - focus.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/gui/GuiBackend.h"
#include "engine/math/Matrix4x4.h"

namespace Engine::GUI {

// A borrowed callable, for window functions: no allocation, valid for the call only.
template <class Sig>
class FunctionRef;
template <class R, class... A>
class FunctionRef<R(A...)> {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
  FunctionRef(F&& f)  // NOLINT: implicit, as lambdas are passed
      : _obj(const_cast<void*>(static_cast<const void*>(&f))),
        _call([](void* o, A... a) -> R { return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<A>(a)...); }) {}
  R operator()(A... a) const { return _call(_obj, std::forward<A>(a)...); }

 private:
  void* _obj;
  R (*_call)(void*, A...);
};

class GUI {
 public:
  // --- state ---
  static Color color();
  static void SetColor(const Color& c);
  static Color backgroundColor();
  static void SetBackgroundColor(const Color& c);
  static Color contentColor();
  static void SetContentColor(const Color& c);
  static bool enabled();
  static void SetEnabled(bool enabled);
  // Lower depth is drawn on top of higher depth.
  static int depth();
  static void SetDepth(int depth);
  static const Matrix4x4& matrix();
  static void SetMatrix(const Matrix4x4& m);
  // The skin in use: the one set in this pass, else the built-in skin.
  static GUISkin& skin();
  // Sets the skin for the rest of this pass (nullptr: the built-in skin) and answers
  // the one it replaces, for the caller to put back after its drawing. The GUI holds
  // a share of it, so a skin whose owner goes is never read freed.
  static std::shared_ptr<GUISkin> SetSkin(std::shared_ptr<GUISkin> skin);
  // Set when a control's value changed in this pass (callers may clear it).
  static bool changed();
  static void SetChanged(bool changed);
  // The matrix turned by `angle` degrees (clockwise on screen) / scaled about a point of the screen.
  static void RotateAroundPivot(float angle, Vector2 pivotPoint);
  static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint);

  // --- controls ---
  static void Box(const Rect& r, const GUIContent& c);
  static void Box(const Rect& r, const GUIContent& c, const GUIStyle& s);
  static void Label(const Rect& r, const GUIContent& c);
  static void Label(const Rect& r, const GUIContent& c, const GUIStyle& s);
  // True in the pass where a press that began on the button is released over it.
  static bool Button(const Rect& r, const GUIContent& c);
  static bool Button(const Rect& r, const GUIContent& c, const GUIStyle& s);
  // True at the press and in every repaint while it is held over the button.
  static bool RepeatButton(const Rect& r, const GUIContent& c);
  static bool RepeatButton(const Rect& r, const GUIContent& c, const GUIStyle& s);
  static bool Toggle(const Rect& r, bool value, const GUIContent& c);
  static bool Toggle(const Rect& r, bool value, const GUIContent& c, const GUIStyle& s);
  // Edit `text` in place while the field has keyboard focus (a click gives it). maxLength
  // counts UTF-16 units (-1: none); a longer text is cut to it. True when it changed.
  static bool TextField(const Rect& r, std::string& text, int maxLength = -1);
  static bool TextField(const Rect& r, std::string& text, int maxLength, const GUIStyle& s);
  // As TextField; Return adds a line break.
  static bool TextArea(const Rect& r, std::string& text, int maxLength = -1);
  static bool TextArea(const Rect& r, std::string& text, int maxLength, const GUIStyle& s);
  // As TextField, shown as one mask character per character.
  static bool PasswordField(const Rect& r, std::string& password, char32_t mask, int maxLength = -1);
  static bool PasswordField(const Rect& r, std::string& password, char32_t mask, int maxLength, const GUIStyle& s);
  // The value between the ends (either order), set by pressing and dragging.
  static float HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue);
  static float HorizontalSlider(const Rect& r, float value, float leftValue, float rightValue, const GUIStyle& slider, const GUIStyle& thumb);
  static float VerticalSlider(const Rect& r, float value, float topValue, float bottomValue);
  static float VerticalSlider(const Rect& r, float value, float topValue, float bottomValue, const GUIStyle& slider, const GUIStyle& thumb);
  // Cells laid out xCount to a row; answers the index clicked, else `selected`.
  static int SelectionGrid(const Rect& r, int selected, std::span<const GUIContent> contents, int xCount);
  static int SelectionGrid(const Rect& r, int selected, std::span<const GUIContent> contents, int xCount, const GUIStyle& s);
  // One row of cells.
  static int Toolbar(const Rect& r, int selected, std::span<const GUIContent> contents);
  static int Toolbar(const Rect& r, int selected, std::span<const GUIContent> contents, const GUIStyle& s);

  // --- textures ---
  // imageAspect 0: the texture's own. A null texture draws nothing.
  static void DrawTexture(const Rect& r, const UI::Texture* texture, ScaleMode mode = ScaleMode::StretchToFill,
                          bool alphaBlend = true, float imageAspect = 0.0f);
  // texCoords: the part of the texture drawn, 0..1 from the bottom-left.
  static void DrawTextureWithTexCoords(const Rect& r, const UI::Texture* texture, const Rect& texCoords, bool alphaBlend = true);
  // Where a texture lands in `r` and which part of it shows (the scale modes' rules).
  static void CalculateScaledTextureRects(const Rect& r, ScaleMode mode, float imageAspect, Rect& outScreen, Rect& outTexCoords);

  // --- groups, scroll views, windows ---
  // Later rects are relative to the group's corner and clipped to it. Ends must match.
  static void BeginGroup(const Rect& r);
  static void BeginGroup(const Rect& r, const GUIContent& c, const GUIStyle& s);
  static void EndGroup();
  // A view of viewRect through `position`. Answers the scroll position, moved by a
  // wheel that the view's contents left unused (handled at EndScrollView, applied
  // from the next begin of the same view, in a later pass of the same frame).
  static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                 bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
  static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                 bool alwaysShowHorizontal, bool alwaysShowVertical,
                                 const GUIStyle& horizontalScrollbar, const GUIStyle& verticalScrollbar);
  static void EndScrollView(bool handleScrollWheel = true);
  // Draws the window, runs `func(id)` inside it as a group, and answers its rect (moved by DragWindow).
  static Rect Window(int id, const Rect& clientRect, FunctionRef<void(int)> func, const GUIContent& text);
  static Rect Window(int id, const Rect& clientRect, FunctionRef<void(int)> func, const GUIContent& text, const GUIStyle& s);
  // Inside a window function: pressing in `dragArea` (window coordinates) and dragging moves the window.
  static void DragWindow(const Rect& dragArea);
  static void DragWindow();

  // --- focus ---
  // The name given to the next control that is called.
  static void SetNextControlName(std::string_view name);
  // The name of the control with keyboard focus; empty when it has none.
  static std::string_view GetNameOfFocusedControl();
  // Keyboard focus goes to the control of that name at the end of the next repaint
  // (none when no control has it then).
  static void FocusControl(std::string_view name);

  // --- for the pass driver, backends and tests ---
  static int hotControl();
  static int keyboardControl();
  static void SetKeyboardControl(int id);
  static void BeginPass(const Event& e);
  static void EndPass();
  static bool inPass();
  // A screen point (pixels, y up from the bottom-left, as the pointer reports it) in
  // GUI coordinates (y down from the top-left): the one conversion between the two.
  static Vector2 ScreenPositionToGUI(Vector2 screenPoint);
  // Maps a point between the screen and the matrix's GUI space.
  static Vector2 GUIToScreenPoint(Vector2 p);
  static Vector2 ScreenToGUIPoint(Vector2 p);
  static void ResetForTests();
};

}  // namespace Engine::GUI
