// SoundButton: mutes or unmutes everything (the master volume) and shows On above
// a master volume of 0.01, else Off. Without the game's settings root it shows
// Off and toggles nothing. Unset objects are skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SoundButton : public Engine::Component {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> On;
  Engine::Ref<Engine::SceneObject> Off;

  // Bound to the button: 0 above a master volume of 0.1, else 1, written at once.
  void ToggleSound();
  void RefreshImage();

 protected:
  void Start() override;
};
