// TextureBlur: a blurred copy of a texture's pixels, three passes of a box blur
// each way (close to a Gaussian of the same radius), edges clamped. A radius of 0
// or less copies. Work is linear in the pixels, whatever the radius.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"

namespace Engine::UI {

class Texture;

// out becomes the blurred pixels of source (same size, rows from the bottom).
void BlurPixels(const Texture& source, int radius, std::vector<Color32>& out);

// What a renderer draws stretched over the source's place: the source shrunk by
// half (from a radius of 2 pixels) or a quarter (from 8), averaging whole blocks,
// then blurred by the radius in the smaller pixels. Far less work than blurring at
// full size, and a blur hides the lost detail; the drawing's filter smooths it back up.
void BlurForDrawing(const Texture& source, int radius, std::vector<Color32>& out, int& width, int& height);

}  // namespace Engine::UI
