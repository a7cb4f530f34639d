#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class CameraTest : public Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Display::SetSize(540, 960);
  }
  Camera& MakeCamera(const char* name = "camera") {
    return SceneObject::Create(name)->AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ProjectsOrthographicAndPerspectiveViews) {
  SceneObject& o = *SceneObject::Create("camera");
  auto& camera = o.AddComponent<Camera>();
  o.transform().SetPosition(Vector3(10, 0, -10));
  const Vector2 screen(200, 100);
  camera.Orthographic = true;
  camera.OrthographicSize = 5;  // 10 high, 20 wide
  EXPECT_EQ(camera.WorldToScreenPoint(Vector3(10, 0, 0), screen), Vector3(100, 50, 10));
  EXPECT_EQ(camera.WorldToScreenPoint(Vector3(20, 5, 0), screen), Vector3(200, 100, 10));
  camera.Orthographic = false;
  camera.FieldOfView = 90;  // half height = depth
  const Vector3 p = camera.WorldToScreenPoint(Vector3(15, -5, -5), screen);
  EXPECT_NEAR(p.x, 150, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(p.z, 5);
}

TEST_F(CameraTest, ScreenViewportAndWorldPointsRoundTrip) {
  Camera& camera = MakeCamera();
  // A 60-degree camera at the origin on 540 x 960: half height at depth 10 is 5.7735.
  ExpectNear(camera.WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(270, 480, 10));
  const float halfHeight = 10 * std::tan(30 * 0.017453292f);
  ExpectNear(camera.WorldToViewportPoint(Vector3(0, halfHeight, 10)), Vector3(0.5f, 1, 10));
  ExpectNear(camera.WorldToScreenPoint(Vector3(halfHeight * 540.f / 960.f, 0, 10)), Vector3(540, 480, 10));
  EXPECT_LT(camera.WorldToViewportPoint(Vector3(0, 0, -1)).z, 0) << "behind the camera";

  // The viewport's rect and a moved, turned camera; each pair round-trips.
  camera.rect = Rect(0.5f, 0, 0.5f, 0.5f);  // the lower right quarter: 270 x 480
  camera.transform().SetPosition(Vector3(1, 2, 3));
  camera.transform().SetEulerAngles(Vector3(0, 90, 0));  // looking along +x
  EXPECT_EQ(camera.pixelRect(), Rect(270, 0, 270, 480));
  ExpectNear(camera.WorldToScreenPoint(Vector3(11, 2, 3)), Vector3(405, 240, 10));
  for (const Vector3 screen : {Vector3(300, 10, 2), Vector3(500, 470, 50)}) {
    ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 2e-2f);
  }
  const Ray ray = camera.ScreenPointToRay(Vector3(405, 240, 0));
  ExpectNear(ray.direction, Vector3(1, 0, 0));
  ExpectNear(ray.origin, Vector3(1 + camera.nearClipPlane, 2, 3));

  camera.Orthographic = true;
  const Ray straight = camera.ViewportPointToRay(Vector3(0, 0, 0));
  ExpectNear(straight.direction, Vector3(1, 0, 0));
  ExpectNear(camera.ViewportToWorldPoint(Vector3(0, 1, 4)), Vector3(5, 7, 3 + 5 * camera.aspect()));
}

TEST_F(CameraTest, FrustumAndCullingMaskDecideWhatIsSeen) {
  Camera& camera = MakeCamera();
  camera.farClipPlane = 100;
  camera.cullingMask = 1 << 3;
  struct Case {
    const char* what;
    Bounds box;
    int layer;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", Bounds(Vector3(0, 0, 10), Vector3::one), 3, true},
      {"ahead, layer masked out", Bounds(Vector3(0, 0, 10), Vector3::one), 4, false},
      {"behind", Bounds(Vector3(0, 0, -10), Vector3::one), 3, false},
      {"beyond the far plane", Bounds(Vector3(0, 0, 120), Vector3::one), 3, false},
      {"straddling the far plane", Bounds(Vector3(0, 0, 100), Vector3(2, 2, 2)), 3, true},
      {"left of the view", Bounds(Vector3(-20, 0, 10), Vector3::one), 3, false},
      {"poking in from the left", Bounds(Vector3(-4, 0, 10), Vector3(2, 2, 2)), 3, true},
      {"above the view", Bounds(Vector3(0, 8, 10), Vector3::one), 3, false},
      {"around the camera", Bounds(Vector3::zero, Vector3(4, 4, 4)), 3, true},
  };
  for (const Case& c : cases) EXPECT_EQ(camera.Sees(c.box, c.layer), c.seen) << c.what;
  const Frustum f = camera.frustum();
  EXPECT_TRUE(f.Contains(Vector3(0, 0, 1)));
  EXPECT_FALSE(f.Contains(Vector3(0, 0, 0.1f))) << "nearer than the near plane";
  EXPECT_NEAR(f.planes[4].GetDistanceToPoint(Vector3(0, 0, 1)), 1 - camera.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  SceneObject& other = *SceneObject::Create("other");
  other.AddComponent<Camera>();
  SceneObject& tagged = *SceneObject::Create("main");
  tagged.SetTag("MainCamera");
  auto& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_FLOAT_EQ(Camera::Aspect(Vector2(1920, 1080)), 1920.0f / 1080);
  EXPECT_FLOAT_EQ(Camera::Aspect(Vector2(0, 0)), 1);
}

TEST_F(CameraTest, EachFrameRendersCamerasByDepthBetweenTheirNotices) {
  std::vector<std::string> log;
  Camera& front = MakeCamera("front");
  Camera& back = MakeCamera("back");
  Camera& off = MakeCamera("off");
  front.depth = 1;
  back.depth = -1;
  off.SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, &front}));
  for (Camera* c : {&front, &back, &off}) {
    c->PreRender.Add([&log](Camera& cam) {
      log.push_back("pre " + cam.name());
      cam.transform().SetPosition(Vector3(0, 1, 0));  // a shake, undone after
    });
    c->PostRender.Add([&log](Camera& cam) {
      log.push_back("post " + cam.name() + " at " + std::to_string(static_cast<int>(cam.transform().position().y)));
      cam.transform().SetPosition(Vector3::zero);
    });
  }
  Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"pre back", "post back at 1", "pre front", "post front at 1"}));
  EXPECT_EQ(front.transform().position(), Vector3::zero);
}

}  // namespace
}  // namespace Engine
