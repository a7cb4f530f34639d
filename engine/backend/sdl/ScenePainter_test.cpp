#include "engine/backend/sdl/ScenePainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/testing/GoldenImage.h"

namespace Engine {
namespace {

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/engine/backend/sdl/testdata") + "/" + name;
}

class ScenePainterTest : public ::testing::Test {
 protected:
  void SetUp() override { UI::Testing::ResetAll(); }
  void TearDown() override { UI::Testing::ResetAll(); }

  static std::unique_ptr<SdlBackend> Offscreen(int width, int height) {
    SdlOptions options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    options.audio = false;
    return SdlBackend::Create(options);
  }

  static Camera& NewCamera(const Vector3& at, const Vector3& euler, const Color& background) {
    SceneObject& o = *SceneObject::Create("camera");
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
  }

  // A unit cube whose faces are shaded by the way they face (top brightest), so
  // that its edges show without lighting.
  static MeshRenderer& NewBox(const Vector3& at, const Vector3& scale, const Color& color,
                              std::shared_ptr<UI::Texture> texture = nullptr) {
    SceneObject& o = *SceneObject::Create("box");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    o.transform().SetEulerAngles(Vector3(0, 30, 0));
    auto mesh = Primitives::Cube();
    std::vector<Color> shades;
    for (const Vector3& n : mesh->normals()) {
      const float s = n.y > 0.5f ? 1.0f : n.y < -0.5f ? 0.4f : std::abs(n.x) > 0.5f ? 0.75f : 0.6f;
      shades.emplace_back(s, s, s, 1);
    }
    mesh->SetColors(shades);
    o.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = o.AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(Shader::Find(texture ? "Unlit/Texture" : "Unlit/Color"));
    material->SetColor(color);
    if (texture) material->SetMainTexture(texture);
    renderer.SetSharedMaterial(material);
    return renderer;
  }

  static std::shared_ptr<UI::Texture> Checker() {
    auto t = std::make_shared<UI::Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        t->SetPixel32(x, y, ((x / 2 + y / 2) % 2 == 0) ? Color32(250, 220, 60, 255) : Color32(40, 60, 160, 255));
      }
    }
    t->filterMode = UI::FilterMode::Point;
    t->Apply();
    return t;
  }

  static Color32 Pixel(const Image& image, int x, int yUp) {
    const int row = image.height - 1 - yUp;
    const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return Color32(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]);
  }
};

TEST_F(ScenePainterTest, BoxesUnderAScreenOverlayMatchTheGolden) {
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  NewCamera(Vector3(0, 2, -6), Vector3(15, 0, 0), Color(0.15f, 0.18f, 0.25f, 1));
  NewBox(Vector3(-1.8f, 0, 0), Vector3(1, 1, 1), Color(0.9f, 0.25f, 0.2f, 1));
  NewBox(Vector3(0, 0.25f, 1), Vector3(1.5f, 1.5f, 1.5f), Color(1, 1, 1, 1), Checker());
  NewBox(Vector3(1.8f, 0, -0.5f), Vector3(1, 1, 1), Color(0.2f, 0.8f, 0.35f, 1));
  // The overlay: a half-transparent bar with a label across the top.
  UI::Canvas& canvas = UI::Testing::NewCanvas();
  UI::RectTransform& bar = UI::Testing::NewElement("bar", &canvas.gameObject());
  bar.SetAnchorMin({0, 1});
  bar.SetAnchorMax({1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 40});
  bar.SetAnchoredPosition({0, 0});
  bar.gameObject().AddComponent<UI::Image>().SetColor(Color(0, 0, 0, 0.6f));
  UI::RectTransform& labelRt = UI::Testing::NewStretched("label", &bar.gameObject());
  auto& label = labelRt.gameObject().AddComponent<UI::Text>();
  label.SetText("SCENE");
  label.SetFontSize(22);
  label.SetColor(Color(1, 1, 1, 1));
  label.SetAlignment(UI::TextAnchor::MiddleCenter);

  const std::string out = ::testing::TempDir() + "/scene_screen.png";
  backend->ScreenshotAfter(2, out);
  Engine::Run(*backend, 5);
  ASSERT_TRUE(backend->screenshotWritten());
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData("scene_screen.png")));
  auto shot = Files::ReadAll(out);
  ASSERT_TRUE(shot.has_value());
  auto a = DecodeImage(*shot);
  ASSERT_TRUE(a.has_value());
  // The background shows around the boxes, the bar darkens the top.
  EXPECT_EQ(Pixel(*a, 2, 100), Color32(Color(0.15f, 0.18f, 0.25f, 1)));
  EXPECT_LT(Pixel(*a, 2, 230).b, 40);
}

