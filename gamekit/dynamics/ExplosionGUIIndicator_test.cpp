#include "gamekit/dynamics/ExplosionGUIIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "base/testing/TestClock.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Display.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiPasses.h"
#include "engine/render/Camera.h"
#include "engine/ui/Texture.h"
#include "engine/testing/UiTestSupport.h"

namespace Tarvo::Framework::Dynamics {
namespace {

using Engine::Vector2;
using Engine::Vector3;

bool Finite(const Engine::Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Three markers seen from a camera at the origin looking along +z, on a 320 x 240
// window: one in view, one far to the right, one behind the camera.
class IndicatorTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    Engine::Display::SetSize(320, 240);
    Engine::SceneObject& eye = *Engine::SceneObject::Create("camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>();
  }
  ExplosionGUIIndicator& Marker(const std::string& name, const Vector3& at) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.transform().SetPosition(at);
    auto& m = o.AddComponent<ExplosionGUIIndicator>();
    m.Explosion = marker;
    m.Arrow = arrow;
    return m;
  }
  std::shared_ptr<Engine::UI::Texture2D> marker = std::make_shared<Engine::UI::Texture2D>(8, 8);
  std::shared_ptr<Engine::UI::Texture2D> arrow = std::make_shared<Engine::UI::Texture2D>(8, 8);
};

TEST_F(IndicatorTest, OnScreenOffScreenAndBehind) {
  ExplosionGUIIndicator& ahead = Marker("ahead", Vector3(0, 0, 10));
  ExplosionGUIIndicator& right = Marker("right", Vector3(40, 0, 10));
  ExplosionGUIIndicator& behind = Marker("behind", Vector3(0, 0, -10));
  ExplosionGUIIndicator& onPlane = Marker("on the camera", Vector3(0, 0, 0));
  Step(0.0);
  Step(0.02);
  const float size = 0.1f * (320 + 240) * 0.1f;
  EXPECT_FALSE(ahead.ArrowVisible());
  EXPECT_NEAR(ahead.ExplosionRect().center().x, 160, 0.5f);
  EXPECT_NEAR(ahead.ExplosionRect().width, size, 1e-4f);
  EXPECT_TRUE(right.ArrowVisible());
  EXPECT_NEAR(right.ArrowRect().center().x, 320 - size / 2, 0.5f) << "at the right edge, inside";
  EXPECT_NEAR(right.ArrowRotation(), -90, 0.5f) << "the direction back to the centre, as the angle is taken";
  EXPECT_LT(right.ExplosionRect().center().x, right.ArrowRect().center().x);
  for (const ExplosionGUIIndicator* m : {&ahead, &right, &behind, &onPlane}) {
    EXPECT_TRUE(Finite(m->ExplosionRect()));
    EXPECT_TRUE(Finite(m->ArrowRect()));
  }
  EXPECT_TRUE(onPlane.ArrowVisible());
  EXPECT_EQ(ahead.CurrentColor(), Engine::Color::Lerp(ahead.NearColor, ahead.FarColor, 0.2f));
}

TEST(IndicatorGeometry, RayFromTheCentreLeavesTheRect) {
  const Engine::Rect r(0, 0, 200, 100);
  struct Case {
    Vector2 p, edge;
  } cases[] = {{{300, 50}, {200, 50}}, {{100, -50}, {100, 0}}, {{-100, 100}, {0, 75}}};
  for (const Case& c : cases) {
    const Vector2 e = ExplosionGUIIndicator::IntersectRectWithRayFromCenter(r, c.p);
    EXPECT_NEAR(e.x, c.edge.x, 1e-4f);
    EXPECT_NEAR(e.y, c.edge.y, 1e-4f);
  }
  EXPECT_EQ(ExplosionGUIIndicator::Abs(Vector2(-1, 2)), Vector2(1, 2));
  EXPECT_EQ(ExplosionGUIIndicator::Divide(Vector2(6, 2), Vector2(3, 4)), Vector2(2, 0.5f));
}

// The three markers drawn in a window without a display, saved for a look.
TEST(IndicatorPicture, ThreeMarkersInTheWindow) {
  Engine::UI::Testing::ResetAll();
  Engine::GUI::GuiPasses passes;
  Engine::SetGuiPassDriver(&passes);
  Engine::GUI::GUI::ResetForTests();
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 320;
  options.height = 240;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::SetBackend(backend.get());
  {
    Engine::SceneObject& eye = *Engine::SceneObject::Create("camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Engine::Camera>();
    auto dot = std::make_shared<Engine::UI::Texture2D>(16, 16);
    auto arrow = std::make_shared<Engine::UI::Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool inDisc = (x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 56;
        dot->SetPixel(x, y, inDisc ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0));
        arrow->SetPixel(x, y, std::abs(x - 8) <= y / 2 ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 0));
      }
    dot->Apply();
    arrow->Apply();
    for (const auto& [name, at] : {std::pair{"ahead", Vector3(0, 0, 10)}, std::pair{"right", Vector3(40, 0, 10)},
                                   std::pair{"behind", Vector3(-3, 0, -10)}}) {
      Engine::SceneObject& o = *Engine::SceneObject::Create(name);
      o.transform().SetPosition(at);
      auto& m = o.AddComponent<ExplosionGUIIndicator>();
      m.Explosion = dot;
      m.Arrow = arrow;
      m.MaxDistance = 45;
      m.SizeFactor = 0.5f;  // large enough to look at
    }
    for (int i = 0; i < 2; ++i) {
      backend->PollEvents();
      Engine::Frame();
    }
    const std::string shot = (std::filesystem::temp_directory_path() / "explosion_markers.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(shot));
    auto image = backend->ReadPixels();
    ASSERT_TRUE(image.has_value());
    int coloured = 0;
    for (size_t i = 0; i + 3 < image->rgba.size(); i += 4) coloured += image->rgba[i] > 100;
    EXPECT_GT(coloured, 200) << "markers and arrows drawn";
  }
  Engine::SetBackend(nullptr);
  backend.reset();
  Engine::GUI::GUI::ResetForTests();
  Engine::UI::Testing::ResetAll();
}

}  // namespace
}  // namespace Tarvo::Framework::Dynamics
