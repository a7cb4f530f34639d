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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"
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

// ---- World-space canvases ------------------------------------------------------------

// A world-space canvas of w x h canvas units at a hundredth of a world unit each,
// covered by one plain image of that colour.
UI::Canvas& NewWorldCanvas(const Vector3& at, const Vector3& euler, Vector2 size, const Color& color) {
  UI::Canvas& canvas = UI::Testing::NewCanvas("world");
  canvas.SetRenderMode(UI::Canvas::RenderMode::WorldSpace);
  UI::RectTransform& root = canvas.rectTransform();
  root.SetSizeDelta(size);
  root.SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
  root.SetPosition(at);
  root.SetEulerAngles(euler);
  UI::RectTransform& face = UI::Testing::NewStretched("face", &canvas.gameObject());
  face.gameObject().AddComponent<UI::Image>().SetColor(color);
  return canvas;
}

// Where a canvas lands on a 200 x 200 screen seen from the origin along +z with a
// 90 degree view (a point x, y at depth z lands at 100 + 100 x / z, 100 + 100 y / z)
// or orthographically, 5 units to the screen's half (100 + 20 x, 100 + 20 y).
TEST_F(ScenePainterTest, AWorldCanvasIsProjectedByTheCameraThatSeesIt) {
  Display::SetSize(200, 200);
  Camera& camera = NewCamera(Vector3::zero, Vector3::zero, Color(0, 0, 0, 1));
  camera.clearFlags = CameraClearFlags::Depth;  // no background quad in the list
  camera.FieldOfView = 90;
  camera.OrthographicSize = 5;
  UI::Canvas& canvas = NewWorldCanvas(Vector3(0, 0, 5), Vector3::zero, {200, 100}, Color(1, 0, 0, 1));
  struct Row {
    const char* name;
    bool orthographic;
    Vector3 position, euler;
    std::vector<Vector2> corners;  // expected, any order; none: not drawn
  };
  // Turned 60 degrees about y the canvas's right edge comes 0.866 nearer, its left
  // edge goes as far back; its half width across the view is 0.5.
  const float nearZ = 5 - 0.8660254f, farZ = 5 + 0.8660254f;
  const Row rows[] = {
      {"in front", false, {0, 0, 5}, {0, 0, 0}, {{80, 90}, {80, 110}, {120, 110}, {120, 90}}},
      {"off centre", false, {1, -0.5f, 4}, {0, 0, 0}, {{100, 75}, {100, 100}, {150, 100}, {150, 75}}},
      {"turned 60 degrees",
       false,
       {0, 0, 5},
       {0, 60, 0},
       {{100 + 50 / nearZ, 100 - 50 / nearZ},
        {100 + 50 / nearZ, 100 + 50 / nearZ},
        {100 - 50 / farZ, 100 - 50 / farZ},
        {100 - 50 / farZ, 100 + 50 / farZ}}},
      {"seen from behind", false, {0, 0, 5}, {0, 180, 0}, {{80, 90}, {80, 110}, {120, 110}, {120, 90}}},
      {"orthographic", true, {0, 0, 5}, {0, 0, 0}, {{80, 90}, {80, 110}, {120, 110}, {120, 90}}},
      {"orthographic, turned 60 degrees", true, {0, 0, 9}, {0, 60, 0}, {{90, 90}, {90, 110}, {110, 110}, {110, 90}}},
      {"behind the camera", false, {0, 0, -5}, {0, 0, 0}, {}},
      {"edge-on", false, {0, 0, 5}, {0, 90, 0}, {}},
      {"edge-on, orthographic", true, {0, 2, 5}, {90, 0, 0}, {}},
  };
  for (const Row& row : rows) {
    camera.Orthographic = row.orthographic;
    canvas.rectTransform().SetPosition(row.position);
    canvas.rectTransform().SetEulerAngles(row.euler);
    UI::DrawList out;
    ScenePainter::Paint(camera, Rect(0, 0, 200, 200), out);
    if (row.corners.empty()) {
      EXPECT_TRUE(out.indices().empty()) << row.name;
      continue;
    }
    EXPECT_EQ(out.indices().size(), 6u) << row.name << ": one quad";
    for (const Vector2& corner : row.corners) {
      bool found = false;
      for (const UI::UIVertex& v : out.vertices()) found |= (v.position - corner).magnitude() < 0.01f;
      EXPECT_TRUE(found) << row.name << ": a corner at " << corner.x << ", " << corner.y;
    }
  }
  // A camera whose culling mask leaves out the canvas's layer does not draw it.
  camera.Orthographic = false;
  canvas.rectTransform().SetPosition(Vector3(0, 0, 5));
  canvas.rectTransform().SetEulerAngles(Vector3::zero);
  canvas.gameObject().SetLayer(5);
  camera.cullingMask = ~(1 << 5);
  UI::DrawList out;
  ScenePainter::Paint(camera, Rect(0, 0, 200, 200), out);
  EXPECT_TRUE(out.indices().empty());
  // Reaching behind the camera it is cut at the near plane: only the part in front.
  camera.cullingMask = -1;
  canvas.rectTransform().SetPosition(Vector3(0, -1, 0.5f));
  canvas.rectTransform().SetEulerAngles(Vector3(90, 0, 0));  // a floor strip through the camera's plane
  ScenePainter::Paint(camera, Rect(0, 0, 200, 200), out);
  ASSERT_FALSE(out.indices().empty());
  for (const UI::UIVertex& v : out.vertices()) EXPECT_LT(v.position.y, 100) << "below the horizon, never flipped over it";
}

