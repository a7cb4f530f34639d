/*
 * Keeps a toggle's value, its graphic and its group in agreement. A click or submit goes through
 * InternalToggle to Set, which applies the group's rules, updates the graphic and raises the
 * event; the group in turn switches other toggles off by writing their state directly. A toggle
 * joins its group's list while it is enabled and leaves it when disabled or destroyed, so a
 * disabled toggle is outside the group's rules.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
  _group = Ref<ToggleGroup>(group);
  if (group != nullptr && isActiveAndEnabled()) group->RegisterToggle(*this);
  if (group != nullptr && _isOn && isActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::SetGraphic(Graphic* g) {
  _graphic = Ref<Graphic>(g);
  ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  // Written first so that AnyTogglesOn already sees the new value. Switching off the last one then
  // finds none on, and _isOn goes back to true.
  _isOn = on;
  ToggleGroup* group = _group.Get();
  if (group != nullptr && isActiveAndEnabled()) {
    if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
      _isOn = true;
      // The others raise their false before this toggle raises its own true.
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  // The last toggle on in a group that needs one stays on: no change to tell.
  if (notify && _isOn == on) _onValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::InternalToggle() {
  if (!IsInteractable()) return;
  ToggleGroup* group = _group.Get();
  // In a group that needs one toggle on, the one that is on stays on.
  if (_isOn && group != nullptr && !group->allowSwitchOff()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = _group.Get()) {
    group->RegisterToggle(*this);
    // The value may have changed while the toggle was out of the list, so the others are turned
    // off now.
    if (_isOn) group->NotifyToggleOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& t : _toggles)
    if (Toggle* p = t.Get(); p != nullptr && p->isOn()) on.push_back(p);
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool old = _allowSwitchOff;
  _allowSwitchOff = true;
  // Walks a copy, as a listener may change the group's list. The flag set above keeps Set from
  // forcing the last toggle back on.
  for (const auto& t : std::vector<Ref<Toggle>>(_toggles))
    if (Toggle* p = t.Get()) p->SetIsOn(false);
  _allowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  for (const auto& t : std::vector<Ref<Toggle>>(_toggles)) {
    Toggle* p = t.Get();
    if (p == nullptr || p == &toggle || !p->isOn()) continue;
    p->_isOn = false;
    p->ShowGraphic();
    if (sendCallback) p->_onValueChanged.Raise(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (const auto& t : _toggles)
    if (t.Get() == &toggle) return;
  _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  // Also clears out references whose toggle is gone.
  _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                 _toggles.end());
}

}  // namespace Engine::UI
