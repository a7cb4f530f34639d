// TextureUtility: quarter and half turns of textures, and rescaling a texture in
// place by point sampling or bilinear filtering, with the output rows split into
// bands that worker threads fill in parallel (DesiredCores; 0 keeps it on the
// calling thread). Pixels are float colours in rows from the bottom up. One
// scaling run at a time: the call returns once every band is written; workers touch
// only their rows of the output, never an engine object.
// AvoidScreenSleep keeps the screen from dimming while the app has the focus.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Texture;
}

namespace Tarvo::Framework {

class TextureUtility {
 public:
  // One band of output rows: [start, end).
  struct ThreadData {
    int start = 0;
    int end = 0;
  };

  static std::shared_ptr<Engine::UI::Texture> Rotate90(const Engine::UI::Texture& texture);
  static std::shared_ptr<Engine::UI::Texture> Rotate180(const Engine::UI::Texture& texture);
  static void Rotate90(const std::vector<Engine::Color>& origPixels, std::vector<Engine::Color>& rotPixels, int width, int height);
  static std::vector<Engine::Color> Rotate90(const std::vector<Engine::Color>& origPixels, int width, int height);

  static void ScalePoint(Engine::UI::Texture& texture, int newWidth, int newHeight);
  static void ScaleBilinear(Engine::UI::Texture& texture, int newWidth, int newHeight);
  static Engine::Color ColorLerpUnclamped(const Engine::Color& c1, const Engine::Color& c2, float value);

  static int DesiredCores();
  static void SetDesiredCores(int cores);
  // The bands a scaling run to newHeight rows would use on `processors` processors.
  static std::vector<ThreadData> Bands(int newHeight, int processors);
  // The same scaling on plain pixels (what the texture forms run).
  static std::vector<Engine::Color> Scale(const std::vector<Engine::Color>& pixels, int width, int height, int newWidth,
                                          int newHeight, bool useBilinear);
};

class AvoidScreenSleep : public Engine::Component {
 protected:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
};

}  // namespace Tarvo::Framework
