// Shadow and Outline: mesh effects of a graphic on the same object: the mesh drawn
// again below the graphic in effectColor, offset by effectDistance (once for a
// shadow, four times, at the corners, for an outline). useGraphicAlpha multiplies
// the effect's alpha by the graphic's.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {

class Shadow : public Component {
 public:
  Color effectColor = Color(0, 0, 0, 0.5f);
  Vector2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;
};

class Outline : public Shadow {};

}  // namespace Engine::UI
