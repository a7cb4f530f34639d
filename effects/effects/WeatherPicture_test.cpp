// A rainy scene drawn in a window without a display: rain particles falling from a
// box above, the 2D water strip with a splash, a rope hanging beside it, and the
// screen drops scrolled over everything. Kept as a golden (WG_UPDATE_GOLDEN=1
// writes it anew).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "effects/dynamics/SwingRope.h"
#include "effects/effects/RainScreen.h"
#include "effects/effects/Water2D.h"
#include "effects/effects/Water2DRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Texture.h"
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

// Soft light streaks on a clear tile: the drops on the lens.
std::shared_ptr<Engine::UI::Texture2D> DropTexture() {
  auto t = std::make_shared<Engine::UI::Texture2D>(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) t->SetPixel(x, y, Color(0, 0, 0, 0));
  }
  const int drops[][3] = {{6, 24, 3}, {20, 12, 2}, {26, 26, 2}, {12, 6, 2}};
  for (const auto& d : drops) {
    for (int y = -d[2]; y <= d[2]; ++y) {
      for (int x = -d[2]; x <= d[2]; ++x) {
        if (x * x + y * y <= d[2] * d[2]) t->SetPixel(d[0] + x, d[1] + y, Color(0.85f, 0.92f, 1, 0.7f));
      }
    }
  }
  t->Apply();
  return t;
}

std::shared_ptr<Engine::Material> Flat(const Color& c) {
  auto m = std::make_shared<Engine::Material>();
  m->SetColor(c);
  return m;
}

class WeatherPicture : public Testing::ClockTest {};

TEST_F(WeatherPicture, RainOverWaterWithASplashARopeAndDropsOnTheScreen) {
  Engine::GUI::GuiPasses passes;
  Engine::SetGuiPassDriver(&passes);
  Engine::GUI::GUI::ResetForTests();
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 480;
  options.height = 320;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::SetBackend(backend.get());
  Engine::Random::InitState(7);
  {
    Engine::SceneObject& co = *Engine::SceneObject::Create("camera");
    co.transform().SetPosition(Vector3(0, 0, -10));
    auto& camera = co.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 5;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Color(0.16f, 0.18f, 0.24f, 1);
    co.SetTag("MainCamera");

    Engine::SceneObject& wo = *Engine::SceneObject::Create("water");
    wo.transform().SetPosition(Vector3(0, -5, 0));
    auto& water = wo.AddComponent<Water2D>();
    Engine::SceneObject& so = *Engine::SceneObject::Create("strip");
    so.transform().SetPosition(Vector3(0, -5, 0));
    so.SetActive(false);
    so.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(Flat(Color(0.2f, 0.45f, 0.7f, 1)));
    auto& strip = so.AddComponent<Water2DRenderer>();
    strip.Water = Engine::Ref<Water2D>(water);
    strip.Width = 16;
    strip.Height = 3;
    strip.H1 = 2.8f;
    strip.Noise = 0;
    so.SetActive(true);

    Engine::SceneObject& top = *Engine::SceneObject::Create("hook");
    top.transform().SetPosition(Vector3(4.5f, 5, 0));
    Engine::SceneObject& ro = *Engine::SceneObject::Create("rope");
    ro.SetActive(false);
    auto& line = ro.AddComponent<Engine::LineRenderer>();
    line.startColor = line.endColor = Color(0.6f, 0.42f, 0.25f, 1);
    auto& rope = ro.AddComponent<Dynamics::SwingRope>();
    rope.TopConnected = Engine::Ref<Engine::Transform>(top.transform());
    rope.RopeLength = 5;
    rope.SectionLength = 0.5f;
    ro.SetActive(true);

    Engine::SceneObject& po = *Engine::SceneObject::Create("rain");
    po.transform().SetPosition(Vector3(0, 6, 0));
    auto& rain = po.AddComponent<Engine::ParticleSystem>();
    rain.shape.enabled = true;
    rain.shape.scale = Vector3(16, 0, 1);
    rain.main.startSpeed = 0;
    rain.main.gravityModifier = 1;
    rain.main.startLifetime = 1.6f;
    rain.main.startSize = 0.07f;
    rain.main.startColor = Color(0.75f, 0.85f, 1, 1);
    rain.emission.rateOverTime = 300;

    Engine::SceneObject& ds = *Engine::SceneObject::Create("drops");
    ds.SetActive(false);
    auto& drops = ds.AddComponent<RainScreen>();
    drops.RainTexture = DropTexture();
    drops.PartSize = 0.25f;
    ds.SetActive(true);

    StepFrames(60, 1.0 / 30);
    water.MakeSplash(-3, -3);
    StepFrames(8, 1.0 / 30);
    EXPECT_GT(rain.particleCount(), 300);
    EXPECT_FALSE(drops.Points().empty());
    Compare(*backend, "weather.png");
  }
  Engine::SetBackend(nullptr);
  backend.reset();
  Engine::SetGuiPassDriver(nullptr);
  Engine::GUI::GUI::ResetForTests();
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
