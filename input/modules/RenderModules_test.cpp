/*
 * Checks the sheet animation's offsets, timing, limits and extreme steps, then the light, UV and
 * quality components. Sheet builds a fresh object per case and leaves its renderer and source
 * material in the fixture, where Offset and Scale read the result. Tests advance sheets directly
 * through Simulate, and the other components through stepped frames or a raised quality event.
 */
#include "input/modules/RenderModules.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/PlatformQuality.h"
#include "core/settings/Settings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/testing/HostileValues.h"
#include "input/testing/SceneTestSupport.h"

namespace Tarvo::Framework::Modules {
namespace {

using Engine::Material;
using Engine::Vector2;

class RenderModulesTest : public Testing::InputFixture {
 protected:
  // The quality level is shared state outside the fixture, so it is reset or a level set here
  // would carry over into the next test.
  void TearDown() override {
    PlatformQuality::ResetForTests();
    InputFixture::TearDown();
  }
  // A disabled sheet animation over one renderer with one material.
  TextureSheetAnimation& Sheet(bool inverse = false, bool loop = false) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("sheet").Get();
    // Inactive while being filled in, so that OnEnable runs at the SetActive(true) below with
    // Renderers already set, collects the materials and shows frame 0.
    o.SetActive(false);
    renderer = &o.AddComponent<Engine::Renderer>();
    original = std::make_shared<Material>("numbers");
    renderer->SetSharedMaterial(original);
    auto& sheet = o.AddComponent<TextureSheetAnimation>();
    sheet.Renderers = {renderer};
    sheet.Inverse = inverse;
    sheet.Loop = loop;
    o.SetActive(true);
    return sheet;
  }
  // Read through the renderer because the sheet works on a copy; original keeps its own offset and
  // scale.
  Vector2 Offset() const { return renderer->sharedMaterial()->mainTextureOffset(); }
  Vector2 Scale() const { return renderer->sharedMaterial()->mainTextureScale(); }
  static void SetQuality(QualityLevel level) {
    // Written before the event is raised, since the handlers read the level from here.
    PlatformQuality::Current().qualityLevel = static_cast<int>(level);
    Settings::RaiseQualityChanged(nullptr);
  }

  Engine::Renderer* renderer = nullptr;
  std::shared_ptr<Material> original;
};

TEST_F(RenderModulesTest, SheetFramesScaleAndOffsets) {
  struct Case {
    bool inverse;
    int frame;
    int shown;
    Vector2 offset;
  };
  const Case cases[] = {
      {false, 0, 0, {0.0f, 0.75f}},  // the first row is the top of the texture
      {false, 5, 5, {0.25f, 0.5f}},
      {true, 5, 5, {0.25f, 0.25f}},
      {false, 20, 15, {0.75f, 0.0f}},
      {false, -3, 0, {0.0f, 0.75f}},
  };
  for (const Case& c : cases) {
    TextureSheetAnimation& sheet = Sheet(c.inverse);
    // For frame 0 this returns at once, as OnEnable has already shown it; the other cases compute
    // a new offset.
    sheet.SetFrameIndex(c.frame);
    EXPECT_EQ(sheet.FrameIndex(), c.shown) << c.frame;
    EXPECT_EQ(Scale(), Vector2(0.25f, 0.25f));
    EXPECT_NEAR(Offset().x, c.offset.x, 1e-6f) << c.frame;
    EXPECT_NEAR(Offset().y, c.offset.y, 1e-6f) << c.frame;
    Engine::Destroy(sheet.gameObject());
    Step(0.0);
  }
}

TEST_F(RenderModulesTest, SheetTimingLoopAndCopies) {
  TextureSheetAnimation& once = Sheet();
  EXPECT_NE(renderer->sharedMaterial(), original) << "the renderer draws with its own copy";
  EXPECT_EQ(original->mainTextureScale(), Vector2(1.0f, 1.0f));
  // A frame lasts 1/16 s and the timer must exceed it, so the extra 0.001 s tips it to frame 1.
  once.Simulate(1.0f / 16.0f + 0.001f);
  EXPECT_EQ(once.FrameIndex(), 1);
  // 32 frames are due but only 14 remain after frame 1, so the index stops at 15.
  once.Simulate(2.0f);
  EXPECT_EQ(once.FrameIndex(), 15) << "without Loop the last frame stays";

  TextureSheetAnimation& looped = Sheet(false, true);
  // 1.03 s makes 16 frames due on a 16-frame sheet, which wraps and empties the timer. Then 0.05 s
  // is too short for a frame and 0.07 s is enough; had the 0.03 s been kept, the 0.05 s step would
  // already have shown frame 1.
  looped.Simulate(1.0f + 0.03f);
  EXPECT_EQ(looped.FrameIndex(), 0) << "the time left at the wrap is dropped";
  looped.Simulate(0.05f);
  EXPECT_EQ(looped.FrameIndex(), 0);
  looped.Simulate(0.02f);
  EXPECT_EQ(looped.FrameIndex(), 1);
}

// Values set in code below the editor's limits would divide by zero or spin for ever.
TEST_F(RenderModulesTest, SheetAppliesTheEditorsLimitsAtRunTime) {
  TextureSheetAnimation& sheet = Sheet();
  sheet.SetEnabled(false);
  sheet.Rows = 0;
  sheet.Columns = 0;
  sheet.Duration = 0.0f;
  // Enabling again runs ResetSimulation, and through it OnValidate, on the values just set.
  sheet.SetEnabled(true);
  sheet.Simulate(10.0f);
  EXPECT_EQ(sheet.Rows, 1);
  EXPECT_EQ(sheet.Columns, 1);
  EXPECT_FLOAT_EQ(sheet.Duration, 0.1f);
  EXPECT_EQ(sheet.FrameIndex(), 0);
  EXPECT_EQ(Scale(), Vector2(1.0f, 1.0f));
}

TEST_F(RenderModulesTest, HugeSheetsAndLongStepsCostOnePass) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    int rows, columns;
    bool loop;
    float step;
    int frame;
  };
  // 65536 x 65536 is 2^32, beyond int, so the count becomes kMax and the last index kMax - 1. Near
  // 3e6 neighbouring floats lie 0.25 apart, so taking off 1/16 s at a time would never lower the
  // timer; the frames due have to be computed in one go. The NaN step is ignored, and minus
  // infinity never exceeds a frame time.
  const Case cases[] = {
      {65536, 65536, false, kInf, kMax - 1},  // the product saturates; the last frame stays
      {65536, 65536, true, kInf, 0},
      {4, 4, false, 3e6f, 15},  // 2^21 s and more
      {4, 4, true, 1e30f, 0},
      {4, 4, false, std::numeric_limits<float>::quiet_NaN(), 0},
      {4, 4, false, -kInf, 0},
      {kMax, kMax, false, kInf, kMax - 1},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.rows) + " x " + std::to_string(c.columns) + " by " + std::to_string(c.step);
    TextureSheetAnimation& sheet = Sheet(false, c.loop);
    sheet.SetEnabled(false);
    sheet.Rows = c.rows;
    sheet.Columns = c.columns;
    sheet.SetEnabled(true);
    {
      Engine::Testing::Watchdog watchdog(label);
      sheet.Simulate(c.step);
    }
    EXPECT_EQ(sheet.FrameIndex(), c.frame) << label;
    // An infinite step must not leak into the texture offset.
    EXPECT_TRUE(Engine::Testing::IsFinite(Offset())) << label;
    Engine::Destroy(sheet.gameObject());
    Step(0.0);
  }
}

