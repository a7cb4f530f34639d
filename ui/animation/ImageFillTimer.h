// ImageFillTimer: fills (or empties) the image on its own object over a time.
// It does nothing without the image, or once that is destroyed; it does not read
// the game-paused flag.
#pragma once

#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Image;
}

namespace Tarvo::Framework::UI {

class ImageFillTimer : public Engine::Component {
 public:
  Engine::UI::Image* Image() const { return _Image.Get(); }
  float Time() const { return _TW.IsEnabled() ? _TW.ElapsedTime() : 0.0f; }
  float Duration() const { return _TW.Length(); }
  void Fill(float time) { Fill(time, true); }
  void Clear(float time) { Fill(time, false); }
  void Fill(float time, bool fill);
  void UpdateFill();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _Fill = true;
  Engine::Ref<Engine::UI::Image> _Image;
  TimeWatch _TW;
};

}  // namespace Tarvo::Framework::UI
