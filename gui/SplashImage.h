// SplashImage: a splash page showing one texture in the middle cell of a
// full-screen frame, the cell WidthPercent by HeightPercent of the screen,
// optionally zooming the whole GUI from 1 to EndScale over the page's time. The
// texture is Image, or the resource at ImageResourcePath; neither draws an empty
// frame. The splash sequence decides when the page ends.
#pragma once

#include <memory>
#include <string>

#include "base/values/Lerp.h"
#include "core/loading/SplashScreen.h"
#include "engine/gui/GuiBackend.h"
#include "gui/Frame.h"
#include "gui/ImageControls.h"

namespace Tarvo::Framework::GUI {

class SplashImage : public SplashPage {
 public:
  std::string ImageResourcePath;
  std::shared_ptr<Engine::UI::Texture> Image;
  Engine::GUI::ScaleMode Scale = Engine::GUI::ScaleMode::ScaleToFit;
  float WidthPercent = 1, HeightPercent = 1, EndScale = 1;
  int GUIDepth = 1;

  void LoadTexture();
  // Scales the GUI about the screen's centre.
  static void SetGUIScale(float scale);
  GUI::Frame& Frame() { return _Frame; }
  const GUI::Image& ImageControl() const { return *_Image; }
  const Lerp& ScaleTween() const { return _Scale; }

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  Lerp _Scale;
  GUI::Frame _Frame{"SplashImage"};
  std::shared_ptr<GUI::Image> _Image = std::make_shared<GUI::Image>();
};

}  // namespace Tarvo::Framework::GUI