TEST_F(RenderModulesTest, LightAnimatorAndUVShift) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("lamp").Get();
  auto& light = o.AddComponent<Engine::Light>();
  auto& idle = o.AddComponent<LightAnimator>();
  idle.Range = Engine::AnimationCurve({Engine::Keyframe(0, 3)});
  idle.Intencity = Engine::AnimationCurve({Engine::Keyframe(0, 5)});
  StepFrames(5, 0.1);
  // 10 and 1 are the light's own starting values, not the 3 and 5 of the curves.
  EXPECT_EQ(light.range, 10.0f) << "one-key curves leave the light alone";
  EXPECT_EQ(light.intensity, 1.0f);
  // A flat curve gives 2 wherever the clock stands, so the check does not depend on the phase.
  idle.Range = Engine::AnimationCurve::Linear(0, 2, 1, 2);
  Step(0.1);
  EXPECT_FLOAT_EQ(light.range, 2.0f);

  auto& shift = o.AddComponent<UVShift>();
  shift.Material = std::make_shared<Material>("water");
  shift.Speed = Vector2(0.5f, -1.0f);
  shift.SetEnabled(false);
  shift.SetEnabled(true);
  // Four frames of 0.25 s make one second, so the offset equals Speed.
  StepFrames(4, 0.25);
  EXPECT_NEAR(shift.Material->mainTextureOffset().x, 0.5f, 1e-5f);
  EXPECT_NEAR(shift.Material->mainTextureOffset().y, -1.0f, 1e-5f);
}

TEST_F(RenderModulesTest, QualityObjectAndQualityMaterial) {
  Engine::SceneObject& o = *Engine::SceneObject::Create("tree").Get();
  Engine::SceneObject& target = *Engine::SceneObject::Create("leaves").Get();
  auto& quality = o.AddComponent<QualityObject>();
  quality.Target = &target;
  auto start = std::make_shared<Material>("start");
  auto low = std::make_shared<Material>("low");
  auto& r = o.AddComponent<Engine::Renderer>();
  r.SetSharedMaterial(start);
  auto& materials = o.AddComponent<QualityMaterial>();
  materials.Materials = {{"", QualityLevel::Low, {low}}};
  materials.OnValidate();
  EXPECT_EQ(materials.Materials[0].Name, "Low");
  // Runs Start on both components: the renderer's material is saved as the default, and the lowest
  // level is applied, for which Materials has no entry.
  Step(0.0);
  EXPECT_TRUE(target.ActiveSelf()) << "the default levels: the lowest only";
  EXPECT_EQ(r.sharedMaterial(), start);
  SetQuality(QualityLevel::Low);
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_EQ(r.sharedMaterial(), low);
  SetQuality(QualityLevel::Fantastic);
  EXPECT_EQ(r.sharedMaterial(), start) << "no entry: the start materials come back";
  SetQuality(QualityLevel::VeryLow);
  EXPECT_TRUE(target.ActiveSelf());

  // With no Renderer, Start logs the error and Apply returns early instead of using a null
  // pointer.
  Engine::SceneObject::Create("bare").Get()->AddComponent<QualityMaterial>();
  Step(0.0);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "QualityMaterial needs a Renderer"));
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
