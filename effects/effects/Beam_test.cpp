#include "effects/effects/Beam.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/testing/TestClock.h"
#include "core/Global.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/ScriptedRandom.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Vector3;

// Every vertex one unit to the side: the shape is plain to read.
class UnitBeam : public Beam {
 public:
  int recomputes = 0;

 protected:
  void UpdatePoints(std::vector<float>& values, int count) override {
    ++recomputes;
    for (int i = 0; i < count; ++i) values[static_cast<size_t>(i)] = 1;
  }
};

class BeamTest : public Testing::ClockTest {
 protected:
  void TearDown() override {
    Global::IsGamePaused = false;
    ClockTest::TearDown();
  }
  template <class T = UnitBeam>
  T& Make(const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("beam");
    o.SetActive(false);
    o.AddComponent<Engine::LineRenderer>();
    auto& b = o.AddComponent<T>();
    b.Billboard = false;
    b.LockStart = b.LockEnd = false;
    if (configure) configure(b);
    o.SetActive(true);
    return b;
  }
  static Engine::LineRenderer& Line(Beam& b) { return *b.gameObject().GetComponent<Engine::LineRenderer>(); }
};

TEST_F(BeamTest, VertexCountsAndClamps) {
  struct Row {
    float length;
    int resolution;
    int vertices;
    float lengthAfter;
    int resolutionAfter;
  };
  const Row rows[] = {
      {5, 0, 6, 5, 1},           // Resolution 0 becomes 1
      {0.004f, 3, 6, 0.01f, 3},  // Length raised to 0.01: 2 vertices per unit of resolution
      {-2, 1, 2, 0.01f, 1},
      {2.5f, 5, 15, 2.5f, 5},  // round(2.5) is 2
      {3.5f, 5, 25, 3.5f, 5},  // round(3.5) is 4
  };
  for (const Row& r : rows) {
    UnitBeam& b = Make([&](UnitBeam& beam) {
      beam.Length = r.length;
      beam.Resolution = r.resolution;
    });
    Step(0.01);
    EXPECT_EQ(b.VertexCount(), r.vertices) << r.length;
    EXPECT_EQ(Line(b).positionCount(), r.vertices) << r.length;
    EXPECT_FLOAT_EQ(b.Length, r.lengthAfter) << r.length;
    EXPECT_EQ(b.Resolution, r.resolutionAfter) << r.length;
    Engine::Destroy(b.gameObject());
  }
  UnitBeam& huge = Make([](UnitBeam& beam) {
    beam.Length = 1e9f;
    beam.Resolution = 1 << 30;
  });
  Step(0.01);
  EXPECT_EQ(huge.VertexCount(), Beam::MaxVertexCount) << "no overflow, capped";
  huge.Length = 2e9f;
  Step(0.01);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1) << "one warning";
}

TEST_F(BeamTest, ArraysNeverShrinkAndTheCountFollowsOnlyChanges) {
  UnitBeam& b = Make([](UnitBeam& beam) {
    beam.Length = 10;
    beam.Resolution = 2;
    beam.UpdateInterval = 1;
  });
  Step(0.01);
  EXPECT_EQ(b.VertexCount(), 22);
  EXPECT_EQ(b.recomputes, 1);
  Step(0.1);
  EXPECT_EQ(b.recomputes, 1) << "the shape waits for the interval";
  b.Length = 3;
  Step(0.01);
  EXPECT_EQ(b.VertexCount(), 8);
  EXPECT_EQ(b.recomputes, 2) << "a new length recomputes in the same frame";
  EXPECT_EQ(b.NewPoints().size(), 22u);
  EXPECT_EQ(b.PrePoints().size(), 22u);
  EXPECT_EQ(b.Values().size(), 22u);
}

TEST_F(BeamTest, EndsPivotsAndHits) {
  Engine::SceneObject& a = *Engine::SceneObject::Create("a");
  Engine::SceneObject& z = *Engine::SceneObject::Create("z");
  a.transform().SetPosition(Vector3(1, 0, 0));
  z.transform().SetPosition(Vector3(1, 0, 4));
  UnitBeam& both = Make([&](UnitBeam& beam) {
    beam.StartPivot = &a.transform();
    beam.EndPivot = &z.transform();
  });
  both.SetHitPoint(Vector3(9, 9, 9));
  Step(0.01);
  EXPECT_EQ(both.EndPosition(), Vector3(1, 0, 4)) << "both pivots: the hit moves nothing";
  EXPECT_FLOAT_EQ(both.Length, 4) << "measured";
  UnitBeam& hit = Make([&](UnitBeam& beam) { beam.EndPivot = &z.transform(); });
  hit.SetHitPoint(Vector3(0, 3, 0));
  Step(0.01);
  EXPECT_EQ(hit.EndPosition(), Vector3(0, 3, 0)) << "a hit before the end pivot";
  EXPECT_FLOAT_EQ(hit.Length, 3);
  EXPECT_EQ(hit.Direction(), Vector3(0, 1, 0));
  hit.FreeHit();
  Step(0.01);
  EXPECT_EQ(hit.EndPosition(), Vector3(1, 0, 4));
  UnitBeam& free = Make([](UnitBeam& beam) { beam.Length = 7; });
  free.transform().SetPosition(Vector3(0, 0, 1));
  Step(0.01);
  EXPECT_EQ(free.EndPosition(), Vector3(0, 0, 8)) << "Length along the forward axis";
  EXPECT_FLOAT_EQ(free.Length, 7);
}

