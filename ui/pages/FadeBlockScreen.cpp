/*
 * Block and Unblock drive a Fading, while _OutTW holds back the base Unblock until Update sees the
 * fade-out time run out.
 */
#include "ui/pages/FadeBlockScreen.h"

#include "core/animation/Fading.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::UI {

void FadeBlockScreen::FindFading() {
  if (_FadingLooked && _Fading) return;
  _FadingLooked = true;
  _Fading = Engine::Ref<Tarvo::Framework::Fading>(GetComponent<Tarvo::Framework::Fading>());
  // Starts clear, so the first Block fades up from zero.
  if (Tarvo::Framework::Fading* f = _Fading.Get()) f->FullyTransparent();
}

void FadeBlockScreen::Block() {
  BlockScreen::Block();
  FindFading();
  if (Tarvo::Framework::Fading* f = _Fading.Get()) f->FadeTo(Alpha, f->FadeOutTime);
  // Cancels a pending switch-off, which would otherwise end this new block.
  _OutTW.End();
}

void FadeBlockScreen::Unblock() {
  // The blocked state ends at once; only the switch-off waits.
  SetIsBlocked(false);
  FindFading();
  if (!gameObject().ActiveSelf()) return;
  Tarvo::Framework::Fading* f = _Fading.Get();
  if (f != nullptr) f->FadeToZero(false);
  _OutTW.Begin(f != nullptr ? f->FadeInTime : 0.0f);
}

void FadeBlockScreen::Update() {
  if (_OutTW.IsEnabled() && _OutTW.IsOver()) {
    _OutTW.End();
    BlockScreen::Unblock();
  }
}

}  // namespace Tarvo::Framework::UI
