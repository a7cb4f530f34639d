#include "core/modules/ScreenQualityCamera.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {
namespace {

class RenderToTextureTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::SystemInfo::ResetForTests();
    Engine::Camera::SetTargetPainter(nullptr);
    Engine::UI::Screen::SetSize(1280, 720);
    auto sceneObject = Engine::SceneObject::Create("Scene camera");
    sceneObject->SetTag("MainCamera");
    scene = &sceneObject->AddComponent<Engine::Camera>();
  }
  void TearDown() override {
    Engine::Camera::SetTargetPainter(nullptr);
    Engine::SystemInfo::ResetForTests();
    CoreFixture::TearDown();
  }
  Global& Root(float quality) {
    auto object = Engine::SceneObject::Create("GlobalSettings");
    Global& root = object->AddComponent<Global>();
    root.Settings().SetScreenQuality(quality);
    return root;
  }
  ScreenQualityCamera& NewQualityCamera(bool withPlane = true, bool planeIsChild = true) {
    auto object = Engine::SceneObject::Create("Quality camera");
    object->SetActive(false);
    object->AddComponent<Engine::Camera>();
    auto& q = object->AddComponent<ScreenQualityCamera>();
    if (withPlane) {
      auto plane = Engine::SceneObject::Create("Plane", planeIsChild ? object.Get() : nullptr);
      q.Plane = &plane->AddComponent<Engine::MeshRenderer>();
    }
    object->SetActive(true);
    return q;
  }

  Engine::Camera* scene = nullptr;
};

TEST_F(RenderToTextureTest, QualitySnapsDownToItsStepAndSizesTheTextureByTheScreen) {
  struct Case {
    float setting;
    float quality;
    int width, height;
  };
  // 1280 x 720, aspect above 1: the height follows the width.
  const Case cases[] = {
      {0.55f, 0.5f, 640, 360},
      {0.05f, 0.1f, 256, 144},
      {0.79f, 0.7f, 896, 504},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Root(c.setting);
    ScreenQualityCamera& q = NewQualityCamera();
    Step();
    EXPECT_FLOAT_EQ(q.CurrentQuality(), c.quality) << c.setting;
    EXPECT_EQ(q.Width(), c.width) << c.setting;
    EXPECT_EQ(q.Height(), c.height) << c.setting;
    ASSERT_TRUE(q.RenderTexture()) << c.setting;
    EXPECT_EQ(q.RenderTexture()->width(), c.width);
    EXPECT_EQ(scene->targetTexture, q.RenderTexture());
    EXPECT_EQ(q.Plane->material()->mainTexture(), q.RenderTexture());
  }
}

TEST_F(RenderToTextureTest, AtTheBestQualityNoTextureIsUsedAndTheStepIsClampedBack) {
  Root(1.0f);
  ScreenQualityCamera& q = NewQualityCamera();
  q.QualityStep = 0.8f;
  Step();
  EXPECT_FLOAT_EQ(q.QualityStep, 0.5f);
  EXPECT_FALSE(q.RenderTexture());
  EXPECT_EQ(q.Width(), 1280);
  EXPECT_EQ(q.Height(), 720);
  EXPECT_FALSE(q.GetComponent<Engine::Camera>()->enabled());
  EXPECT_EQ(scene->targetTexture, nullptr);
}

TEST_F(RenderToTextureTest, WithoutRenderTargetsTheScreenResolutionIsLowered) {
  Root(0.5f);
  ScreenQualityCamera& q = NewQualityCamera();
  q.SetSupportsRenderTarget(false);
  Step();
  EXPECT_EQ(Engine::UI::Screen::width(), 640);
  EXPECT_EQ(Engine::UI::Screen::height(), 360);
  EXPECT_FALSE(q.RenderTexture());
}

