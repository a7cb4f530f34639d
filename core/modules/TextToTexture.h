// TextToTexture: renders what this object's camera sees (a text placed in front of
// it by the scene) into a diffuse texture, optionally deriving a normal map from
// its brightness. The camera's settings and the scene's sky are put back after
// each render; the camera stays disabled between renders.
#pragma once

#include <memory>
#include <string>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
namespace UI {
class Texture2D;
}
}  // namespace Engine

namespace Tarvo::Framework::Modules {

class TextToTexture : public DynamicBehaviour {
 public:
  int Width = 512;
  int Height = 512;
  bool GenerateNormalMap = false;
  float NormalMapStrength = 2.0f;

  const std::shared_ptr<Engine::UI::Texture2D>& Diffuse() const { return _Diffuse; }
  const std::shared_ptr<Engine::UI::Texture2D>& NormalMap() const { return _NormalMap; }
  // The text last asked for; the scene's text element shows it to the camera.
  const std::string& Text() const { return _Text; }

  void Render(const std::string& text);
  // Per pixel: the brightness slope to the neighbours (wrapping at the edges) times
  // strength (0 .. 10), as (dx, dy, 1, dy).
  void CreateNormalMap(float strength);

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::Camera> _RenderCamera;
  std::shared_ptr<Engine::UI::Texture2D> _Diffuse;
  std::shared_ptr<Engine::UI::Texture2D> _NormalMap;
  std::string _Text;
};

}  // namespace Tarvo::Framework::Modules
