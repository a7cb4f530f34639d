#include "gui/ImageAnimators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Global.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::GUI {

namespace {
void Require(const void* image) {
  if (image == nullptr) throw Engine::ArgumentNullException("Invalid image");
}
float Lerp(float a, float b, float p) { return a + (b - a) * std::clamp(p, 0.0f, 1.0f); }
}  // namespace

// ---- ImageFading ----

void ImageFading::Fade(std::shared_ptr<IImage> image, float duration, float sourceAlpha, float destAlpha) {
  Require(image.get());
  Entry e;
  e.Image = image;
  e.SourceAlpha = sourceAlpha;
  e.DestAlpha = destAlpha;
  e.Timer.Begin(std::max(duration, 0.0f));
  _Fades.push_back(std::move(e));
  ApplyAlpha(image.get(), sourceAlpha);
}

void ImageFading::ApplyAlpha(IImage* image, float alpha) {
  if (image == nullptr) return;
  Engine::Color c = image->TintColor();
  c.a = alpha;
  image->SetTintColor(c);
}

void ImageFading::Update() {
  if (Global::IsGamePaused) return;
  for (size_t i = 0; i < _Fades.size();) {
    Entry& f = _Fades[i];
    const float p = f.Timer.Percent();
    if (p >= 1.0f) {
      ApplyAlpha(f.Image.get(), f.DestAlpha);
      _Fades.erase(_Fades.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ApplyAlpha(f.Image.get(), Lerp(f.SourceAlpha, f.DestAlpha, p));
    ++i;
  }
  DynamicBehaviour::Update();
}

// ---- ImageShake ----

void ImageShake::Shake(std::shared_ptr<ImageWithTexCoords> image, float duration, Engine::Vector2 shakeAmount,
                       bool saveTexCoords, float fadeout) {
  Require(image.get());
  Entry e;
  e.InitialTexCoords = image->TextureCoordinate;
  e.Image = std::move(image);
  e.Amount = shakeAmount;
  e.SaveTexCoords = saveTexCoords;
  e.Fadeout = fadeout;
  e.Timer.Begin(std::max(duration, 0.0f));
  _Shakes.push_back(std::move(e));
}

void ImageShake::LateUpdate() {
  if (Global::IsGamePaused) return;
  for (size_t i = 0; i < _Shakes.size();) {
    Entry& s = _Shakes[i];
    if (s.Timer.Percent() >= 1.0f) {
      if (s.SaveTexCoords) s.Image->TextureCoordinate = s.InitialTexCoords;
      _Shakes.erase(_Shakes.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Engine::Rect r = UseInitialTexCoords ? s.InitialTexCoords : s.Image->TextureCoordinate;
    const float left = s.Timer.TimeLeft();
    const float factor = left < s.Fadeout ? left / s.Fadeout : 1.0f;
    r.x += Engine::Random::Range(-s.Amount.x, s.Amount.x) * factor;
    r.y += Engine::Random::Range(-s.Amount.y, s.Amount.y) * factor;
    if (!NegativeTexCoords) {
      if (r.x < 0) r.x = 0;
      if (r.y < 0) r.y = 0;
    }
    s.Image->TextureCoordinate = r;
    ++i;
  }
}

// ---- ImageZoom ----

void ImageZoom::Zoom(std::shared_ptr<ImageWithTexCoords> image, float duration, const Engine::Rect& startTextCoords,
                     const Engine::Rect& destTextCoords) {
  Require(image.get());
  Entry e;
  e.Image = std::move(image);
  e.SourceRect = startTextCoords;
  e.DestRect = destTextCoords;
  e.Timer.Begin(std::max(duration, 0.0f));
  _Zooms.push_back(std::move(e));
}

void ImageZoom::ZoomTo(std::shared_ptr<ImageWithTexCoords> image, float duration, const Engine::Rect& destTextCoords) {
  Require(image.get());
  const Engine::Rect from = image->TextureCoordinate;
  Zoom(std::move(image), duration, from, destTextCoords);
}

void ImageZoom::ZoomTo(std::shared_ptr<ImageWithTexCoords> image, float duration, float zoomInX, float zoomInY) {
  // 1 / denorm_min overflows to infinity: the extent is held to the largest float.
  auto extent = [](float zoom) {
    const float z = std::max(zoom, std::numeric_limits<float>::denorm_min());
    return std::min(1.0f / z, std::numeric_limits<float>::max());
  };
  const float w = extent(zoomInX), h = extent(zoomInY);
  ZoomTo(std::move(image), duration, Engine::Rect((1 - w) * 0.5f, (1 - h) * 0.5f, w, h));
}

void ImageZoom::ZoomTo(std::shared_ptr<ImageWithTexCoords> image, float duration, float x, float y, float width, float height,
                       bool inverseY) {
  Require(image.get());
  const Engine::UI::Texture* t = image->Texture().get();
  if (t == nullptr) throw Engine::ArgumentNullException("Invalid image.Texture");
  const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
  Engine::Rect r(x / tw, y / th, width / tw, height / th);
  if (inverseY) r.y = 1 - r.y;
  ZoomTo(std::move(image), duration, r);
}

void ImageZoom::Update() {
  if (Global::IsGamePaused) return;
  for (size_t i = 0; i < _Zooms.size();) {
    Entry& z = _Zooms[i];
    const float p = z.Timer.Percent();
    if (p >= 1.0f) {
      z.Image->TextureCoordinate = z.DestRect;
      _Zooms.erase(_Zooms.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Engine::Rect& a = z.SourceRect;
    const Engine::Rect& b = z.DestRect;
    z.Image->TextureCoordinate = Engine::Rect(Lerp(a.x, b.x, p), Lerp(a.y, b.y, p), Lerp(a.width, b.width, p), Lerp(a.height, b.height, p));
    ++i;
  }
  DynamicBehaviour::Update();
}

}  // namespace Tarvo::Framework::GUI
