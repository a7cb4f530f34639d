#include "core/modules/ScreenQualityCamera.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "core/Global.h"
#include "core/modules/ScreenShot.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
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

class ScreenShotTest : public RenderToTextureTest {
 protected:
  void SetUp() override {
    RenderToTextureTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    RenderToTextureTest::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(ScreenShotTest, TheFileIsNamedByImageSizeAndLocalTime) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  EXPECT_EQ(ScreenShot::FileName("Screen", 2048, 2048, t, true), "Screen_2048x2048_2024-03-05_14-07-09.jpg");
  EXPECT_EQ(ScreenShot::FileName("", 10, 20, t, false), "Screen_10x20_2024-03-05_14-07-09.png");
}

TEST_F(ScreenShotTest, HoldingTheShortcutTakesOneShotUntilEveryKeyIsLetGo) {
  auto object = Engine::SceneObject::Create("Shot camera");
  object->SetActive(false);
  auto& camera = object->AddComponent<Engine::Camera>();
  camera.clearFlags = Engine::CameraClearFlags::SolidColor;
  camera.backgroundColor = Engine::Color(1, 0, 0, 1);
  auto& shot = object->AddComponent<ScreenShot>();
  shot.Directory = (folder / "new").string();
  shot.Width = 32;
  shot.Height = 16;
  shot.Jpg = false;
  int shots = 0;
  shot.Shot.Add([&shots](ScreenShot*, const Engine::EventArgs&) { ++shots; });
  object->SetActive(true);

  using Engine::Input;
  using Engine::KeyCode;
  Input::SetKey(KeyCode::F10, true);
  Input::SetKey(KeyCode::LeftShift, true);
  Step();
  EXPECT_EQ(shots, 0) << "not every key yet";
  Input::SetKey(KeyCode::LeftAlt, true);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(shots, 1);
  Input::SetKey(KeyCode::LeftAlt, false);
  Step();
  Input::SetKey(KeyCode::LeftAlt, true);
  Step();
  EXPECT_EQ(shots, 1) << "two keys were still held";
  Input::SetKey(KeyCode::F10, false);
  Input::SetKey(KeyCode::LeftShift, false);
  Input::SetKey(KeyCode::LeftAlt, false);
  Step();
  Input::SetKey(KeyCode::F10, true);
  Input::SetKey(KeyCode::LeftShift, true);
  Input::SetKey(KeyCode::LeftAlt, true);
  Step();
  EXPECT_EQ(shots, 2);

  const std::string file = shot.LastShotFileName();
  EXPECT_EQ(std::filesystem::path(file).parent_path(), folder / "new");
  EXPECT_EQ(std::filesystem::path(file).filename().string().rfind("Screen_32x16_", 0), 0u);
  auto bytes = Engine::Files::ReadAll(file);
  ASSERT_TRUE(bytes.has_value());
  Engine::UI::Texture2D read(1, 1);
  ASSERT_TRUE(read.LoadImage(*bytes));
  EXPECT_EQ(read.width(), 32);
  EXPECT_EQ(read.GetPixel32(5, 5), Engine::Color32(255, 0, 0, 255));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Info, "Took screenshot to: " + file));
  EXPECT_EQ(camera.targetTexture, nullptr) << "its own target is put back";
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
