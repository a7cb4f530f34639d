// ScreenShot: renders this object's camera at a chosen size (or its own pixel size
// times Scale) and saves the picture as JPEG or PNG under Directory, when every key
// of Shortcut is held (one shot per press: all keys must be let go before the
// next) or when TakeShot() asks. The file is "<ImageName>_<w>x<h>_<local date and
// time>.jpg|png". A file that cannot be written is logged; LastShotFileName then
// still names it and Shot is not raised.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace Engine {
class Camera;
namespace UI {
class RenderTexture;
class Texture2D;
}  // namespace UI
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class ScreenShot : public DynamicBehaviour {
 public:
  std::string Directory = "C:/ScreenShots";
  std::vector<Engine::KeyCode> Shortcut{Engine::KeyCode::F10, Engine::KeyCode::LeftShift, Engine::KeyCode::LeftAlt};
  bool CustomSize = true;
  int Width = 2048;
  int Height = 2048;
  float Scale = 1.0f;
  std::string ImageName = "Screen";
  bool Jpg = true;

  Engine::Event<ScreenShot*, const Engine::EventArgs&> Shot;
  const std::string& LastShotFileName() const { return _LastShotFileName; }

  void TakeShot() { _TakeShot = true; }
  virtual std::string GetNewFilePath(int width, int height);
  // The file name for a local time: "{name}_{w}x{h}_{yyyy-MM-dd_HH-mm-ss}.{jpg|png}".
  static std::string FileName(std::string_view imageName, int width, int height, const std::tm& local, bool jpg);

 protected:
  void GetReferences() override;
  void OnDestroy() override;
  void LateUpdate() override;
  virtual void OnShot();

 private:
  bool SaveShot();

  bool _TakeShot = false;
  bool _ShotTaked = false;
  std::shared_ptr<Engine::UI::RenderTexture> _RenderTexture;
  std::shared_ptr<Engine::UI::Texture2D> _ScreenShot;
  Engine::Ref<Engine::Camera> _Camera;
  int _PreWidth = 0;
  int _PreHeight = 0;
  std::string _LastShotFileName;
};

}  // namespace Tarvo::Framework::Modules
