// Toggle: an on/off selectable; a click flips isOn and shows or hides its graphic
// (the check mark). In a ToggleGroup at most one toggle is on; with allowSwitchOff
// false the one that is on cannot be clicked off. onValueChanged gets the new value,
// only when it changed.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  // Sets the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return _graphic.Get(); }
  void SetGraphic(Graphic* g);
  Event<bool>& onValueChanged() { return _onValueChanged; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override { InternalToggle(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void InternalToggle();
  void ShowGraphic();

  bool _isOn = false;
  Ref<ToggleGroup> _group;
  Ref<Graphic> _graphic;
  Event<bool> _onValueChanged;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();
  // Turns the other toggles of the group off (the toggle that just came on stays).
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);

 private:
  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine::UI
