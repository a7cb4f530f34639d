// Camera image post-processing. A component on a camera's object that also derives
// from ImageEffect is handed the camera's picture after the scene is drawn
// (OnRenderImage(source, destination)), in component order, while it is active
// and enabled. In the window the pictures hold the camera's pixels (RGBA, rows top
// first) and the destination is shown in place of the scene; headless, the
// pictures carry only the camera's size and Graphics records each blit.
// Graphics::Blit copies a picture, or draws it through a material: a built-in
// shader with a CPU pass ("Hidden/RadialBlur") runs its pass; any other shader, or
// one not supported, copies. The built-in radial blur reads "_Parameters": x the
// sample distance in picture units (1 = the picture's size), y the strength, z and
// w the centre as a fraction of the width and height from the bottom-left.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/platform/ImageCodec.h"

namespace Engine {

class Camera;
class Material;

class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(const Image& source, Image& destination) = 0;
};

class Graphics {
 public:
  struct BlitRecord {
    std::string material;  // the material's name; empty for a plain copy
    std::string shader;    // its shader's name; empty for none
    Vector4 parameters;    // the material's "_Parameters"
    int width = 0, height = 0;
  };

  static void Blit(const Image& source, Image& destination);
  static void Blit(const Image& source, Image& destination, const Material& material);
  // The blits since the last reset, in order (kept at most 256).
  static const std::vector<BlitRecord>& blits();
  static void ResetForTests();

  // The radial blur pass on its own (what Blit runs for "Hidden/RadialBlur").
  static void RadialBlur(const Image& source, Image& destination, const Vector4& parameters);

  // Whether the camera has an image effect to run now.
  static bool HasImageEffects(const Camera& camera);
  // Runs the camera's effects from `source`; the last destination ends in `result`.
  static void RunImageEffects(Camera& camera, const Image& source, Image& result);
  // A backend that draws the camera's pixels itself runs the effects on them; the
  // pass that hands headless cameras pictures of their size alone then stands back.
  static void SetPixelPainter(bool installed);
  // Adds the headless pass to the render hooks (once; effects call it on enable).
  static void EnsureHooks();
};

}  // namespace Engine
