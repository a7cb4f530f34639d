// SplashVideo: a splash page that plays Clip on the camera's far plane while it
// is shown. Its creation hook takes the video player of its object (adding one
// when there is none), sets it to draw on the main camera's far plane, not to
// play on its own, to play Clip and to send its sound through the object's audio
// source (also added when missing); showing the page plays the clip from its
// start, hiding it stops it. The splash sequence decides when the page ends.
#pragma once

#include <memory>

#include "core/loading/SplashScreen.h"
#include "engine/core/Ref.h"

namespace Engine {
class VideoClip;
class VideoPlayer;
}  // namespace Engine

namespace Tarvo::Framework {

class SplashVideo : public SplashPage {
 public:
  std::shared_ptr<Engine::VideoClip> Clip;

  Engine::VideoPlayer* VideoPlayer() const { return _VideoPlayer.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::VideoPlayer> _VideoPlayer;
};

}  // namespace Tarvo::Framework
