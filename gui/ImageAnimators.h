// Scene components that animate image controls on the game clock: ImageFading
// moves the tint's alpha, ImageShake jitters the texture coordinates (fading the
// jitter out over its last Fadeout seconds), ImageZoom moves the texture
// coordinates from one rectangle to another. Each keeps a list of running entries;
// a finished entry is removed. While the game is paused nothing moves (the timers
// keep running on the game clock). Images are shared with their owners; a missing
// image throws ArgumentNullException("Invalid image").
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "gui/ImageControls.h"

namespace Tarvo::Framework::GUI {

class ImageFading : public DynamicBehaviour {
 public:
  struct Entry {
    std::shared_ptr<IImage> Image;
    float SourceAlpha = 0, DestAlpha = 0;
    TimeWatch Timer;
  };
  void Fade(std::shared_ptr<IImage> image, float duration, float sourceAlpha, float destAlpha);
  void FadeIn(std::shared_ptr<IImage> image, float duration) { Fade(std::move(image), duration, 0, 1); }
  void FadeOut(std::shared_ptr<IImage> image, float duration) { Fade(std::move(image), duration, 1, 0); }
  // The tint keeps its colour and takes the alpha; no image, nothing.
  static void ApplyAlpha(IImage* image, float alpha);
  int Count() const { return static_cast<int>(_Fades.size()); }

 protected:
  void Update() override;

 private:
  std::vector<Entry> _Fades;
};

class ImageShake : public DynamicBehaviour {
 public:
  struct Entry {
    bool SaveTexCoords = false;
    Engine::Rect InitialTexCoords;
    std::shared_ptr<ImageWithTexCoords> Image;
    Engine::Vector2 Amount;
    TimeWatch Timer;
    float Fadeout = 0;
  };
  bool UseInitialTexCoords = true;
  bool NegativeTexCoords = false;
  void Shake(std::shared_ptr<ImageWithTexCoords> image, float duration, Engine::Vector2 shakeAmount, bool saveTexCoords,
             float fadeout);
  int Count() const { return static_cast<int>(_Shakes.size()); }

 protected:
  void LateUpdate() override;

 private:
  std::vector<Entry> _Shakes;
};

class ImageZoom : public DynamicBehaviour {
 public:
  struct Entry {
    std::shared_ptr<ImageWithTexCoords> Image;
    Engine::Rect SourceRect, DestRect;
    TimeWatch Timer;
  };
  void Zoom(std::shared_ptr<ImageWithTexCoords> image, float duration, const Engine::Rect& startTextCoords,
            const Engine::Rect& destTextCoords);
  void ZoomTo(std::shared_ptr<ImageWithTexCoords> image, float duration, const Engine::Rect& destTextCoords);
  // A centred zoom: the factors below the engine's float epsilon count as it, so
  // 0 gives a huge finite rectangle, never an infinite one.
  void ZoomTo(std::shared_ptr<ImageWithTexCoords> image, float duration, float zoomInX, float zoomInY);
  // In texture pixels; an image without texture throws ArgumentNullException("Invalid image.Texture").
  void ZoomTo(std::shared_ptr<ImageWithTexCoords> image, float duration, float x, float y, float width, float height,
              bool inverseY);
  int Count() const { return static_cast<int>(_Zooms.size()); }

 protected:
  void Update() override;

 private:
  std::vector<Entry> _Zooms;
};

}  // namespace Tarvo::Framework::GUI