TEST_F(BeamTest, FadesShapeGlideAndLockedEnds) {
  UnitBeam& b = Make([](UnitBeam& beam) {
    beam.Length = 4;
    beam.Resolution = 1;  // 5 vertices, one a unit
    beam.FadeIn = 0.8f;
    beam.FadeOut = 0.5f;
    beam.UpdateInterval = 0.2f;
  });
  Step(0.01);
  EXPECT_NEAR(b.FadeOut, 0.2f, 1e-6f) << "cut to 1 - FadeIn";
  b.FadeIn = 0.2f;
  b.FadeOut = 0.25f;
  struct Row {
    float percent, scale;
  };
  for (const Row& r : {Row{0.1f, 0.5f}, Row{0.5f, 1}, Row{0.875f, 0.5f}, Row{0, 0}, Row{1, 0}}) {
    EXPECT_FLOAT_EQ(b.CalcScale(r.percent), r.scale) << r.percent;
  }
  Step(0.25);  // recomputed with the new fades; the side axis is the object's right
  ASSERT_EQ(b.VertexCount(), 5);
  EXPECT_EQ(b.Side(), Vector3(1, 0, 0));
  const float expected[] = {0, 1, 1, 1, 0};  // t = 0, 0.25, 0.5, 0.75, 1
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(b.NewPoints()[static_cast<size_t>(i)].x, expected[i], 1e-5f) << i;
    EXPECT_NEAR(b.NewPoints()[static_cast<size_t>(i)].z, static_cast<float>(i), 1e-5f) << i;
  }
  b.transform().SetPosition(Vector3(0, 2, 0));
  Step(0.25);  // a new shape, two units up
  Step(0.05);  // a quarter of the interval on
  const Vector3 pre = b.PrePoints()[2], next = b.NewPoints()[2];
  EXPECT_NEAR(Line(b).GetPosition(2).y, pre.y + (next.y - pre.y) * 0.25f, 1e-4f) << "glides by the interval's fraction";
  b.LockStart = b.LockEnd = true;
  Step(0.01);
  EXPECT_EQ(Line(b).GetPosition(0), b.StartPosition());
  EXPECT_EQ(Line(b).GetPosition(4), b.EndPosition());
}

TEST_F(BeamTest, BillboardSideAcrossTheCameraAndZeroAlongIt) {
  Engine::SceneObject& co = *Engine::SceneObject::Create("camera");
  co.SetTag("MainCamera");
  co.AddComponent<Engine::Camera>();
  UnitBeam& b = Make([](UnitBeam& beam) {
    beam.Billboard = true;
    beam.Length = 2;
  });
  b.transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));  // along +x
  Step(0.01);
  EXPECT_NEAR(b.Side().y, 1, 1e-5f) << "camera forward x beam direction";
  b.transform().SetRotation(Engine::Quaternion::identity);  // along the camera's view
  b.Length = 3;
  Step(0.01);
  EXPECT_EQ(b.Side(), Vector3::zero);
}

TEST_F(BeamTest, BlinksOnAScriptedTimelineAndFreezesWhilePaused) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.0f, 1.0f});  // shown 0.1 s, then 0.3 s
  UnitBeam& b = Make([](UnitBeam& beam) {
    beam.OffTime = 0.5f;
    beam.MinOffInterval = 0.1f;
    beam.MaxOffInterval = 0.3f;
  });
  struct Row {
    double dt;
    bool shown;
  };
  // Hidden 0.01-0.51, shown 0.56-0.66, hidden 0.71-1.21, shown 1.26-1.56.
  const Row rows[] = {{0.01, false}, {0.45, false}, {0.1, true}, {0.05, true}, {0.1, false},
                      {0.45, false}, {0.1, true}, {0.25, true}, {0.1, false}};
  for (const Row& r : rows) {
    Step(r.dt);
    EXPECT_EQ(Line(b).enabled(), r.shown) << Engine::Time::time();
  }
  Global::IsGamePaused = true;
  Step(1);
  EXPECT_FALSE(Line(b).enabled()) << "frozen";
  Global::IsGamePaused = false;
  b.OffTime = 0;
  Step(0.01);
  EXPECT_TRUE(Line(b).enabled()) << "no blinking: shown";
}

TEST_F(BeamTest, RandomAndWaveShapes) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  random->Values({0.0f, 1.0f, 0.5f});
  RandomizeBeam& r = Make<RandomizeBeam>([](RandomizeBeam& beam) {
    beam.Length = 0.01f;
    beam.Resolution = 1;  // 2 vertices
    beam.MinAmplitude = 0.4f;
    beam.MaxAmplitude = 0.1f;
  });
  Step(0.01);
  EXPECT_FLOAT_EQ(r.MaxAmplitude, 0.4f) << "raised to the minimum";
  Engine::Destroy(r.gameObject());

  WaveBeam& w = Make<WaveBeam>([](WaveBeam& beam) {
    beam.Wave = Engine::AnimationCurve::Linear(0, 0, 10, 10);
    beam.Length = 4;
    beam.Resolution = 1;  // 5 vertices, one a metre
    beam.Speed = 2;
    beam.TimePreMeter = 0.5f;
    beam.Scale = 0.1f;
  });
  Step(1.0);
  const float t0 = Engine::Time::time() * 2;
  ASSERT_EQ(w.VertexCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(w.Values()[static_cast<size_t>(i)], (t0 + 0.5f * static_cast<float>(i)) * 0.1f, 1e-4f) << "curve time a metre, scrolled";
  }
  WaveBeam& flat = Make<WaveBeam>([](WaveBeam& beam) {
    beam.Length = 2;
    beam.MinNoise = beam.MaxNoise = 1;
    beam.RelativeNoise = false;
  });
  Step(0.01);
  for (int i = 0; i < flat.VertexCount(); ++i) EXPECT_EQ(flat.Values()[static_cast<size_t>(i)], 0) << "no curve: straight";
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
