// Goldens drawn by the window's scene painter, offscreen: a camera shake caught
// mid-cycle (offset and roll), the same camera after ForceStop (equal to the
// unshaken frame), and a numbered 4 x 4 texture sheet on two quads at frame 5,
// without and with Inverse.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/ui/Texture.h"
#include "input/shake/CameraShake.h"
#include "input/InputReset.h"
#include "input/cameras/IsometricCamera.h"
#include "input/modules/RenderModules.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework {
namespace {

using Engine::Color;
using Engine::Vector3;

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/input/testdata") + "/" + name;
}

class SceneGoldenTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ResetInputForTests();
    Engine::SdlOptions options;
    options.offscreen = true;
    options.width = 320;
    options.height = 240;
    options.audio = false;
    backend = Engine::SdlBackend::Create(options);
    ASSERT_NE(backend, nullptr);
    Engine::SetBackend(backend.get());
  }
  // The engine lets go of the backend here, while the fixture still owns it; the unique_ptr
  // destroys it only with the fixture, after TearDown.
  void TearDown() override {
    Engine::SetBackend(nullptr);
    ClockTest::TearDown();
    ResetInputForTests();
    Engine::Input::Reset();
  }
  static Engine::SceneObject& Box(const Vector3& at, const Vector3& size, const Color& color) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("box");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(size);
    auto mesh = Engine::Primitives::Cube();
    std::vector<Color> shades;
    for (const Vector3& n : mesh->normals()) {
      // Each face gets a fixed brightness from its normal, so edges show without a light: y of 1
      // gives 1, y of -1 gives 0.4, x of 1 or -1 gives 0.75, and the two z faces fall through to
      // 0.6.
      const float s = n.y > 0.5f ? 1.0f : n.y < -0.5f ? 0.4f : std::abs(n.x) > 0.5f ? 0.75f : 0.6f;
      shades.emplace_back(s, s, s, 1);
    }
    mesh->SetColors(shades);
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    material->SetColor(color);
    o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    return o;
  }
  static Engine::Camera& CameraAt(const Engine::Rect& viewport, const Vector3& at, const Vector3& euler) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("camera");
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.rect = viewport;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0.16f, 0.18f, 0.24f, 1);
    return camera;
  }
  // Goes through a file, so goldens and shots are both compared as encoded images. A file that
  // cannot be read yields empty bytes and leaves the failure to the comparison.
  Engine::Bytes Shot(const std::string& name) {
    const std::string out = ::testing::TempDir() + "/" + name;
    EXPECT_TRUE(backend->SaveScreenshot(out));
    return Engine::Files::ReadAll(out).value_or(Engine::Bytes());
  }
  // The share of pixels whose colour differs by more than 24 in a channel.
  static double Differ(const Engine::Bytes& x, const Engine::Bytes& y) {
    auto a = Engine::DecodeImage(x);
    auto b = Engine::DecodeImage(y);
    // 1.0 is the largest share there is, so an image that fails to decode fails the less-than
    // checks below instead of passing as equal.
    return a && b ? Engine::Testing::DifferentPixels(*a, *b, 24) : 1.0;
  }
  void ExpectGolden(const Engine::Bytes& shot, const std::string& name) {
    const std::string golden = TestData(name);
    // In update mode the shot replaces the golden and nothing is compared, so a run with the
    // variable set says nothing about a match with the golden.
    if (std::getenv("WG_UPDATE_GOLDEN") != nullptr) {
      ASSERT_TRUE(Engine::Files::ReplaceAtomically(golden, shot));
      return;
    }
    auto expected = Engine::Files::ReadAll(golden);
    ASSERT_TRUE(expected.has_value()) << golden;
    // Of the 320 x 240 = 76800 pixels, 0.002 is 153.6, so up to 153 may differ before the check
    // fails.
    EXPECT_LT(Differ(shot, *expected), 0.002) << name;
  }

  std::unique_ptr<Engine::SdlBackend> backend;
};

