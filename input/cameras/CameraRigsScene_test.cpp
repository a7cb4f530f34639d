// The settled rigs seen side by side: one small scene drawn by four cameras in
// four viewports (orbit, follow, isometric, third person), kept as a golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Display.h"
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
#include "input/cameras/FollowCamera.h"
#include "input/cameras/IsometricCamera.h"
#include "input/cameras/OrbitCamera.h"
#include "input/cameras/TPSCamera.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework {
namespace {

using Engine::Color;
using Engine::Vector3;

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/input/testdata") + "/" + name;
}

class RigSceneTest : public Testing::ClockTest {
 protected:
  void TearDown() override {
    Engine::SetBackend(nullptr);
    ClockTest::TearDown();
    Engine::Input::Reset();
  }
  static Engine::Transform& Box(const Vector3& at, const Vector3& size, const Color& color, float yaw = 0) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("box");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(size);
    o.transform().SetEulerAngles(Vector3(0, yaw, 0));
    auto mesh = Engine::Primitives::Cube();
    std::vector<Color> shades;
    for (const Vector3& n : mesh->normals()) {
      // The scene has no light, so the cube's faces are told apart by fixed tones: top 1, x sides
      // 0.75, z sides 0.6, bottom 0.4.
      const float s = n.y > 0.5f ? 1.0f : n.y < -0.5f ? 0.4f : std::abs(n.x) > 0.5f ? 0.75f : 0.6f;
      shades.emplace_back(s, s, s, 1);
    }
    mesh->SetColors(shades);
    o.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    material->SetColor(color);
    o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    return o.transform();
  }
  // Returned inactive, so that a rig added to it gets its target and distances before it wakes;
  // the caller must activate the object or it draws nothing.
  static Engine::SceneObject& CameraAt(const Engine::Rect& viewport, const Vector3& at) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("camera");
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.rect = viewport;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0.16f, 0.18f, 0.24f, 1);
    return o;
  }
};

TEST_F(RigSceneTest, FourSettledRigsMatchTheGolden) {
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 400;
  options.height = 300;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::SetBackend(backend.get());
  // Pinned to the middle of the 400 x 300 frame, so a rig that reads the pointer gets the same
  // place on each run.
  Engine::Input::SetMousePosition({200, 150});

  Box(Vector3(0, -0.1f, 0), Vector3(12, 0.2f, 12), Color(0.55f, 0.55f, 0.5f, 1));
  Box(Vector3(2.5f, 0.5f, 2), Vector3(1, 1, 1), Color(0.9f, 0.25f, 0.2f, 1));
  Box(Vector3(-2.5f, 0.5f, 1.5f), Vector3(1, 1, 1), Color(0.25f, 0.4f, 0.95f, 1));
  Box(Vector3(1.5f, 0.5f, -2.5f), Vector3(1, 1, 1), Color(0.95f, 0.8f, 0.2f, 1));
  // Turned 30 degrees while its neighbours are square to the axes, so a rig that takes its heading
  // from the target shows it in the picture.
  Engine::Transform& target = Box(Vector3(0, 0.5f, 0), Vector3(1, 1, 1), Color(0.2f, 0.8f, 0.35f, 1), 30);
  const Engine::Ref<Engine::Transform> aim(&target);

  // Half of each side gives every camera 200 x 150 pixels, the same 4 to 3 shape as the whole
  // frame.
  Engine::SceneObject& orbitCam = CameraAt(Engine::Rect(0, 0.5f, 0.5f, 0.5f), Vector3(0, 3, -6));
  auto& orbit = orbitCam.AddComponent<OrbitCamera>();
  orbit.Target = aim;
  orbit.Radius = 7;
  Engine::SceneObject& followCam = CameraAt(Engine::Rect(0.5f, 0.5f, 0.5f, 0.5f), Vector3(0, 5, -10));
  auto& follow = followCam.AddComponent<FollowCamera>();
  follow.Target = aim;
  follow.Distance = 6;
  follow.Height = 3;
  Engine::SceneObject& isoCam = CameraAt(Engine::Rect(0, 0, 0.5f, 0.5f), Vector3(0, 5, -5));
  isoCam.AddComponent<IsometricCamera>().Target = aim;
  Engine::SceneObject& tpsCam = CameraAt(Engine::Rect(0.5f, 0, 0.5f, 0.5f), Vector3(0, 1.5f, -2));
  auto& tps = tpsCam.AddComponent<TPSCamera>();
  // Relies on the rig having a mode from its construction on: front() is used while the object is
  // still inactive.
  tps.Modes.front()->Target = aim;
  tps.Modes.front()->Offset = 3;
  // Woken together once all are set up, so the four rigs get the same number of steps.
  for (Engine::SceneObject* o : {&orbitCam, &followCam, &isoCam, &tpsCam}) o->SetActive(true);
  Step(1.0 / 60);
  // Given after the first step, when the rig has started. No third argument is passed, so the
  // angles ease in over the 600 frames, ten seconds, that follow.
  orbit.Reset(30, 45);
  StepFrames(600, 1.0 / 60);
  // Checked before the picture, so an orbit that has not settled is reported by its angle and not
  // just as differing pixels.
  EXPECT_NEAR(orbit.ShownAroundAngle(), 30, 0.01f);

  const std::string out = ::testing::TempDir() + "/camera_rigs.png";
  // The comparison reads the saved file, so the test stops here if it was not written.
  ASSERT_TRUE(backend->SaveScreenshot(out));
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData("camera_rigs.png")));
}

}  // namespace
}  // namespace Tarvo::Framework
