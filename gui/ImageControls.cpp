#include "gui/ImageControls.h"

#include "core/animation/Fading.h"
#include "engine/gui/GUI.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::GUI {

namespace G = Engine::GUI;

void TintedImage::Render() {
  if (!_Texture) return;
  const Engine::Color saved = G::GUI::color();
  Fading* fading = AlphaFading.Get();
  G::GUI::SetColor(fading != nullptr ? fading->ApplyAlpha(_TintColor) : _TintColor);
  DrawTexture();
  G::GUI::SetColor(saved);
}

void Image::DrawTexture() { G::GUI::DrawTexture(RenderArea(), Texture().get(), Scale, AlphaBlend(), ImageAspect); }

void ImageWithTexCoords::DrawTexture() {
  G::GUI::DrawTextureWithTexCoords(RenderArea(), Texture().get(), TextureCoordinate, AlphaBlend());
}

void WrapImage::Render() {
  if (!Texture) return;
  const Engine::Rect& area = RenderArea();
  const float tileW = WrapU ? static_cast<float>(Texture->width()) : area.width;
  const float tileH = WrapV ? static_cast<float>(Texture->height()) : area.height;
  // A tile under a pixel would step (nearly) nowhere: a zero-size texture or area.
  if (!(tileW >= 1.0f) || !(tileH >= 1.0f)) return;
  for (float x = area.x; x < area.xMax(); x += tileW) {
    const float w = x + tileW > area.xMax() ? area.xMax() - x : tileW;
    const float cw = w == tileW ? 1.0f : w / tileW;
    for (float y = area.y; y < area.yMax(); y += tileH) {
      const float h = y + tileH > area.yMax() ? area.yMax() - y : tileH;
      const float ch = h == tileH ? 1.0f : h / tileH;
      G::GUI::DrawTextureWithTexCoords(Engine::Rect(x, y, w, h), Texture.get(), Engine::Rect(0, 1 - ch, cw, ch), AlphaBlend);
    }
  }
}

}  // namespace Tarvo::Framework::GUI