TEST_F(SceneGoldenTest, ShakeMidCycleAndAfterForceStop) {
  // The rigs' scene: a floor, three boxes and the target box turned 30 degrees,
  // seen by a settled isometric camera that carries the shake.
  Box(Vector3(0, -0.1f, 0), Vector3(12, 0.2f, 12), Color(0.55f, 0.55f, 0.5f, 1));
  Box(Vector3(2.5f, 0.5f, 2), Vector3(1, 1, 1), Color(0.9f, 0.25f, 0.2f, 1));
  Box(Vector3(-2.5f, 0.5f, 1.5f), Vector3(1, 1, 1), Color(0.25f, 0.4f, 0.95f, 1));
  Box(Vector3(1.5f, 0.5f, -2.5f), Vector3(1, 1, 1), Color(0.95f, 0.8f, 0.2f, 1));
  Engine::SceneObject& target = Box(Vector3(0, 0.5f, 0), Vector3(1, 1, 1), Color(0.2f, 0.8f, 0.35f, 1));
  target.transform().SetEulerAngles(Vector3(0, 30, 0));
  Engine::Input::SetMousePosition({160, 120});
  Engine::Camera& camera = CameraAt(Engine::Rect(0, 0, 1, 1), Vector3(0, 7, -7), Vector3(45, 0, 0));
  auto& rig = camera.gameObject().AddComponent<IsometricCamera>();
  rig.Target = &target.transform();
  rig.ZoomIn = 10;
  rig.ZoomOut = 10;
  auto& shake = camera.gameObject().AddComponent<CameraShake>();
  // Two seconds let the rig come to rest. Any easing still under way would show as a difference
  // between this frame and the later ones, with or without a shake.
  StepFrames(120, 1.0 / 60);
  const Engine::Bytes rest = Shot("shake_rest.png");
  ExpectGolden(rest, "shake_rest.png");

  auto request = std::make_shared<CameraShakeParams>();
  request->ByDistance = false;
  request->Duration = 10;
  // The quarter cycle below follows from 0.1 / 0.4 = 0.25, so a change here needs a change in the
  // step length too.
  request->Frequency = 0.4f;
  request->Roll = 8;
  request->Directions = {Vector3(0.6f, 0.4f, 0)};
  request->Intensity = Engine::AnimationCurve({Engine::Keyframe(0, 1), Engine::Keyframe(10, 1)});
  shake.Shake(request, Vector3());
  StepFrames(2, 0.1);  // the first tick, then a quarter cycle out: the full offset and roll
  const Engine::Bytes mid = Shot("shake_mid.png");
  ExpectGolden(mid, "shake_mid.png");
  // Guards against a golden recorded without a visible shake: more than 1 percent of the pixels,
  // five times the tolerance above, must differ from the rest frame.
  EXPECT_GT(Differ(mid, rest), 0.01) << "the shake shows";

  shake.ForceStop();
  Step(0.1);
  EXPECT_LT(Differ(Shot("shake_stopped.png"), rest), 0.002) << "after ForceStop the frame is the unshaken one";
}

// A 64 x 64 sheet of 16 cells, each a colour of its own with its number in
// 3 x 5 pixel digits, cell 0 at the top left.
std::shared_ptr<Engine::UI::Texture2D> NumberedSheet() {
  // Each string holds five rows of three characters, top row first; the character for column gx of
  // row gy is at gy * 3 + gx, and a 1 is painted.
  static constexpr std::array<const char*, 10> kDigits = {"111101101101111", "010110010010111", "111001111100111",
                                                         "111001111001111", "101101111001001", "111100111001111",
                                                         "111100111101111", "111001001001001", "111101111101111",
                                                         "111101111001111"};
  auto texture = std::make_shared<Engine::UI::Texture2D>(64, 64);
  texture->filterMode = Engine::UI::FilterMode::Point;
  for (int cell = 0; cell < 16; ++cell) {
    const int row = cell / 4, column = cell % 4;
    const Color back = Color::HSVToRGB(static_cast<float>(cell) / 16.0f, 0.5f, 0.9f);
    // Cell 5 is row 1, column 1: x0 is 16 and y0 is 64 - 32 = 32, so it covers x 16 to 31 and y 32
    // to 47.
    const int x0 = column * 16, y0 = 64 - (row + 1) * 16;  // pixel rows count from the bottom
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) texture->SetPixel(x0 + x, y0 + y, back);
    }
    const std::string number = std::to_string(cell);
    for (std::size_t d = 0; d < number.size(); ++d) {
      const char* glyph = kDigits[static_cast<std::size_t>(number[d] - '0')];
      for (int gy = 0; gy < 5; ++gy) {
        for (int gx = 0; gx < 3; ++gx) {
          if (glyph[gy * 3 + gx] != '1') continue;
          // Doubled pixels, the glyph's first row at the top.
          for (int k = 0; k < 4; ++k) {
            // k runs through a 2 x 2 block: k % 2 steps right, k / 2 steps down. The second digit
            // starts 7 pixels after the first, so its last column ends at 2 + 7 + 4 + 1 = 14,
            // inside the 16-pixel cell.
            texture->SetPixel(x0 + 2 + static_cast<int>(d) * 7 + gx * 2 + k % 2, y0 + 13 - gy * 2 - k / 2, Color(0, 0, 0, 1));
          }
        }
      }
    }
  }
  texture->Apply();
  return texture;
}

TEST_F(SceneGoldenTest, TextureSheetFrameFiveWithAndWithoutInverse) {
  auto sheetTexture = NumberedSheet();
  for (bool inverse : {false, true}) {
    Engine::SceneObject& quad = *Engine::SceneObject::Create(inverse ? "inverse" : "plain");
    // Inactive until Renderers and Inverse are set, so the component wakes with its final
    // settings.
    quad.SetActive(false);
    quad.transform().SetPosition(Vector3(inverse ? 0.6f : -0.6f, 0, 0));
    quad.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Primitives::Quad());
    // Each quad has its own material over the shared texture, so what the sheet sets on one
    // material cannot show on the other quad.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Texture"));
    material->SetMainTexture(sheetTexture);
    auto& renderer = quad.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    auto& sheet = quad.AddComponent<Modules::TextureSheetAnimation>();
    sheet.Renderers = {&renderer};
    sheet.Inverse = inverse;
    quad.SetActive(true);
    // Switched off before the frame is chosen, so the step below does not play the sheet on past
    // frame 5.
    sheet.SetEnabled(false);
    sheet.SetFrameIndex(5);
  }
  Engine::Camera& camera = CameraAt(Engine::Rect(0, 0, 1, 1), Vector3(0, 0, -2), Vector3());
  camera.Orthographic = true;
  camera.OrthographicSize = 0.75f;
  Step(1.0 / 60);
  ExpectGolden(Shot("texture_sheet.png"), "texture_sheet.png");
}

}  // namespace
}  // namespace Tarvo::Framework
