// The blur block screen's picture at 540 x 960 in the offscreen window:
//   BM_BlurPicture/<radius>  the main camera rendered into a render texture (the UI
//                            drawn and read back), copied into the picture, and the
//                            picture blurred as the window draws it, at that
//                            radius in pixels (3 is the default at full opacity:
//                            0.35 x 0.01 x 960)
//   BM_BlurOnly/<radius>     the blur alone (at full size for radius 1)
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureBlur.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

struct Scene540 {
  std::unique_ptr<SdlBackend> backend;
  Camera* camera = nullptr;
  Scene540() {
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
    SdlOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    options.audio = false;
    backend = SdlBackend::Create(options);
    auto canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<UI::Image>().SetColor(Color(0.95f, 0.95f, 0.9f, 1));
    for (int i = 0; i < 30; ++i) {
      auto& rt = SceneObject::Create("Tile", canvasObject.Get())->AddComponent<RectTransform>();
      rt.SetSizeDelta({90, 90});
      rt.SetAnchoredPosition({-200.0f + 100.0f * static_cast<float>(i % 5), 250.0f - 100.0f * static_cast<float>(i / 5)});
      rt.gameObject().AddComponent<UI::Image>().SetColor(Color(0.02f, 0.89f, 0.48f, 1));
      auto& t = SceneObject::Create("Letter", &rt.gameObject())->AddComponent<RectTransform>();
      t.gameObject().AddComponent<Text>().SetText("A");
    }
    auto cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = &cameraObject->AddComponent<Camera>();
    CanvasUpdate::Update();
  }
  ~Scene540() {
    backend.reset();
    Engine::Shutdown();
    Engine::ResetCoreForTests();
    CanvasUpdate::ResetAll();
  }
};

void BM_BlurPicture(benchmark::State& state) {
  Scene540 scene;
  if (!scene.backend) {
    state.SkipWithError("no offscreen window");
    return;
  }
  auto target = std::make_shared<RenderTexture>(540, 960, 24);
  Texture2D picture(540, 960, TextureFormat::ARGB32);
  std::vector<Color32> blurred;
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    scene.camera->targetTexture = target;
    scene.camera->Render();
    scene.camera->targetTexture = nullptr;
    RenderTexture::SetActive(target.get());
    picture.ReadPixels(Rect(0, 0, 540, 960), 0, 0);
    RenderTexture::SetActive(nullptr);
    picture.Apply();
    int w = 0, h = 0;
    BlurForDrawing(picture, radius, blurred, w, h);
    benchmark::DoNotOptimize(blurred.data());
  }
}
BENCHMARK(BM_BlurPicture)->Arg(3)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_BlurOnly(benchmark::State& state) {
  Texture2D picture(540, 960);
  std::vector<Color32> blurred;
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int w = 0, h = 0;
    BlurForDrawing(picture, radius, blurred, w, h);
    benchmark::DoNotOptimize(blurred.data());
  }
}
BENCHMARK(BM_BlurOnly)->Arg(1)->Arg(3)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
