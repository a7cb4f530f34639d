/*
 * Steps a complete rain set-up through its cross-fades and compares the emission rate, the shine,
 * the particles, the lightning and the sound with worked values. The fixture builds the ground
 * material, the shine, the drops, the lightning and the light before the controller, which is
 * handed them while its object is inactive. The shine is read back from the material's _SpecColor,
 * so the checks pass through the real SpecularController. The later tests cover volume, pausing,
 * duplicates and missing parts, and the last one tests how SpecularController gathers its
 * materials.
 */
#include "effects/effects/RainController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/animation/Fading.h"
#include "core/testing/CoreTestSupport.h"
#include "effects/effects/RainLight.h"
#include "effects/effects/SpecularController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Color;

// The channels differ by 0.8, 0.6 and 0.4, so a mix-up between them would show in a blended
// colour; alpha is 1 in both.
const Color kDry(0.1f, 0.1f, 0.1f, 1);
const Color kWet(0.9f, 0.7f, 0.5f, 1);

// The same blend as the controller's Update: 0 is dry, 1 is wet, and 0.5 gives (0.5, 0.4, 0.3, 1).
Color Between(float d) { return kDry + (kWet - kDry) * d; }

void ExpectColor(const Color& a, const Color& b, const std::string& what) {
  EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
  EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
  EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
  EXPECT_NEAR(a.a, b.a, 1e-4f) << what;
}

// A rain set-up: the controller with its sound and a fader of 1 s each way, the
// particles, the lightning, and the shine on one shared wet material.
class RainTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Far above the longest step of 2 s, so that a step reaches the timers in full.
    Engine::Time::SetMaximumDeltaTime(1000.0f);
    wet = std::make_shared<Engine::Material>("wet");
    wet->SetColor("_SpecColor", Color(0, 0, 0, 1));
    Engine::SceneObject& ground = *Engine::SceneObject::Create("ground");
    // The ground stands before the shine object becomes active, so its material is there to be
    // gathered.
    ground.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(wet);
    Engine::SceneObject& so = *Engine::SceneObject::Create("shine");
    // Inactive until DefaultColor is set, so that the controller does not start with another
    // default.
    so.SetActive(false);
    specular = &so.AddComponent<SpecularController>();
    specular->DefaultColor = kDry;
    so.SetActive(true);
    particle = &Engine::SceneObject::Create("drops")->AddComponent<Engine::ParticleSystem>();
    Engine::SceneObject& lo = *Engine::SceneObject::Create("lightning");
    lo.AddComponent<Engine::AudioSource>();
    light = &lo.AddComponent<RainLight>();
    sun = &Engine::SceneObject::Create("sun")->AddComponent<Engine::Light>();
    rain = Make("rain").Get();
    Step(0.01);
  }

  // Empty when the controller's object went at once (a duplicate).
  Engine::Ref<RainController> Make(const std::string& name) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    o.SetActive(false);
    auto& source = o.AddComponent<Engine::AudioSource>();
    source.SetClip(std::make_shared<Engine::AudioClip>("rain", 5.0f));
    source.SetLoop(true);
    // The sound has to wait for StartRain; the first test expects silence after creation.
    source.SetPlayOnAwake(false);
    auto& fading = o.AddComponent<Fading>();
    // With the controller's extra 0.1 s, a cross-fade in these tests lasts 1.1 s.
    fading.FadeInTime = fading.FadeOutTime = 1;
    auto& r = o.AddComponent<RainController>();
    r.SceneLight = sun;
    r.RainLight = light;
    r.Particle = particle;
    r.Specular = specular;
    r.RainSpecular = kWet;
    // A duplicate destroys its object during the activation below, and this reference is then
    // empty, where r would be left pointing at nothing.
    Engine::Ref<RainController> ref(r);
    o.SetActive(true);
    return ref;
  }
  Fading& Fader() { return *rain->gameObject().GetComponent<Fading>(); }
  Engine::AudioSource& Sound() { return *rain->gameObject().GetComponent<Engine::AudioSource>(); }

  Engine::HeadlessAudio audio;
  std::shared_ptr<Engine::Material> wet;
  // These plain pointers do not own their objects. A test that destroys one must not use its
  // pointer afterwards.
  SpecularController* specular = nullptr;
  Engine::ParticleSystem* particle = nullptr;
  RainLight* light = nullptr;
  Engine::Light* sun = nullptr;
  RainController* rain = nullptr;
};