// The window's painter has no depth buffer: world canvases and meshes go back to
// front by the canvases' planes. A box in front covers the canvas, one behind is
// covered, one through it shows only its part before it; the nearer of two
// canvases covers the farther whatever their sorting orders.
TEST_F(ScenePainterTest, WorldCanvasesAndMeshesCoverEachOtherByDepth) {
  struct Probe {
    const char* what;
    int x, y;
    Color32 expected;  // a channel of 255: above 110; of 0: below 60
  };
  // Draws the scene (with a second, nearer canvas of that sorting order when asked)
  // and looks at the probes.
  auto run = [](bool second, int order, const std::vector<Probe>& probes, const char* shot) {
    UI::Testing::ResetAll();
    auto backend = Offscreen(200, 200);
    ASSERT_NE(backend, nullptr);
    Camera& camera = NewCamera(Vector3::zero, Vector3::zero, Color(0, 0, 0, 1));
    camera.FieldOfView = 90;
    NewWorldCanvas(Vector3(0, 0, 5), Vector3::zero, {200, 100}, Color(1, 0, 0, 1));  // x 80..120, y 90..110
    auto flat = [](MeshRenderer& r) { r.transform().SetEulerAngles(Vector3::zero); };
    flat(NewBox(Vector3(-0.6f, 0, 4), Vector3(0.4f, 0.4f, 0.4f), Color(0, 0, 1, 1)));  // in front: x 79..89
    flat(NewBox(Vector3(0.6f, 0.6f, 7), Vector3(1, 1, 1), Color(0, 1, 0, 1)));        // behind: x, y 101..117
    // Through the plane, z 4..6: its left face runs from x 108.75 (z 4) to 105.8 (z 6),
    // crossing the canvas at x 107.
    flat(NewBox(Vector3(0.5f, -0.25f, 5), Vector3(0.3f, 0.3f, 2), Color(1, 1, 0, 1)));
    if (second) {
      // Half a unit nearer, turned a little, over the first's left part.
      NewWorldCanvas(Vector3(-0.4f, 0.4f, 4.5f), Vector3(0, -20, 0), {40, 40}, Color(1, 0, 1, 1)).SetSortingOrder(order);
    }
    backend->ScreenshotAfter(2, ::testing::TempDir() + shot);
    Engine::Run(*backend, 3);
    auto image = backend->ReadPixels();
    ASSERT_TRUE(image.has_value());
    for (const Probe& p : probes) {
      const Color32 c = Pixel(*image, p.x, p.y);
      const std::uint8_t got[3] = {c.r, c.g, c.b}, want[3] = {p.expected.r, p.expected.g, p.expected.b};
      for (int k = 0; k < 3; ++k) {
        if (want[k] == 255) {
          EXPECT_GT(got[k], 110) << p.what << " channel " << k;
        } else {
          EXPECT_LT(got[k], 60) << p.what << " channel " << k;
        }
      }
    }
  };
  run(false, 0,
      {{"the box in front of the canvas", 85, 100, Color32(0, 0, 255, 255)},
       {"the canvas over the box behind it", 110, 105, Color32(255, 0, 0, 255)},
       {"the box behind, above the canvas", 110, 114, Color32(0, 255, 0, 255)},
       {"the crossing box's face before the plane", 108, 94, Color32(255, 255, 0, 255)},
       {"the crossing box's face just before the plane", 107, 94, Color32(255, 255, 0, 255)},
       {"the canvas over that face beyond the plane", 106, 94, Color32(255, 0, 0, 255)},
       {"the canvas alone", 100, 92, Color32(255, 0, 0, 255)}},
      "/depth_one.png");
  // The nearer canvas covers the farther whether it is drawn before or after it
  // among the root canvases.
  for (const int order : {-5, 5}) {
    run(true, order,
        {{"the nearer canvas over the farther", 91, 108, Color32(255, 0, 255, 255)},
         {"the box in front of both", 85, 100, Color32(0, 0, 255, 255)},
         {"the farther canvas beside the nearer", 100, 100, Color32(255, 0, 0, 255)}},
        "/depth_two.png");
  }
}

