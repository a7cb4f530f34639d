// FixedScreenHeight: sets its size-delta height to Factor times the screen's
// height, again when Factor changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tarvo::Framework::UI {

class FixedScreenHeight : public Engine::Component {
 public:
  float Factor = 0.05f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _PreFactor = 0;
  Engine::Ref<Engine::UI::RectTransform> _RT;
};

}  // namespace Tarvo::Framework::UI
