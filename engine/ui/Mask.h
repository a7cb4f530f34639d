// Mask and RectMask2D: clip the drawing and the pointer hits of their element's
// children. A RectMask2D clips to the element's rectangle (its screen-aligned
// bounds) and has no graphic of its own. A Mask clips to its rectangle and also to
// the shape of its element's graphic: the alpha of its sprite (or other texture)
// where its triangles lie, so a round sprite makes a round window; masks inside
// masks show only where all of them do (see MaskCoverage). A Mask hides its own
// graphic unless showMaskGraphic, and clips either way; without a graphic it
// clips to its rectangle alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/FrameState.h"
#include "engine/ui/MaskCoverage.h"

namespace Engine::UI {

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool v) {
    _showMaskGraphic = v;
    detail::DrawChanged();
  }

  // The shape last made for the UI's walks (theirs alone).
  detail::MaskCoverage& coverage() { return _coverage; }

 private:
  bool _showMaskGraphic = true;
  detail::MaskCoverage _coverage;
};

class RectMask2D : public Component {};

}  // namespace Engine::UI
