// SoftwareRenderer: draws what a camera sees of the scene's mesh renderers into an
// RGBA image, on the CPU: flat-shaded triangles with a depth buffer, lit by the
// first directional light (or from over the camera's shoulder without one), in each
// renderer's material colour ("_Color", white when unset). It serves headless
// screenshots of 3D scenes; no textures, no transparency. A triangle with a corner
// behind the near plane is skipped.
#pragma once

#include "engine/platform/ImageCodec.h"

namespace Engine {

class Camera;

class SoftwareRenderer {
 public:
  static Image Render(const Camera& camera, int width, int height);
};

}  // namespace Engine
