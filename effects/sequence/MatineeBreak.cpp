#include "effects/sequence/MatineeBreak.h"

#include "base/components/CheckPoint.h"
#include "core/animation/FadeScreen.h"
#include "effects/sequence/Matinee.h"
#include "engine/core/Exceptions.h"

namespace Tarvo::Framework::Sequence {

void MatineeBreak::GetReferences() {
  DynamicBehaviour::GetReferences();
  _Matinee = GetComponent<Sequence::Matinee>();
  _CheckPoint = GetComponent<CheckPoint>();
  if (_Matinee == nullptr) throw Engine::MissingComponentException("MatineeBreak needs a Matinee component");
  if (_CheckPoint == nullptr) throw Engine::MissingComponentException("MatineeBreak needs a CheckPoint component");
}

void MatineeBreak::Update() {
  if (_IsBreaking) {
    if (!_BreakDelay.IsEnabled() || _BreakDelay.IsOver()) {
      Break();
      _BreakDelay.End();
      _IsBreaking = false;
      SetEnabled(false);
    }
  } else if (_Matinee != nullptr && _Matinee->IsPlaying() && StartDelay < _Matinee->PlaybackTime()) {
    if (!Engine::Input::GetKey(BreakKey)) {
      _KeyHoldTW.End();
    } else if (!_KeyHoldTW.IsEnabled()) {
      _KeyHoldTW.Begin(KeyHoldTime);
    } else if (_KeyHoldTW.IsOver()) {
      _KeyHoldTW.End();
      BreakStart();
      _BreakDelay.Begin(Delay);
      _IsBreaking = true;
    }
  }
  DynamicBehaviour::Update();
}

void MatineeBreak::BreakStart() {
  if (PauseOnBreak && _Matinee != nullptr) _Matinee->Pause();
  if (auto* fader = UI::FadeScreen::Instance()) fader->FadeToOne(Delay - 0.2f, false);
}

void MatineeBreak::Break() {
  if (_Matinee != nullptr) _Matinee->Stop(false);
  if (_CheckPoint != nullptr) _CheckPoint->Apply();
  if (auto* fader = UI::FadeScreen::Instance()) fader->FadeToZero(false);
}

}  // namespace Tarvo::Framework::Sequence
