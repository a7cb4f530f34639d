/*
 * Puts timed phases around the base Show and Hide. Show and Hide store their arguments, start a
 * clock and raise In or Out; Update passes the stored arguments to the base call when the clock
 * runs out. Where no phase is wanted, the base call is made directly.
 */
#include "ui/pages/InOutPage.h"

#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::UI {

// ---- InOutPage ------------------------------------------------------------------

void InOutPage::Show(bool wasInStack) {
  _WasInStack = wasInStack;
  SetVisible();
  gameObject().SetActive(true);
  _OutTW.End();
  // Back from under a dialog, or from under a page while it stayed drawn: no phase.
  if (wasInStack && (!VisibleOnTop || _ByDialog)) {
    // _ByDialog still holds the value of the last Hide. A VisibleOnTop page that went under
    // another page had an out phase, so it gets an in phase here.
    BasePage::Show(true);
    return;
  }
  BeginIn();
  OnIn();
}

void InOutPage::Hide(bool pushToStack, bool byDialog) {
  _ByDialog = byDialog;
  _IsInStack = pushToStack;
  if (!pushToStack || (VisibleOnTop && !byDialog)) {
    BeginOut();
    _InTW.End();
    OnOut();
    return;
  }
  BasePage::Hide(true, byDialog);
}

void InOutPage::Update() {
  MenuPage::Update();
  if (_InTW.IsEnabledAndOver()) {
    // Ended before the base call, so the page is no longer busy when that call runs.
    _InTW.End();
    BasePage::Show(_WasInStack);
  } else if (_OutTW.IsEnabledAndOver()) {
    _OutTW.End();
    BasePage::Hide(_IsInStack, _ByDialog);
    // Under another page, a VisibleOnTop page stays on through its out phase and is switched off
    // here.
    if (_IsInStack && !_ByDialog && VisibleOnTop) gameObject().SetActive(false);
  }
}

void InOutPage::OnIn() { In.Raise(this, Engine::EventArgs::Empty); }
void InOutPage::OnOut() { Out.Raise(this, Engine::EventArgs::Empty); }

// ---- InOutDialog ----------------------------------------------------------------

void InOutDialog::Show(bool wasInStack) {
  _WasInStack = wasInStack;
  SetVisible();
  gameObject().SetActive(true);
  if (wasInStack) {
    BasePage::Show(true);
    return;
  }
  BeginIn();
  _OutTW.End();
  OnIn();
}

void InOutDialog::Hide(bool pushToStack, bool byDialog) {
  _ByDialog = byDialog;
  _IsInStack = pushToStack;
  // Stops an unfinished in phase, so that Update cannot finish the show after the hide.
  _InTW.End();
  if (pushToStack) {
    Dialog::Hide(true, byDialog);
    return;
  }
  BeginOut();
  OnOut();
}

void InOutDialog::Update() {
  Dialog::Update();
  if (_InTW.IsEnabledAndOver()) {
    _InTW.End();
    BasePage::Show(_WasInStack);
  }
  if (_OutTW.IsEnabledAndOver()) {
    // Must end first: Dialog::Hide calls the response and may show the next request, which can
    // start new phases.
    _OutTW.End();
    Dialog::Hide(_IsInStack, _ByDialog);
  }
}

void InOutDialog::OnIn() { In.Raise(this, Engine::EventArgs::Empty); }
void InOutDialog::OnOut() { Out.Raise(this, Engine::EventArgs::Empty); }

}  // namespace Tarvo::Framework::UI
