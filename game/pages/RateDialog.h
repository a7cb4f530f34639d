// The rate prompt: five stars; lighting the fifth, or submitting, opens this
// app's rating page in its store, marks the profile rated (the result page then
// never offers the prompt again) and closes the dialog with OK.
// RateStar finds its dialog among its parents on first use; a star without one
// does nothing. The stars are the dialog's RateStar children in hierarchy order,
// taken when the dialog is created.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/pages/UIDialog.h"

class RateStar;

class RateDialog : public UIDialog {
 public:
  // Lights the stars up to index; index 4 submits.
  void Select(int index);
  // Bound to a button.
  void Submit();
  const std::vector<Engine::Ref<RateStar>>& Stars() const { return _Stars; }

 protected:
  void Awake() override;

 private:
  std::vector<Engine::Ref<RateStar>> _Stars;
};

class RateStar : public Engine::Component {
 public:
  // Set in the editor.
  int Index = 0;
  Engine::Ref<Engine::SceneObject> On;

  bool IsOn() const { return On && On->ActiveSelf(); }
  void SetIsOn(bool on) { SetObjectActive(On, on); }
  // Bound to the star's button.
  void Select();

 private:
  Engine::Ref<RateDialog> _Dialog;
};
