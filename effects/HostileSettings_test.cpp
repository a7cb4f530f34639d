// Every numeric setting of this folder's effects that a scene or a save can set,
// fed the hostile values: frames stay short, poses and heights stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/testing/TestClock.h"
#include "effects/dynamics/MoveAround.h"
#include "effects/dynamics/SwingRope.h"
#include "effects/effects/ProjectileCurve.h"
#include "effects/effects/RainScreen.h"
#include "effects/effects/Water2D.h"
#include "engine/core/Display.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/HostileValues.h"

namespace Tarvo::Framework::Effects {
namespace {

using Dynamics::MoveAround;
using Dynamics::SwingRope;
using Engine::SceneObject;
using Engine::Testing::HostileSetting;

class HostileSettingsTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    // A fixed size, so results do not depend on the machine running the tests.
    Engine::Display::SetSize(200, 100);
    // The anchor every rope in the tables hangs from, five units up.
    top = SceneObject::Create("top");
    top->transform().SetPosition({0, 5, 0});
  }
  // Returns the new component, so a table row can add it and set one field in a single expression.
  static Water2D& Water(SceneObject& o) { return o.AddComponent<Water2D>(); }
  SwingRope& Rope(SceneObject& o) {
    // Added before the rope, which has the line renderer as a sibling on the same object.
    o.AddComponent<Engine::LineRenderer>();
    auto& rope = o.AddComponent<SwingRope>();
    rope.TopConnected = &top->transform();
    return rope;
  }
  Engine::Ref<SceneObject> top;
};

// One check serves every row of both tables: it looks up which effect the object carries and tests
// only that one. A MoveAround matches none of the branches, so nothing is added for it here.
void CheckEffects(SceneObject& o, const std::string& label) {
  if (auto* water = o.GetComponent<Water2D>()) {
    // Makes a splash first, so the heights read below are taken from water that has been disturbed
    // with the hostile value in force.
    water->MakeSplash(0.5f, -1);
    for (const float x : {0.0f, 0.5f, 3.0f}) EXPECT_TRUE(std::isfinite(water->GetHeight(x))) << label << " at " << x;
    // However large the requested buffer, the list may exceed the effect's own limit by one entry
    // at most.
    EXPECT_LE(water->Splashes().size(), static_cast<std::size_t>(Water2D::MaxSplashBuffer + 1)) << label;
  }
  if (const auto* rope = o.GetComponent<SwingRope>()) {
    // Bounds the section count first; the loop below then needs each remaining position to be
    // finite, as one NaN would spoil the drawn line.
    EXPECT_LE(rope->Sections().size(), static_cast<std::size_t>(SwingRope::MaxSections + 1)) << label;
    for (const auto& s : rope->Sections()) EXPECT_TRUE(Engine::Testing::IsFinite(s.Position())) << label;
  }
  if (const auto* rain = o.GetComponent<RainScreen>()) {
    EXPECT_TRUE(std::isfinite(rain->Size())) << label;
  }
  if (auto* curve = o.GetComponent<ProjectileCurve>()) {
    // Computes a curve with the hostile vertex count, so that the line's point count below
    // reflects it.
    curve->Simulate(Engine::Vector3(0, 0, 1), Engine::Vector3(), 10, -9.8f, 0);
    // The renderer is used without a null check, so a row that adds a ProjectileCurve must add a
    // LineRenderer as well.
    EXPECT_LE(o.GetComponent<Engine::LineRenderer>()->positionCount(), ProjectileCurve::MaxVertexCount) << label;
  }
}

TEST_F(HostileSettingsTest, FloatSettings) {
  // Each row names a setting and gives a function that adds the effect and overwrites that one
  // field, leaving the others at their defaults, so a failure points to a single setting. The rope
  // rows capture the fixture because Rope reads its anchor.
  const std::vector<HostileSetting<float>> settings = {
      {"Water2D.Tension", [](SceneObject& o, float v) { Water(o).Tension = v; }},
      {"Water2D.Dampening", [](SceneObject& o, float v) { Water(o).Dampening = v; }},
      {"Water2D.Spread", [](SceneObject& o, float v) { Water(o).Spread = v; }},
      {"Water2D.SplashLenght", [](SceneObject& o, float v) { Water(o).SplashLenght = v; }},
      {"Water2D.SplashDuration", [](SceneObject& o, float v) { Water(o).SplashDuration = v; }},
      {"Water2D.Amplitude", [](SceneObject& o, float v) { Water(o).Amplitude = v; }},
      {"Water2D.WaveLength", [](SceneObject& o, float v) { Water(o).WaveLength = v; }},
      {"Water2D.Speed", [](SceneObject& o, float v) { Water(o).Speed = v; }},
      {"MoveAround.Period", [](SceneObject& o, float v) { o.AddComponent<MoveAround>().Period = v; }},
      {"MoveAround.Radius", [](SceneObject& o, float v) { o.AddComponent<MoveAround>().Radius = v; }},
      {"MoveAround.StartTime", [](SceneObject& o, float v) { o.AddComponent<MoveAround>().StartTime = v; }},
      {"SwingRope.RopeLength", [this](SceneObject& o, float v) { Rope(o).RopeLength = v; }},
      {"SwingRope.SectionLength", [this](SceneObject& o, float v) { Rope(o).SectionLength = v; }},
      {"RainScreen.PartSize", [](SceneObject& o, float v) { o.AddComponent<RainScreen>().PartSize = v; }},
      {"RainScreen.Speed", [](SceneObject& o, float v) { o.AddComponent<RainScreen>().Speed = v; }},
  };
  // The runner calls CheckEffects with the object and a label, which each expectation prints on
  // failure.
  Engine::Testing::RunHostileSettings(*this, settings, CheckEffects);
}

TEST_F(HostileSettingsTest, IntSettings) {
  // Counts and resolutions, kept apart because the row type is tied to its value type; the check
  // function is shared with the float table.
  const std::vector<HostileSetting<int>> settings = {
      {"Water2D.SplashVertexCount", [](SceneObject& o, int v) { Water(o).SplashVertexCount = v; }},
      {"Water2D.SplashBuffer", [](SceneObject& o, int v) { Water(o).SplashBuffer = v; }},
      {"Water2D.SplashPass", [](SceneObject& o, int v) { Water(o).SplashPass = v; }},
      {"Water2D.WaveVertexCount", [](SceneObject& o, int v) { Water(o).WaveVertexCount = v; }},
      {"MoveAround.Resolution", [](SceneObject& o, int v) { o.AddComponent<MoveAround>().Resolution = v; }},
      {"ProjectileCurve.VertexCount",
       [](SceneObject& o, int v) {
         // CheckEffects reads the point count from this renderer.
         o.AddComponent<Engine::LineRenderer>();
         o.AddComponent<ProjectileCurve>().VertexCount = v;
       }},
  };
  Engine::Testing::RunHostileSettings(*this, settings, CheckEffects);
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
