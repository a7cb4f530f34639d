// ImageFillText: a number text on its own object following an image's fill
// (between Min and Max, plus Offset), written at most every Interval seconds with
// an optional sound. It does nothing without the image or the text, or once they
// are destroyed; it does not read the game-paused flag.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
}

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class ImageFillText : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> Image;
  float Offset = 0.0f;
  float Min = 0.0f;
  float Max = 100.0f;
  std::string Format = "{0}";
  bool CastInteger = true;
  float Interval = 0.2f;
  std::shared_ptr<Engine::AudioClip> Sound;

  virtual std::string GetText() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _Value = std::numeric_limits<float>::lowest();
  Engine::Ref<Engine::UI::Text> _Text;
  TimeWatch _TW;
  bool _UpdateText = false;
};

}  // namespace Tarvo::Framework::UI