TEST_F(RainTest, CrossFadesOnAndOffAsOneTable) {
  EXPECT_FALSE(particle->gameObject().ActiveSelf()) << "created dry";
  EXPECT_FALSE(light->enabled()) << "created with the lightning off";
  EXPECT_EQ(light->SceneLight.Get(), sun) << "the lightning gets the scene light";
  EXPECT_FLOAT_EQ(Fader().Alpha(), 1) << "created silent";
  EXPECT_FALSE(Sound().isPlaying());
  EXPECT_EQ(specular->Materials().size(), 1u);

  enum Call { None, Start, Stop };
  struct Row {
    const char* what;
    Call call;
    double dt;  // stepped after the call
    float rate;
    float shine;  // the blend from dry to wet
    bool particlesOn, raining, playing;
  };
  // Each cross-fade lasts the fader's 1 s + 0.1 s.
  const Row rows[] = {
      {"start: rate 0, dry shine", Start, 0.0, 0, 0, true, true, true},
      {"half-way through the start", None, 0.55, 150, 0.5, true, true, true},
      {"the start's end", None, 0.6, 300, 1, true, true, true},
      {"raining stays", None, 0.5, 300, 1, true, true, true},
      {"stop: shine wet", Stop, 0.0, 300, 1, true, false, true},
      {"a quarter into the stop", None, 0.275, 225, 0.75, true, false, true},
      {"start during the stop: from 0", Start, 0.0, 0, 0, true, true, true},
      {"a fifth of the new start", None, 0.22, 60, 0.2, true, true, true},
      {"stop again: from full", Stop, 0.0, 300, 1, true, false, true},
      {"the stop's end", None, 1.2, 0, 0, false, false, false},
  };
  // The rows build on each other, so their order matters. 0.55 / 1.1 = 0.5 gives a rate of 150;
  // 0.55 + 0.6 = 1.15 s passes the end; 0.275 / 1.1 = 0.25 of a stop leaves 225; 0.22 / 1.1 = 0.2
  // of the new start gives 60.
  for (const Row& r : rows) {
    if (r.call == Start) rain->StartRain();
    if (r.call == Stop) rain->StopRain();
    // A step of 0 s still runs Update, which writes the rate for the new direction; StopRain alone
    // leaves the rate as it was.
    Step(r.dt);
    EXPECT_NEAR(particle->emission.rateOverTime, r.rate, 0.5f) << r.what;
    ExpectColor(wet->GetColor("_SpecColor"), Between(r.shine), r.what);
    EXPECT_EQ(particle->gameObject().ActiveSelf(), r.particlesOn) << r.what;
    EXPECT_EQ(rain->IsRaining(), r.raining) << r.what;
    // The lightning goes off with the call to StopRain, while particles and sound last until the
    // blend ends.
    EXPECT_EQ(light->enabled(), r.raining) << r.what;
    EXPECT_EQ(Sound().isPlaying(), r.playing) << r.what;
  }
  EXPECT_FALSE(rain->IsStarting() || rain->IsStopping());
}

TEST_F(RainTest, SoundFollowsTheFaderAndTheFxVolume) {
  auto& global = Engine::SceneObject::Create("Global")->AddComponent<Global>();
  global.Settings().SetFxVolume(0.5f);
  rain->StartRain();
  // Set after StartRain, which itself starts a fade; the expected volume needs the alpha to stand
  // at 0.2 through the next step.
  Fader().Reset(0.2f);
  Step(0.01);
  EXPECT_NEAR(Sound().volume(), 0.2f, 1e-5f) << "(1 - 0.2) x 0.5 x 0.5";
  Engine::Destroy(global.gameObject());
  Step(0.01);
  // The FX factor drops out: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(Sound().volume(), 0.4f, 1e-5f) << "no Global: no FX volume";
}