TEST_F(RenderToTextureTest, TheResolutionIsLoweredOnceFromTheNativeSizeOverManyFrames) {
  // Each variant lowers the screen itself: its own change of the screen size must not
  // become the base of the next rebuild (640 x 360, then 320 x 180, then 256 x 144 ...).
  for (const bool uiVariant : {false, true}) {
    TearDown();
    SetUp();
    Root(0.5f);
    if (uiVariant) {
      scene->gameObject().SetTag("Untagged");  // no scene camera: the screen is lowered
      auto object = Engine::SceneObject::Create("UI quality");
      object->AddComponent<ScreenQualityCameraUI>();
    } else {
      NewQualityCamera().SetSupportsRenderTarget(false);
    }
    for (int frame = 0; frame < 6; ++frame) {
      Step();
      EXPECT_EQ(Engine::UI::Screen::width(), 640) << (uiVariant ? "UI" : "plane") << " frame " << frame;
      EXPECT_EQ(Engine::UI::Screen::height(), 360) << (uiVariant ? "UI" : "plane") << " frame " << frame;
    }
    // A size change from outside is the new native size.
    Engine::UI::Screen::SetSize(800, 1280);
    for (int frame = 0; frame < 4; ++frame) Step();
    EXPECT_EQ(Engine::UI::Screen::width(), 400) << (uiVariant ? "UI" : "plane");
  }
}

TEST_F(RenderToTextureTest, TheFormatIsTheFirstTheDeviceRendersInto) {
  using F = Engine::RenderTextureFormat;
  Engine::SystemInfo::SetUnsupportedFormatsForTests(1u << static_cast<unsigned>(F::ARGB32) | 1u << static_cast<unsigned>(F::RGB565));
  Root(0.5f);
  ScreenQualityCamera& q = NewQualityCamera();
  EXPECT_EQ(q.RenderTextureFormat(), F::ARGBHalf);
}

TEST_F(RenderToTextureTest, AMissingOrMisplacedPlaneStopsTheCreation) {
  NewQualityCamera(false);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "you must specify a valid plane infront of ScreenQualityCamera"));
  TearDown();
  SetUp();
  NewQualityCamera(true, false);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "plane must be child of ScreenQualityCamera (and very close to it)"));
}

TEST_F(RenderToTextureTest, ASecondInstanceDestroysItsObjectAndReadPixelsNeedsTheTexturesSize) {
  Root(0.5f);
  ScreenQualityCamera& q = NewQualityCamera();
  auto second = Engine::SceneObject::Create("Second");
  second->AddComponent<ScreenQualityCamera>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(ScreenQualityCamera::Instance(), &q);

  Engine::Camera::SetTargetPainter([](Engine::Camera&, Engine::RenderTarget& target) {
    static_cast<Engine::UI::RenderTexture&>(target).SetPixel32(3, 4, Engine::Color32(9, 8, 7, 255));
  });
  scene->Render();
  Engine::UI::Texture2D copy(640, 360);
  q.ReadPixels(copy);
  EXPECT_EQ(copy.GetPixel32(3, 4), Engine::Color32(9, 8, 7, 255));
  Engine::UI::Texture2D wrong(10, 10);
  q.ReadPixels(wrong);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "invalid texture resolusion to read"));
  EXPECT_EQ(q.ToScreenSpace({1280, 720}), Engine::Vector2(640, 360));
  EXPECT_EQ(q.ToCameraSpace({640, 360}), Engine::Vector2(1280, 720));
}

TEST_F(RenderToTextureTest, ALostTextureIsMadeAgainAndAQualityChangeAppliesWithoutAutoApply) {
  Global& root = Root(0.5f);
  ScreenQualityCamera& q = NewQualityCamera();
  q.AutoApply = false;
  Step();
  auto texture = q.RenderTexture();
  texture->Release();
  Step();
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_EQ(scene->targetTexture, texture);

  root.Settings().SetScreenQuality(0.3f);
  Step();
  EXPECT_EQ(q.Width(), 640) << "waits to be applied";
  Settings::RaiseQualityChanged(&root.Settings());
  Step();
  EXPECT_EQ(q.Width(), 384);
}

TEST_F(RenderToTextureTest, TheUIVariantShowsTheTextureOnItsRawImage) {
  Root(0.5f);
  auto canvas = Engine::SceneObject::Create("Canvas");
  canvas->AddComponent<Engine::UI::Canvas>();
  auto imageObject = Engine::SceneObject::Create("Image", canvas.Get());
  auto& image = imageObject->AddComponent<Engine::UI::RawImage>();
  auto object = Engine::SceneObject::Create("UI quality");
  object->SetActive(false);
  auto& q = object->AddComponent<ScreenQualityCameraUI>();
  q.Image = &image;
  object->SetActive(true);
  Step();
  ASSERT_TRUE(q.RenderTexture());
  EXPECT_EQ(image.texture(), q.RenderTexture());
  EXPECT_EQ(q.Width(), 640);
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
