// Mask and RectMask2D: clip the drawing and the pointer hits of their element's
// children to the element's rectangle (its screen-aligned bounds). A Mask hides its
// own graphic unless showMaskGraphic; a RectMask2D has no graphic of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/FrameState.h"

namespace Engine::UI {

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool v) {
    _showMaskGraphic = v;
    detail::DrawChanged();
  }

 private:
  bool _showMaskGraphic = true;
};

class RectMask2D : public Component {};

}  // namespace Engine::UI
