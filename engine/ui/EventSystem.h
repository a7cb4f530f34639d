// EventSystem: turns pointer and key input into UI events. The pointer event goes to
// the topmost raycast target under the pointer (CanvasUpdate::RaycastAll), then up
// from it to the first object with a handler for that event:
//   move       exit on the objects left, enter on the objects now under the pointer
//   down       down handler; the object becomes the pressed one and the selection
//   up         up handler on the pressed object; click on it when the pointer is
//              released over the same click handler and no drag took the press
//   drag       begin-drag once the pointer moved dragThreshold pixels, then drag, and
//              end-drag on release
//   scroll     scroll handler under the pointer
// Keys go to the selected object's key handler first (an input field keeps the keys
// it edits with); what it leaves: Return and Space submit to the selected object,
// the arrows move the selection by the controls' navigation (the first control in
// reading order, top to bottom and left to right, when none is selected), and Tab
// and Shift+Tab move it to the next and previous control in reading order, wrapping,
// at the end of the frame unless something else moved the selection in that frame
// (a page with its own tab order). Escape is the back key: it raises backKey, sets
// backKeyDown() for the frame, and sends cancel to the selected object. Pointer
// positions are screen pixels, y up.
// Handler pointers and the objects in PointerEventData are valid during the call only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasUpdate.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// A, C, V and X come with the command modifier (Ctrl, or Cmd): select all, copy,
// paste and cut in a text field; typed letters arrive as text input.
enum class Key { None, Backspace, Delete, Tab, Return, Escape, Space, LeftArrow, RightArrow, UpArrow, DownArrow, Home, End, A, C, V, X };

struct PointerEventData {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  RaycastHit pointerCurrentRaycast;
  SceneObject* pointerEnter = nullptr;
  SceneObject* pointerPress = nullptr;
  SceneObject* rawPointerPress = nullptr;
  SceneObject* pointerDrag = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  bool used = false;
  void Use() { used = true; }
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit() = 0; };
class ICancelHandler { public: virtual ~ICancelHandler() = default; virtual void OnCancel() = 0; };
// Keys and typed text while selected (input fields). OnKey answers whether it used
// the key; one it leaves navigates or submits.
class IKeyInputHandler {
 public:
  virtual ~IKeyInputHandler() = default;
  virtual bool OnKey(Key key) = 0;
  virtual void OnTextInput(std::string_view text) = 0;
};

class EventSystem {
 public:
  // Pointer input, in screen pixels (y up). The mouse is pointer -1.
  static void PointerMove(const Vector2& position);
  static void PointerDown(const Vector2& position, PointerButton button = PointerButton::Left);
  static void PointerUp(const Vector2& position, PointerButton button = PointerButton::Left);
  static void Scroll(const Vector2& position, const Vector2& delta);
  // `shift`: a shift key is held (Shift+Tab goes back; shift+arrows select text);
  // `command`: Ctrl or Cmd is held (a text field's copy and paste).
  static void KeyDown(Key key, bool shift = false, bool command = false);
  // Whether shift, or the command modifier, was held with the key being handled.
  static bool shiftHeld();
  static bool commandHeld();
  // The modifier keys held now, told before pointer input (a shift+click extends a
  // text selection).
  static void SetModifiers(bool shift, bool command);
  static void TextInput(std::string_view utf8);

  // A click as the user would make it: down and up at the point.
  static void ClickAt(const Vector2& position);
  // A click on the object itself (down, up and click handlers), bypassing raycasts.
  static void Click(SceneObject& object);

  static SceneObject* currentSelectedGameObject();
  static void SetSelectedGameObject(SceneObject* object);
  // The first object under the point that takes a pointer event, or nullptr.
  static SceneObject* ObjectUnder(const Vector2& position);
  static bool IsPointerOverGameObject();
  static Vector2 pointerPosition();

  static bool backKeyDown();
  static Event<>& backKey();
  // Every typed text, whatever is selected (before the selected object gets it).
  static Event<std::string_view>& textTyped();
  // Clears the per-frame key flags (the backend calls it after each frame).
  static void EndFrame();

  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  static void Reset();

  // The handler-carrying object at or above `start` for handler type T, or nullptr.
  template <class T>
  static SceneObject* GetEventHandler(SceneObject* start);
};

// Calls fn on every active and enabled component of `object` implementing T;
// false when there was none.
template <class T, class F>
bool ExecuteEvent(SceneObject& object, F&& fn);

}  // namespace Engine::UI

#include "engine/ui/EventSystem.inl"
