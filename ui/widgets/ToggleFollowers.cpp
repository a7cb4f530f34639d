/*
 * Drives colours, transforms and objects from a toggle on the same object. ToggleColor polls the
 * toggle in Update and blends toward the colour of the state it reads, whereas ToggleInOut and
 * ToggleObject subscribe to onValueChanged in Awake and unsubscribe in OnDestroy with the stored
 * token. All three look the toggle up once in Awake and go through a Ref afterwards, checking it
 * for null at each use.
 */
#include "ui/widgets/ToggleFollowers.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "ui/animation/InOutTransform.h"

namespace Tarvo::Framework::UI {

// ---- ToggleColor ----

void ToggleColor::Awake() {
  _Toggle = Engine::Ref<Engine::UI::Toggle>(GetComponent<Engine::UI::Toggle>());
  // The tween's first value is transparent black, as a new tween's is.
  _Color.From = Engine::Color(0, 0, 0, 0);
  _Color.To = Engine::Color(0, 0, 0, 0);
}

void ToggleColor::BlendTo(ToggleState state) {
  switch (state) {
    case ToggleState::Checked: _Color.Begin(On, BlendTime); break;
    case ToggleState::Unchecked: _Color.Begin(Off, BlendTime); break;
    case ToggleState::Disabled: _Color.Begin(Disable, BlendTime); break;
    // None starts no blend, so whatever the tween was doing goes on.
    case ToggleState::None: break;
  }
}

void ToggleColor::SetState(ToggleState state) {
  // Without this check a repeated call would begin the same blend again.
  if (state == _State) return;
  _State = state;
  BlendTo(state);
}

// Leaves _State alone, so the given colour lasts until the next change of state begins another
// blend.
void ToggleColor::SetColor(const Engine::Color& color) { _Color.Begin(color, BlendTime); }

void ToggleColor::Update() {
  Engine::UI::Toggle* toggle = _Toggle.Get();
  Engine::UI::Graphic* target = Target.Get();
  if (toggle == nullptr || target == nullptr) return;
  // Not being interactable outranks isOn(): a checked toggle that is locked counts as Disabled.
  const ToggleState wanted = !toggle->interactable() ? ToggleState::Disabled
                             : toggle->isOn()        ? ToggleState::Checked
                                                     : ToggleState::Unchecked;
  if (wanted != _State) {
    _State = wanted;
    BlendTo(wanted);
  }
  // Written on each update, not only on a state change, so the target follows the blend; a colour
  // set on it elsewhere is overwritten.
  target->SetColor(_Color.Value());
}

// ---- ToggleInOut ----

void ToggleInOut::Awake() {
  Engine::UI::Toggle* toggle = GetComponent<Engine::UI::Toggle>();
  if (toggle == nullptr) return;
  _Toggle = Engine::Ref<Engine::UI::Toggle>(toggle);
  // The bool argument is ignored, as Changed reads isOn() from the toggle itself.
  _Token = toggle->onValueChanged().Add([self = Engine::Ref<ToggleInOut>(this)](bool) {
    if (auto* s = self.Get()) s->Changed();
  });
  // The starting state uses InNow or OutNow; later changes go through In and Out.
  if (InOutTransform* t = Target.Get()) {
    if (toggle->isOn()) t->InNow();
    else t->OutNow();
  }
}

void ToggleInOut::Changed() {
  Engine::UI::Toggle* toggle = _Toggle.Get();
  InOutTransform* t = Target.Get();
  if (toggle == nullptr || t == nullptr) return;
  if (toggle->isOn()) t->In();
  else t->Out();
}

void ToggleInOut::OnDestroy() {
  if (Engine::UI::Toggle* toggle = _Toggle.Get()) toggle->onValueChanged().Remove(_Token);
}

// ---- ToggleObject ----

void ToggleObject::Awake() {
  Engine::UI::Toggle* toggle = GetComponent<Engine::UI::Toggle>();
  if (toggle != nullptr) {
    _Toggle = Engine::Ref<Engine::UI::Toggle>(toggle);
    _Token = toggle->onValueChanged().Add([self = Engine::Ref<ToggleObject>(this)](bool) {
      if (auto* s = self.Get()) s->UpdateObjects();
    });
  }
  // Brings both objects in line with the toggle before its first change; without a toggle they are
  // left as they are.
  UpdateObjects();
}

void ToggleObject::UpdateObjects() {
  Engine::UI::Toggle* toggle = _Toggle.Get();
  if (toggle == nullptr) return;
  if (Engine::SceneObject* on = On.Get()) on->SetActive(toggle->isOn());
  if (Engine::SceneObject* off = Off.Get()) off->SetActive(!toggle->isOn());
}

void ToggleObject::OnDestroy() {
  // _Toggle is set only where the token was obtained, so a toggle found here goes with a token
  // from Add.
  if (Engine::UI::Toggle* toggle = _Toggle.Get()) toggle->onValueChanged().Remove(_Token);
}

}  // namespace Tarvo::Framework::UI
