// FadeScreen: the application's one full-screen fader - a Fading whose graphic
// covers the whole screen, drawn above everything else. The first live one is
// Instance and, at the scene root, survives scene loads; a later one at the scene
// root destroys its object at creation, one below a parent stays inert (neither
// fades on creation nor registers). Destroying Instance clears it. Scene loading,
// the menus and the game cover and uncover the screen through Instance.
#pragma once

#include "core/animation/Fading.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Tarvo::Framework::UI {

class FadeScreen : public Tarvo::Framework::Fading {
 public:
  // The live fader, or nullptr.
  static FadeScreen* Instance() { return _Instance.Get(); }

  // The usual cover: a canvas above every other (sorting order `order`) with one
  // stretched image of `color` that the fader drives; made at the scene root.
  static FadeScreen& CreateCover(const Engine::Color& color, int order = 32000);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Engine::Ref<FadeScreen> _Instance;
};

}  // namespace Tarvo::Framework::UI
