#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool v) {
  if (v == _interactable) return;
  _interactable = v;
  if (!v && EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  DoStateTransition(currentSelectionState(), false);
}

bool Selectable::IsInteractable() const {
  if (!_interactable || !isActiveAndEnabled()) return false;
  // The walk up the groups runs only when some group or parent changed since.
  if (_groupsVersion != CanvasGroup::InteractionVersion()) {
    _groupsAllow = CanvasGroup::AllowsInteraction(gameObject());
    _groupsVersion = CanvasGroup::InteractionVersion();
  }
  return _groupsAllow;
}

void Selectable::SetColors(const ColorBlock& c) {
  _colors = c;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetTransition(Transition t) {
  _transition = t;
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  _targetGraphic = Ref<Graphic>(g);
  DoStateTransition(currentSelectionState(), true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (!IsInteractable()) return;
  EventSystem::SetSelectedGameObject(&gameObject());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  _shown = state;
  _shownOnce = true;
  if (_transition != Transition::ColorTint) return;
  Graphic* g = _targetGraphic.Get();
  if (g == nullptr) return;
  Color c = _colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = _colors.normalColor; break;
    case SelectionState::Highlighted: c = _colors.highlightedColor; break;
    case SelectionState::Pressed: c = _colors.pressedColor; break;
    case SelectionState::Selected: c = _colors.selectedColor; break;
    case SelectionState::Disabled: c = _colors.disabledColor; break;
  }
  g->CrossFadeColor(c * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::OnEnable() { DoStateTransition(currentSelectionState(), true); }

void Selectable::OnDisable() {
  _pointerInside = _pointerDown = _hasSelection = false;
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
  const SelectionState state = currentSelectionState();
  if (!_shownOnce || state != _shown) DoStateTransition(state, false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  _pointerDown = true;
  _pointerInside = true;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  _pointerDown = false;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnSelect() {
  _hasSelection = true;
  DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnDeselect() {
  _hasSelection = false;
  DoStateTransition(currentSelectionState(), false);
}

}  // namespace Engine::UI
