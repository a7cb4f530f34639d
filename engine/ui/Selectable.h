// Selectable: the base of the interactive controls. It follows the pointer and the
// selection through five states and tints its target graphic with the colour block
// of the state (multiplied by colorMultiplier, faded over fadeDuration seconds of
// real time). It is interactable when its own flag is set and every canvas group
// above it allows interaction; otherwise it shows the disabled colour and ignores
// input.
//   state        when
//   Normal       none of the below
//   Highlighted  the pointer is over it
//   Pressed      the pointer went down on it and is still over it
//   Selected     it holds the selection
//   Disabled     not interactable
// Keyboard navigation: FindSelectable(direction) is the control the arrows move the
// selection to, by the navigation mode: Horizontal only left and right, Vertical
// only up and down, Automatic both, to the interactable control whose centre lies
// most squarely and nearest that way from the edge of this one; Explicit the
// control set for that direction. Controls with mode None are never moved to.
// allSelectables() lists the enabled controls, in the order they were enabled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace Engine::UI {

class Graphic;

struct ColorBlock {
  Color normalColor = Color(1, 1, 1, 1);
  Color highlightedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1);
  Color pressedColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 1);
  Color selectedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1);
  Color disabledColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static ColorBlock defaultColorBlock() { return {}; }
  bool operator==(const ColorBlock&) const = default;
};

enum class MoveDirection { Left, Up, Right, Down };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
  // None: a press does not select it (so it never shows the selected colour).
  enum class Navigation { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool v);
  // Own flag, active and enabled, and allowed by the canvas groups above.
  bool IsInteractable() const;
  const ColorBlock& colors() const { return _colors; }
  void SetColors(const ColorBlock& c);
  Transition transition() const { return _transition; }
  void SetTransition(Transition t);
  Graphic* targetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* g);
  SelectionState currentSelectionState() const;
  Navigation navigation() const { return _navigation; }
  void SetNavigation(Navigation n) { _navigation = n; }
  // Takes the selection.
  void Select();
  // Explicit navigation's neighbour that way (nullptr: none).
  void SetSelectOn(MoveDirection direction, Selectable* target);
  Selectable* FindSelectable(MoveDirection direction) const;
  // The centre of the control in screen pixels.
  Vector2 ScreenCenter() const;
  static const std::vector<Ref<Selectable>>& allSelectables();

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Canvas groups may change without telling: the tint is checked each frame.
  void Update() override;
  void DoStateTransition(SelectionState state, bool instant);

  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _hasSelection = false;

 private:
  bool _interactable = true;
  ColorBlock _colors;
  Transition _transition = Transition::ColorTint;
  Navigation _navigation = Navigation::Automatic;
  Ref<Graphic> _targetGraphic;
  Ref<Selectable> _selectOn[4];
  SelectionState _shown = SelectionState::Normal;
  bool _shownOnce = false;
  mutable std::uint64_t _groupsVersion = 0;  // CanvasGroup::InteractionVersion() of _groupsAllow
  mutable bool _groupsAllow = true;
};

}  // namespace Engine::UI
