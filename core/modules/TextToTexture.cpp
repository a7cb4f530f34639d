/*
 * Start makes the diffuse texture, and Render fills it by pointing the camera at a temporary
 * target with a black background and no sky, then reading the pixels back. CreateNormalMap works
 * from that diffuse texture, so it needs Start to have run and gives a useful result only after a
 * render.
 */
#include "core/modules/TextToTexture.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {

void TextToTexture::Start() {
  DynamicBehaviour::Start();
  _RenderCamera = GetComponent<Engine::Camera>();
  // Sized once, so Width and Height must be set before Start; max keeps each side at 1 or more.
  _Diffuse = std::make_shared<Engine::UI::Texture2D>(std::max(1, Width), std::max(1, Height), Engine::UI::TextureFormat::RGB24);
}

void TextToTexture::Render(const std::string& text) {
  // Stored before the early return, so Text() changes even when nothing can be rendered.
  _Text = text;
  Engine::Camera* camera = _RenderCamera.Get();
  if (camera == nullptr || !_Diffuse) return;
  const float aspect = camera->aspect();
  const float fieldOfView = camera->FieldOfView;
  const float depth = camera->depth;
  const Engine::Rect rect = camera->rect;
  const Engine::Vector3 position = camera->transform().position();
  const Engine::Color background = camera->backgroundColor;
  const Engine::CameraClearFlags clear = camera->clearFlags;
  const std::shared_ptr<Engine::RenderTarget> target = camera->targetTexture;
  // The sky is a global setting, so leaving it null would affect other cameras as well.
  const std::shared_ptr<Engine::Material> sky = Engine::RenderSettings::skybox();

  camera->SetEnabled(true);
  Engine::RenderSettings::SetSkybox(nullptr);
  camera->transform().SetPosition(transform().position());
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = Engine::Color(0, 0, 0, 1);
  auto temporary = std::make_shared<Engine::UI::RenderTexture>(std::max(1, Width), std::max(1, Height), 24);
  camera->targetTexture = temporary;
  camera->Render();
  Engine::UI::RenderTexture::SetActive(temporary.get());
  _Diffuse->ReadPixels(Engine::Rect(0, 0, static_cast<float>(Width), static_cast<float>(Height)), 0, 0);
  _Diffuse->Apply();
  // The active target was set from a raw pointer, and the temporary texture dies when this method
  // returns.
  Engine::UI::RenderTexture::SetActive(nullptr);

  camera->SetAspect(aspect);
  camera->FieldOfView = fieldOfView;
  camera->depth = depth;
  camera->rect = rect;
  camera->transform().SetPosition(position);
  camera->backgroundColor = background;
  camera->clearFlags = clear;
  camera->targetTexture = target;
  Engine::RenderSettings::SetSkybox(sky);
  camera->SetEnabled(false);
  if (GenerateNormalMap) CreateNormalMap(NormalMapStrength);
}

void TextToTexture::CreateNormalMap(float strength) {
  if (!_Diffuse) return;
  const int w = _Diffuse->width(), h = _Diffuse->height();
  if (!_NormalMap) _NormalMap = std::make_shared<Engine::UI::Texture2D>(w, h, Engine::UI::TextureFormat::RGB24);
  const float s = std::clamp(strength, 0.0f, 10.0f);
  auto lum = [&](int x, int y) {
    // Reads beyond an edge wrap to the opposite one.
    const Engine::Color c = _Diffuse->GetPixel((x + w) % w, (y + h) % h);
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Equal neighbours give 0.5, the flat value. With strength 2, a white left and black right
      // neighbour give (2 - 0 + 1) / 2 = 1.5, beyond the 0 to 1 colour range.
      const float dx = (s * lum(x - 1, y) - s * lum(x + 1, y) + 1) * 0.5f;
      const float dy = (s * lum(x, y - 1) - s * lum(x, y + 1) + 1) * 0.5f;
      _NormalMap->SetPixel(x, y, Engine::Color(dx, dy, 1, dy));
    }
  }
  _NormalMap->Apply();
}

}  // namespace Tarvo::Framework::Modules