TEST_F(ScenePainterTest, NearerTrianglesCoverFartherOnesWhateverTheOrder) {
  auto backend = Offscreen(64, 64);
  ASSERT_NE(backend, nullptr);
  NewCamera(Vector3(0, 0, -5), Vector3(0, 0, 0), Color(0, 0, 0, 1));
  NewBox(Vector3(0, 0, -1), Vector3(1, 1, 1), Color(0, 0, 1, 1));  // nearer, made first
  NewBox(Vector3(0, 0, 2), Vector3(3, 3, 3), Color(1, 0, 0, 1));
  backend->ScreenshotAfter(1, ::testing::TempDir() + "/depth.png");
  Engine::Run(*backend, 2);
  auto image = backend->ReadPixels();
  ASSERT_TRUE(image.has_value());
  const Color32 centre = Pixel(*image, 32, 32);
  EXPECT_GT(centre.b, 100);
  EXPECT_EQ(centre.r, 0);
}

// A floor reaching behind the camera is cut at the near plane, not left out; a
// box's faces turned away are not drawn over its front.
TEST_F(ScenePainterTest, AFloorUnderTheCameraIsCutAtTheNearPlane) {
  auto backend = Offscreen(64, 64);
  ASSERT_NE(backend, nullptr);
  NewCamera(Vector3(0, 1, 0), Vector3(20, 0, 0), Color(0, 0, 0, 1));
  auto& floor = NewBox(Vector3(0, -0.1f, 0), Vector3(40, 0.2f, 40), Color(0, 1, 0, 1));
  floor.transform().SetEulerAngles(Vector3(0, 0, 0));
  backend->ScreenshotAfter(1, ::testing::TempDir() + "/floor.png");
  Engine::Run(*backend, 2);
  auto image = backend->ReadPixels();
  ASSERT_TRUE(image.has_value());
  EXPECT_GT(Pixel(*image, 32, 2).g, 200) << "the floor just below the view";
  EXPECT_EQ(Pixel(*image, 32, 2).r, 0);
}

// A line as a strip facing the camera with its widths and colour; particles as
// quads, one geometry call a system, over the scene.
TEST_F(ScenePainterTest, LinesDrawAsStripsAndParticlesAsQuads) {
  auto backend = Offscreen(64, 64);
  ASSERT_NE(backend, nullptr);
  Camera& camera = NewCamera(Vector3(0, 0, -10), Vector3(0, 0, 0), Color(0, 0, 0, 1));
  camera.Orthographic = true;
  camera.OrthographicSize = 4;  // 8 pixels a unit
  auto& line = SceneObject::Create("line")->AddComponent<LineRenderer>();
  line.SetPositions({Vector3(-3, 1, 0), Vector3(3, 1, 0)});
  line.startWidth = line.endWidth = 1;
  line.startColor = line.endColor = Color(1, 0, 0, 1);
  auto& sparks = SceneObject::Create("sparks")->AddComponent<ParticleSystem>();
  sparks.transform().SetPosition(Vector3(0, -2, 0));
  sparks.main.startSpeed = 0;
  sparks.main.startSize = 1;
  sparks.main.startColor = Color(0, 1, 0, 1);
  sparks.emission.enabled = false;
  sparks.Emit(3);
  Engine::Run(*backend, 1);
  EXPECT_EQ(ScenePainter::WindowList().indices().size(), 6u + 6u + 18u) << "the background, a strip of two triangles, three quads";
  auto image = backend->ReadPixels();
  ASSERT_TRUE(image.has_value());
  EXPECT_GT(Pixel(*image, 32, 40).r, 200) << "on the line (y = 1)";
  EXPECT_GT(Pixel(*image, 10, 40).r, 200);
  EXPECT_EQ(Pixel(*image, 32, 48).r, 0) << "a unit wide: nothing a unit above it";
  EXPECT_GT(Pixel(*image, 32, 16).g, 200) << "the particles at y = -2";
}

TEST_F(ScenePainterTest, ACameraWithARenderTextureDrawsIntoItNotTheWindow) {
  auto backend = Offscreen(64, 64);
  ASSERT_NE(backend, nullptr);
  Camera& camera = NewCamera(Vector3(0, 0, -5), Vector3(0, 0, 0), Color(0, 1, 0, 1));
  auto target = std::make_shared<UI::RenderTexture>(32, 32);
  camera.targetTexture = target;
  NewBox(Vector3(0, 0, 0), Vector3(1, 1, 1), Color(1, 0, 0, 1));
  backend->ScreenshotAfter(1, ::testing::TempDir() + "/target.png");
  Engine::Run(*backend, 2);
  EXPECT_EQ(target->GetPixel32(0, 0), Color32(0, 255, 0, 255)) << "the camera's background";
  const Color32 centre = target->GetPixel32(16, 16);
  EXPECT_GT(centre.r, 100);
  EXPECT_EQ(centre.g, 0);
  EXPECT_TRUE(ScenePainter::WindowList().empty()) << "nothing for the window";
}

}  // namespace
}  // namespace Engine