// A canvas turned 30 degrees and tilted back, with a title and a button, among
// boxes: a red one before its lower left corner, a green one behind its right edge,
// a chequered one pushed through its lower right part.
TEST_F(ScenePainterTest, ATiltedWorldCanvasAmongBoxesMatchesTheGolden) {
  auto backend = Offscreen(320, 240);
  ASSERT_NE(backend, nullptr);
  NewCamera(Vector3(0, 1.4f, -4.5f), Vector3(8, 0, 0), Color(0.15f, 0.18f, 0.25f, 1));
  UI::Canvas& canvas = NewWorldCanvas(Vector3(0, 1, 0), Vector3(-12, 30, 0), {300, 200}, Color(0.9f, 0.9f, 0.85f, 1));
  UI::RectTransform& titleRt = UI::Testing::NewElement("title", &canvas.gameObject());
  titleRt.SetAnchorMin({0, 1});
  titleRt.SetAnchorMax({1, 1});
  titleRt.SetPivot({0.5f, 1});
  titleRt.SetSizeDelta({0, 60});
  titleRt.SetAnchoredPosition({0, -10});
  auto& title = titleRt.gameObject().AddComponent<UI::Text>();
  title.SetText("WORLD");
  title.SetFontSize(40);
  title.SetColor(Color(0.1f, 0.1f, 0.2f, 1));
  title.SetAlignment(UI::TextAnchor::MiddleCenter);
  UI::RectTransform& buttonRt = UI::Testing::NewElement("button", &canvas.gameObject());
  buttonRt.SetSizeDelta({160, 56});
  buttonRt.SetAnchoredPosition({0, -30});
  buttonRt.gameObject().AddComponent<UI::Image>().SetColor(Color(0.2f, 0.45f, 0.85f, 1));
  buttonRt.gameObject().AddComponent<UI::Button>();
  UI::RectTransform& labelRt = UI::Testing::NewStretched("label", &buttonRt.gameObject());
  auto& label = labelRt.gameObject().AddComponent<UI::Text>();
  label.SetText("PLAY");
  label.SetFontSize(32);
  label.SetColor(Color(1, 1, 1, 1));
  label.SetAlignment(UI::TextAnchor::MiddleCenter);
  NewBox(Vector3(-1.1f, 0.55f, -0.6f), Vector3(0.6f, 0.6f, 0.6f), Color(0.9f, 0.25f, 0.2f, 1));
  NewBox(Vector3(1.7f, 1.3f, 1.2f), Vector3(1, 1, 1), Color(0.2f, 0.8f, 0.35f, 1));
  NewBox(Vector3(0.6f, 0.35f, -0.6f), Vector3(0.5f, 0.5f, 2.0f), Color(1, 1, 1, 1), Checker()).transform().SetEulerAngles(Vector3::zero);

  const std::string out = ::testing::TempDir() + "/scene_world_canvas.png";
  backend->ScreenshotAfter(2, out);
  Engine::Run(*backend, 5);
  ASSERT_TRUE(backend->screenshotWritten());
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData("scene_world_canvas.png")));
}

}  // namespace
}  // namespace Engine