TEST_F(RainTest, RunsWhileThePauseFlagIsSet) {
  Global::IsGamePaused = true;
  rain->StartRain();
  Step(0.55);
  // The flag is static and would outlive the test, so it is cleared before the expectation.
  Global::IsGamePaused = false;
  EXPECT_NEAR(particle->emission.rateOverTime, 150, 0.5f);
}

TEST_F(RainTest, ASecondControllerDestroysItsOwnObject) {
  EXPECT_FALSE(Make("second")) << "the duplicate's object is gone";
  EXPECT_EQ(Engine::SceneObject::Find("second"), nullptr);
  EXPECT_EQ(RainController::Instance(), rain);
  // Destroying the first controller must empty Instance, so that a later one can take its place.
  Engine::Destroy(rain->gameObject());
  Step(0.01);
  EXPECT_EQ(RainController::Instance(), nullptr);
}

TEST_F(RainTest, MissingPartsAreLoggedAndTheRestRuns) {
  // While the fixture's controller lives, the bare one would count as a duplicate and destroy
  // itself.
  Engine::Destroy(rain->gameObject());
  Step(0.01);
  Engine::SceneObject& o = *Engine::SceneObject::Create("bare");
  o.SetActive(false);
  auto& bare = o.AddComponent<RainController>();
  bare.Specular = specular;
  bare.RainSpecular = kWet;
  o.SetActive(true);
  // The bare object has no RainLight, Particle, audio source or Fading, and a warning is logged
  // for each.
  EXPECT_GE(logs.Count(Engine::LogLevel::Warning), 3);
  bare.StartRain();
  // Without a fader the blend lasts 0.1 s, so 2 s is well past its end and the shine is fully wet.
  Step(2);
  ExpectColor(wet->GetColor("_SpecColor"), kWet, "the shine still follows");
}

// --- specular ---------------------------------------------------------------------------------

TEST_F(RainTest, SpecularTakesTheDistinctSharedMaterialsOfActiveRenderersInOrder) {
  // The shine object goes first, so that its return to the default can be seen and a new
  // controller can gather the materials afresh.
  Engine::Destroy(specular->gameObject());
  Step(0.01);
  ExpectColor(wet->GetColor("_SpecColor"), kDry, "the default is back on destroy");
  auto a = std::make_shared<Engine::Material>("a");
  auto b = std::make_shared<Engine::Material>("b");
  auto plain = std::make_shared<Engine::Material>("plain");
  // The colour is set on a and b to give them the property; plain goes without it and must be left
  // out of the list.
  a->SetColor("_SpecColor", Color());
  b->SetColor("_SpecColor", Color());
  auto renderer = [](const char* name, std::vector<std::shared_ptr<Engine::Material>> m) -> Engine::MeshRenderer& {
    auto& r = Engine::SceneObject::Create(name)->AddComponent<Engine::MeshRenderer>();
    r.SetSharedMaterials(std::move(m));
    return r;
  };
  renderer("r1", {b, plain});
  renderer("r2", {a, b});
  renderer("off", {std::make_shared<Engine::Material>()}).gameObject().SetActive(false);
  Engine::SceneObject& so = *Engine::SceneObject::Create("shine2");
  so.SetActive(false);
  auto& s = so.AddComponent<SpecularController>();
  s.DefaultColor = kDry;
  so.SetActive(true);
  Step(0.01);
  // The order is that of first meeting: wet from the ground, b from r1, then a from r2, where b
  // comes up again and is not added twice.
  ASSERT_EQ(s.Materials().size(), 3u);
  EXPECT_EQ(s.Materials()[0], wet);
  EXPECT_EQ(s.Materials()[1], b);
  EXPECT_EQ(s.Materials()[2], a);
  s.SetSpecularColor(kWet);
  ExpectColor(a->GetColor("_SpecColor"), kWet, "written to each");
  ExpectColor(s.SpecularColor(), kWet, "and stored");
  // SetColor writes to the materials but leaves the stored colour alone, so SpecularColor still
  // gives the wet one.
  s.SetColor(kDry);
  ExpectColor(s.SpecularColor(), kWet, "SetColor does not store");
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
