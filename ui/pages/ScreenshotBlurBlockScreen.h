// ScreenshotBlurBlockScreen: a block screen that takes a picture of the screen at
// the end of the frame it blocks in and shows it blurred and darkened (its image's
// material floats "_Radius" and "_Darken" follow the fader's opacity). It takes
// its fade from a Fading on its own object; without one it switches at once (off
// in the step after Unblock). A Block during the fade-out fades in again from the
// current opacity.
// The picture: through the quality camera when the scene has one, else the main
// camera rendered into a render texture of the screen's size, remade when the
// size changes; a zero-size screen (a minimised window) takes none. Destroying the
// blur screen releases the picture, its sprite and the render texture.
#pragma once

#include <memory>

#include "base/values/TimeWatch.h"
#include "engine/core/Ref.h"
#include "ui/pages/BlockScreen.h"

namespace Engine::UI {
class Image;
class RawImage;
class RenderTexture;
class Sprite;
class Texture2D;
}  // namespace Engine::UI

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class ScreenshotBlurBlockScreen : public BlockScreen {
 public:
  float BlurRadius = 0.35f;
  float Darken = 0.1f;

  ScreenshotBlurBlockScreen();
  void Block() override;
  void Unblock() override;

  // The picture taken last (nullptr before the first or after a zero-size screen).
  const std::shared_ptr<Engine::UI::Texture2D>& ScreenShot() const { return _ScreenShot; }
  const std::shared_ptr<Engine::UI::RenderTexture>& RenderTexture() const { return _RenderTexture; }
  int PicturesTaken() const { return _PicturesTaken; }

 protected:
  void Awake() override { FindFading(); }
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FindFading();
  void TakeScreenShot();
  bool ValidateTexture(int width, int height);

  Engine::Ref<Tarvo::Framework::Fading> _Fading;
  bool _FadingLooked = false;
  Engine::Ref<Engine::UI::Image> _Image;
  Engine::Ref<Engine::UI::RawImage> _RawImage;
  TimeWatch _OutTW;
  std::shared_ptr<Engine::UI::RenderTexture> _RenderTexture;
  std::shared_ptr<Engine::UI::Texture2D> _ScreenShot;
  std::shared_ptr<Engine::UI::Sprite> _Sprite;
  int _PreWidth = 0;
  int _PreHeight = 0;
  bool _TakeShot = false;
  int _PicturesTaken = 0;
};

}  // namespace Tarvo::Framework::UI
