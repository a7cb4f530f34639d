#include "effects/effects/RainLight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/ScriptedRandom.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Color;

const Color kOwn(0.2f, 0.2f, 0.4f, 1);
const Color kFlash(1, 1, 1, 1);

// A flash curve v = t over 2 s; Interval 10 s; the sky's exposure 1; the light's
// intensity 1 in its own colour. Random values script the intervals.
class LightningTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::Time::SetMaximumDeltaTime(1000.0f);
    random = Engine::Testing::ScriptedRandom::Install();
    sun = &Engine::SceneObject::Create("sun")->AddComponent<Engine::Light>();
    sun->intensity = 1;
    sun->color = kOwn;
    sky = std::make_shared<Engine::Material>("sky");
    sky->SetFloat("_Exposure", 1);
    flashes = &Engine::SceneObject::Create("flashes")->AddComponent<Engine::ParticleSystem>();
  }
  RainLight& Make(std::vector<Engine::AnimationCurve> curves) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("lightning");
    o.SetActive(false);
    o.AddComponent<Engine::AudioSource>().SetPlayOnAwake(false);
    auto& l = o.AddComponent<RainLight>();
    l.SceneLight = sun;
    l.LightColor = kFlash;
    l.PanoramicSky = sky;
    l.Curves = std::move(curves);
    l.Sounds = {std::make_shared<Engine::AudioClip>("thunder", 3.0f)};
    l.LightingParticle = flashes;
    l.Interval = 10;
    o.SetActive(true);
    return l;
  }
  static std::vector<Engine::AnimationCurve> Ramp() { return {Engine::AnimationCurve::Linear(0, 0, 2, 2)}; }
  void ExpectAtRest(const std::string& what) {
    EXPECT_FLOAT_EQ(sun->intensity, 1) << what;
    EXPECT_EQ(sun->color, kOwn) << what;
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 1) << what;
  }

  Engine::HeadlessAudio audio;
  std::shared_ptr<Engine::Testing::ScriptedRandom> random;
  Engine::Light* sun = nullptr;
  std::shared_ptr<Engine::Material> sky;
  Engine::ParticleSystem* flashes = nullptr;
};

TEST_F(LightningTest, AFlashFollowsItsCurveThenThunderThroughTheFxVolume) {
  auto& global = Engine::SceneObject::Create("Global")->AddComponent<Global>();
  global.Settings().SetFxVolume(0.5f);
  random->Values({0.0f, 1.0f});  // the first interval 6 s, the next 10 s
  RainLight& l = Make(Ramp());
  EXPECT_FLOAT_EQ(l.IntervalWatch().Length(), 6);
  EXPECT_FALSE(flashes->emission.enabled) << "the flash particle only emits one a flash";
  Step(5.9);
  EXPECT_FALSE(l.IsFlashing());
  Step(0.15);
  ASSERT_TRUE(l.IsFlashing());
  EXPECT_EQ(flashes->particleCount(), 1);
  EXPECT_FLOAT_EQ(l.IntervalWatch().Length(), 10) << "the next within [0.6, 1] x Interval";
  struct Row {
    double dt;
    float intensity;
    Color color;
    float exposure;
  };
  const Row rows[] = {
      {0.5, 2.5f, kOwn + (kFlash - kOwn) * 0.5f, 1.5f},
      {1.0, 5.5f, kFlash, 2.5f},  // v 1.5: the colour blend is clamped
  };
  for (const Row& r : rows) {
    Step(r.dt);
    EXPECT_NEAR(sun->intensity, r.intensity, 1e-4f);
    EXPECT_NEAR(sun->color.r, r.color.r, 1e-4f);
    EXPECT_NEAR(sun->color.b, r.color.b, 1e-4f);
    EXPECT_NEAR(sky->GetFloat("_Exposure"), r.exposure, 1e-4f);
  }
  Step(0.5);
  EXPECT_FALSE(l.IsFlashing());
  ExpectAtRest("restored at the curve's end");
  Step(0.9);
  EXPECT_TRUE(audio.Lines(Engine::AudioEvent::Kind::PlayOneShot).empty()) << "2.9 s after the flash";
  Step(0.2);
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::PlayOneShot), (std::vector<std::string>{"PlayOneShot lightning thunder 0.5"}))
      << "_MaxCurveTime + 1 s, in FX";
}

TEST_F(LightningTest, WithoutAGlobalThunderPlaysDirectly) {
  random->Values({0.0f, 1.0f});
  Make(Ramp());
  Step(6);
  Step(3.1);
  EXPECT_EQ(audio.Lines(Engine::AudioEvent::Kind::PlayOneShot), (std::vector<std::string>{"PlayOneShot lightning thunder 1"}));
}

TEST_F(LightningTest, FrozenWhilePausedAndDroppedOnDisable) {
  random->Values({0.0f, 1.0f});
  RainLight& l = Make(Ramp());
  Global::IsGamePaused = true;
  Step(7);
  EXPECT_FALSE(l.IsFlashing()) << "no flash while paused";
  Global::IsGamePaused = false;
  Step(0.01);
  Step(0.5);
  ASSERT_TRUE(l.IsFlashing());
  Global::IsGamePaused = true;
  Step(0.5);
  EXPECT_NEAR(l.CurveTime(), 0.5f, 1e-4f) << "the curve stands still";
  Global::IsGamePaused = false;
  l.SetEnabled(false);
  EXPECT_FALSE(l.IsFlashing());
  ExpectAtRest("restored on disable");
  Step(5);
  EXPECT_TRUE(audio.Lines(Engine::AudioEvent::Kind::PlayOneShot).empty()) << "the dropped flash's thunder is off";
}

TEST_F(LightningTest, AFlashOverAFlashReturnsToTheLightsOwnValues) {
  random->Values({0.0f, 0.0f, 1.0f});  // flashes at 6 s and 12 s
  RainLight& l = Make({Engine::AnimationCurve::Linear(0, 0, 8, 8)});
  l.Interval = 10;
  Step(6);
  Step(6.1);  // the second flash starts over the first, at v 6
  ASSERT_TRUE(l.IsFlashing());
  Step(8);
  EXPECT_FALSE(l.IsFlashing());
  ExpectAtRest("the values saved by the first flash");
}

TEST_F(LightningTest, EmptyCurvesGiveNoFlashAndOneWarning) {
  random->Values({0.0f, 0.0f, 0.0f});
  RainLight& l = Make({});
  Step(6);
  Step(6);
  EXPECT_FALSE(l.IsFlashing());
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1);
  ExpectAtRest("untouched");
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
