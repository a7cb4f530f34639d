// InOutPage and InOutDialog: pages and dialogs with a timed in phase after they are
// shown and a timed out phase before they are hidden. During a phase they are busy
// (the page stack waits) and refuse back requests. OnIn/OnOut (raising In/Out) run
// when a phase begins, so subclasses start their animations there:
//   new show     object on, In raised at once; interactable and OnShow when the in phase ends
//   final hide   Out raised at once; off, not interactable and OnHide when the out phase ends
//   covered by a dialog (or by a page while not VisibleOnTop): hidden at once, no phase
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/Dialog.h"

namespace Tarvo::Framework::UI {

// The fields and phase clock both kinds share.
struct InOutPhases {
  bool RealTime = true;
  float InDelay = 1.0f;
  float OutDelay = 1.0f;
  TimeWatch _InTW;
  TimeWatch _OutTW;
  bool _WasInStack = false;
  bool _IsInStack = false;
  bool _ByDialog = false;

  bool Running() const { return _InTW.IsEnabled() || _OutTW.IsEnabled(); }
  void BeginIn() { _InTW.Begin(InDelay, RealTime); }
  void BeginOut() { _OutTW.Begin(OutDelay, RealTime); }
};

class InOutPage : public MenuPage, public InOutPhases {
 public:
  InOutPage() { Hideable = true; }

  bool IsBusy() const override { return Running(); }
  void Show(bool wasInStack) override;
  void Hide(bool pushToStack, bool byDialog) override;
  bool AllowBack() override { return !Running(); }

  Engine::Event<Engine::Object*, const Engine::EventArgs&> In;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Out;

 protected:
  void Update() override;
  virtual void OnIn();
  virtual void OnOut();
};

class InOutDialog : public Dialog, public InOutPhases {
 public:
  bool IsBusy() const override { return Running(); }
  void Show(bool wasInStack) override;
  void Hide(bool pushToStack, bool byDialog) override;
  bool AllowBack() override { return Running() ? false : Dialog::AllowBack(); }

  Engine::Event<Engine::Object*, const Engine::EventArgs&> In;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> Out;

 protected:
  void Update() override;
  virtual void OnIn();
  virtual void OnOut();
};

}  // namespace Tarvo::Framework::UI
