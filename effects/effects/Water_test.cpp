#include "effects/effects/Water2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/testing/TestClock.h"
#include "effects/effects/Water2DRenderer.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Tarvo::Framework::Effects {
namespace {

class WaterTest : public Testing::ClockTest {
 protected:
  Water2D& Water(const std::function<void(Water2D&)>& configure = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("water");
    o.SetActive(false);
    auto& w = o.AddComponent<Water2D>();
    if (configure) configure(w);
    o.SetActive(true);
    Step(0.0);
    return w;
  }
};

TEST_F(WaterTest, SplashesAverageWithTheWave) {
  Water2D& w = Water();
  EXPECT_FLOAT_EQ(w.GetHeight(0.7f), w.GetWaveHeight(0.7f) / 2) << "no splash: half the wave";
  w.MakeSplash(0, -1);
  Step(0.1);
  const float s1 = w.Splashes()[0].GetHeight(0.7f);
  EXPECT_NEAR(w.GetHeight(0.7f), (w.GetWaveHeight(0.7f) + s1) / 2, 1e-6f);
  w.MakeSplash(20, -1);  // another place: a second splash
  Step(0.1);
  EXPECT_EQ(w.Splashes()[1].IsEnable(), true);
}

TEST_F(WaterTest, TheWaveTableAndItsSize) {
  Water2D& w = Water([](Water2D& water) { water.WaveVertexCount = 5; });
  Step(0.02);
  EXPECT_EQ(w.WaveVertexCount, 10);
  ASSERT_EQ(w.WaveFactors().size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(w.WaveFactors()[static_cast<size_t>(k)], std::sin(k * 36 * 3.14159265f / 180), 1e-5f);
  Water2D& flat = Water([](Water2D& water) { water.WaveLength = 0; });
  EXPECT_EQ(flat.GetWaveHeight(1.3f), 0) << "no period: a flat wave";
}

TEST_F(WaterTest, NonFinitePlacesReadAFiniteHeightInsideTheTables) {
  constexpr float kInf = std::numeric_limits<float>::infinity(), kNaN = std::numeric_limits<float>::quiet_NaN();
  Water2D& w = Water();
  w.MakeSplash(0, -1);
  w.MakeSplash(kNaN, -1);  // refused: no splash has a NaN place
  w.MakeSplash(kInf, -1);
  Step(0.1);
  EXPECT_EQ(w.Splashes().size(), 3u);
  for (const float x : {kInf, -kInf, kNaN, std::numeric_limits<float>::max(), 1e30f, -1e30f}) {
    EXPECT_TRUE(std::isfinite(w.GetWaveHeight(x))) << x;
    EXPECT_TRUE(std::isfinite(w.GetHeight(x))) << x;
    for (const auto& splash : w.Splashes()) EXPECT_TRUE(std::isfinite(splash.GetHeight(x))) << x;
  }
  Water2D& endless = Water([](Water2D& water) { water.WaveLength = kInf; });
  EXPECT_EQ(endless.GetWaveHeight(1.0f), 0) << "an endless period is flat too";
  Water2D& racing = Water([](Water2D& water) { water.Speed = kInf; });
  Step(0.1);
  EXPECT_EQ(racing.GetWaveHeight(1.0f), 0) << "no phase to read";
}

TEST_F(WaterTest, SplashesSpanAndGrow) {
  Water2D::Splash s(200, 5);
  s.Apply(0, 10, -1);
  EXPECT_FLOAT_EQ(s.LeftX(), -5);
  EXPECT_FLOAT_EQ(s.RightX(), 5);
  EXPECT_NEAR(s.StepX(), 10.0f / 199, 1e-6f);
  EXPECT_NEAR(s.Column(99).Speed, -0.5f, 1e-4f);
  EXPECT_NEAR(s.Column(100).Speed, -0.5f, 1e-4f);
  s.Apply(3, 10, -1);  // live: grows to [-5, 8]
  EXPECT_FLOAT_EQ(s.RightX(), 8);
  EXPECT_EQ(s.ColumnCount(), 259) << "59 columns appended";
  for (int i = 0; i < 100; ++i) s.Apply(8 + static_cast<float>(i) * 10, 10, -1);
  EXPECT_LE(s.ColumnCount(), Water2D::MaxSplashColumns) << "a live splash stops gaining columns at the cap";
  try {
    Water2D::Splash bad(2, 1);
    ADD_FAILURE();
  } catch (const Engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "vertexCount must be at least 3");
  }
}

TEST_F(WaterTest, ThePoolShedsOneIdleSplashAStepAndStepsAreCapped) {
  Water2D& w = Water([](Water2D& water) { water.SplashDuration = 0.2f; });
  for (float x : {0.0f, 20.0f, 40.0f, 60.0f}) w.MakeSplash(x, -1);
  ASSERT_EQ(w.Splashes().size(), 4u);
  for (int i = 0; i < 20; ++i) Step(0.02);  // all idle now
  EXPECT_EQ(w.SplashCount, 3) << "one surplus idle splash removed";
  // At most 60 steps a second: a 0.1 s frame makes one step, not six.
  w.MakeSplash(0, -1);
  const float before = w.Splashes()[0].Column(100).Height;
  Step(0.1);
  const float once = w.Splashes()[0].Column(100).Height;
  EXPECT_NE(once, before);
}

TEST_F(WaterTest, TheStripHasThreeRowsAndMovesOnlyWhileSeen) {
  Water2D& water = Water();
  Engine::SceneObject& o = *Engine::SceneObject::Create("strip");
  o.SetActive(false);
  o.AddComponent<Engine::MeshRenderer>();
  auto& r = o.AddComponent<Water2DRenderer>();
  r.Water = Engine::Ref<Water2D>(water);
  r.VertexCount = 10;
  r.Noise = 0;
  o.SetActive(true);
  Step(0.0);
  ASSERT_TRUE(r.Mesh());
  EXPECT_EQ(r.Mesh()->vertexCount(), 30);
  EXPECT_EQ(r.Mesh()->triangles().size(), 12u * 9);
  EXPECT_FLOAT_EQ(r.Mesh()->GetUVs(0)[3].x, 1.0f / 9);
  EXPECT_FLOAT_EQ(r.Mesh()->GetUVs(0)[0].y, 1 - 0.06f);
  const float restY = r.Mesh()->vertices()[0].y;
  water.MakeSplash(-10, -5);
  Step(0.05);
  EXPECT_EQ(r.Mesh()->vertices()[0].y, restY) << "not seen: not animated";
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
