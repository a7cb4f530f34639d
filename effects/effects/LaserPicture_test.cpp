// A laser drawn in a window without a display: two wave beams from the emitter on
// the left to a wall on the right, the end effect on the hit; then the same frame
// radially blurred around an explosion at the hit. Kept as goldens
// (WG_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "effects/effects/Beam.h"
#include "effects/effects/LaserBeam.h"
#include "effects/effects/RadialBlur.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/testing/GoldenImage.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Color;
using Engine::Vector3;

std::string TestData(const std::string& name) {
  const char* dir = std::getenv("WG_TESTDATA");
  return std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/effects/testdata") + "/" + name;
}

void Compare(Engine::SdlBackend& backend, const std::string& name) {
  const std::string out = ::testing::TempDir() + "/" + name;
  ASSERT_TRUE(backend.SaveScreenshot(out));
  EXPECT_TRUE(Engine::Testing::MatchesGolden(out, TestData(name)));
}

Engine::SceneObject& Box(const char* name, const Vector3& at, const Vector3& size, const Color& color) {
  Engine::SceneObject& o = *Engine::SceneObject::Create(name);
  o.transform().SetPosition(at);
  o.transform().SetLocalScale(size);
  o.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Primitives::Cube());
  auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
  material->SetColor(color);
  o.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
  return o;
}

WaveBeam& Wave(Engine::SceneObject& laser, const char* name, const Color& color, float width, float scale, float speed) {
  Engine::SceneObject& o = *Engine::SceneObject::Create(name, &laser);
  auto& line = o.AddComponent<Engine::LineRenderer>();
  line.startWidth = line.endWidth = width;
  line.startColor = line.endColor = color;
  auto& beam = o.AddComponent<WaveBeam>();
  beam.Wave = Engine::AnimationCurve({Engine::Keyframe(0, 0, 0, 6.28f), Engine::Keyframe(0.5f, 0, -6.28f, -6.28f),
                                      Engine::Keyframe(1, 0, 6.28f, 0)});
  beam.Scale = scale;
  beam.Speed = speed;
  beam.TimePreMeter = 0.25f;
  beam.FadeIn = beam.FadeOut = 0.1f;
  beam.UpdateInterval = 0;
  return beam;
}

class LaserPicture : public Testing::ClockTest {};

TEST_F(LaserPicture, TwoWaveBeamsAgainstAWallThenBlurredAroundTheHit) {
  Engine::Physics::ResetForTests();
  Engine::Graphics::ResetForTests();
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 480;
  options.height = 320;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::SetBackend(backend.get());
  Engine::Random::InitState(3);
  {
    Engine::SceneObject& co = *Engine::SceneObject::Create("camera");
    co.SetActive(false);
    co.SetTag("MainCamera");
    co.transform().SetPosition(Vector3(0, 0, -10));
    auto& camera = co.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 4;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0.08f, 0.09f, 0.12f, 1);
    auto& blur = co.AddComponent<RadialBlurCameraEffect>();
    blur.BlurShader = Engine::Shader::Find("Hidden/RadialBlur");
    blur.Range = 40;
    co.SetActive(true);

    Engine::SceneObject& wall = Box("wall", Vector3(4.5f, 0, 0), Vector3(1, 7, 1), Color(0.45f, 0.42f, 0.4f, 1));
    wall.AddComponent<Engine::BoxCollider>();
    Box("emitter", Vector3(-5, 0, 0), Vector3(0.8f, 0.8f, 0.8f), Color(0.3f, 0.35f, 0.45f, 1));
    Engine::SceneObject& spark = Box("spark", Vector3::zero, Vector3(0.5f, 0.5f, 0.5f), Color(1, 0.85f, 0.3f, 1));

    Engine::SceneObject& lo = *Engine::SceneObject::Create("laser");
    lo.SetActive(false);
    lo.transform().SetPositionAndRotation(Vector3(-5, 0, 0), Engine::Quaternion::Euler(0, 90, 0));
    auto& laser = lo.AddComponent<LaserBeam>();
    laser.Collision = true;
    laser.EndEffect = &spark;
    Wave(lo, "core", Color(1, 0.3f, 0.25f, 1), 0.18f, 0.35f, 1);
    Wave(lo, "halo", Color(0.35f, 0.75f, 1, 1), 0.08f, -0.6f, 1.6f);
    lo.SetActive(true);

    StepFrames(20, 1.0 / 30);
    ASSERT_TRUE(laser.IsHit());
    EXPECT_NEAR(laser.HitPoint().x, 4, 1e-3f) << "the wall's face";
    EXPECT_NEAR(spark.transform().position().x, 4, 1e-3f);
    Compare(*backend, "laser.png");

    blur.Blur(laser.HitPoint(), 5);
    Step(1.0 / 30);
    ASSERT_TRUE(blur.enabled());
    Compare(*backend, "laser_blur.png");
  }
  Engine::SetBackend(nullptr);
  backend.reset();
  Engine::Graphics::ResetForTests();
  Engine::Physics::ResetForTests();
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
