#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class CameraTest : public Testing::EngineFixture {};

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

}  // namespace
}  // namespace Engine
