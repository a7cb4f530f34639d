#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

std::vector<Ref<Selectable>>& Enabled() {
  static std::vector<Ref<Selectable>> enabled;
  return enabled;
}

Vector2 Way(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
  }
  return {0, 0};
}

// Screen corners: lower left, upper left, upper right, lower right.
bool Corners(const Selectable& s, Vector2 out[4]) {
  const auto* rt = s.gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return false;
  Vector3 c[4];
  rt->GetWorldCorners(c);
  for (int i = 0; i < 4; ++i) out[i] = Vector2(c[i].x, c[i].y);
  return true;
}

}  // namespace

const std::vector<Ref<Selectable>>& Selectable::allSelectables() { return Enabled(); }

Vector2 Selectable::ScreenCenter() const {
  Vector2 c[4];
  if (!Corners(*this, c)) {
    const Vector3 p = transform().position();
    return {p.x, p.y};
  }
  return (c[0] + c[2]) * 0.5f;
}

void Selectable::SetSelectOn(MoveDirection direction, Selectable* target) {
  _selectOn[static_cast<int>(direction)] = Ref<Selectable>(target);
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
  const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
  switch (_navigation) {
    case Navigation::None: return nullptr;
    case Navigation::Horizontal:
      if (!horizontal) return nullptr;
      break;
    case Navigation::Vertical:
      if (horizontal) return nullptr;
      break;
    case Navigation::Automatic: break;
    case Navigation::Explicit: {
      Selectable* target = _selectOn[static_cast<int>(direction)].Get();
      return target != nullptr && target->IsInteractable() ? target : nullptr;
    }
  }
  const Vector2 way = Way(direction);
  // From the middle of the edge that faces that way.
  Vector2 c[4];
  Vector2 from = ScreenCenter();
  if (Corners(*this, c)) {
    const Vector2 half = (c[2] - c[0]) * 0.5f;
    from = from + Vector2(way.x * std::abs(half.x), way.y * std::abs(half.y));
  }
  Selectable* best = nullptr;
  float bestScore = 0;
  for (const Ref<Selectable>& ref : Enabled()) {
    Selectable* other = ref.Get();
    if (other == nullptr || other == this || other->navigation() == Navigation::None || !other->IsInteractable())
      continue;
    const Vector2 to = other->ScreenCenter() - from;
    const float along = Vector2::Dot(way, to);
    if (along <= 0) continue;
    // Straight ahead and near scores highest.
    const float score = along / std::max(to.sqrMagnitude(), 1e-6f);
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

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

void Selectable::OnEnable() {
  Enabled().emplace_back(this);
  DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<Selectable>& r) { return r.Get() == this || r.Get() == nullptr; });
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
