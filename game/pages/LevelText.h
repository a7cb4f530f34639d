// LevelText: the level "GL" in Persian digits when enabled; empty at level 0.
// Without a text component it shows nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
}

class LevelText : public Engine::Component {
 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Ref<Engine::UI::Text> _Text;
};
