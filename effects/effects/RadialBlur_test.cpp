/*
 * Drives the camera effect through its whole cycle with a headless renderer that records its
 * blits. The fixture puts one effect on a main camera at the origin; explosions are placed on the
 * z axis, so their distance is their z and their centre is mid-screen. Tests start a blur either
 * through Explode, which enables a RadialBlur, or by calling Blur directly, then step the clock
 * and read the parameters, the timers and the enabled state. The last two tests replace the
 * fixture's effect to check the singleton and an unsupported shader.
 */
#include "effects/effects/RadialBlur.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Global.h"
#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"

namespace Tarvo::Framework::Effects {
namespace {

using Engine::Vector3;

// A main camera at the origin looking along +z with the effect on it.
class BlurTest : public Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Set far above the steps used here, the longest being 1.8 s, so that a step is not cut short
    // and the timers see its full length.
    Engine::Time::SetMaximumDeltaTime(1000.0f);
    Engine::Graphics::ResetForTests();
    Engine::UI::Screen::SetSize(540, 960);
    effect = Make("camera", Engine::Shader::Find("Hidden/RadialBlur"));
    // This step runs Start, which sets the support flag and switches the effect off; a Blur before
    // it would be ignored.
    Step(0.01);
  }
  void TearDown() override {
    Engine::Graphics::ResetForTests();
    CoreFixture::TearDown();
  }
  // Empty when the object went at once (a duplicate).
  Engine::Ref<RadialBlurCameraEffect> Make(const char* name, std::shared_ptr<const Engine::Shader> shader) {
    Engine::SceneObject& o = *Engine::SceneObject::Create(name);
    // Kept inactive while it is put together, so that the shader is in place before Awake and
    // Start run.
    o.SetActive(false);
    o.SetTag("MainCamera");
    o.AddComponent<Engine::Camera>();
    auto& e = o.AddComponent<RadialBlurCameraEffect>();
    e.BlurShader = std::move(shader);
    // Taken before activation, because a duplicate destroys its object in Awake; the plain
    // reference e could not tell the caller that it is gone.
    Engine::Ref<RadialBlurCameraEffect> ref(e);
    o.SetActive(true);
    return ref;
  }
  static void Explode(const Vector3& at, float time = 0.5f) {
    Engine::SceneObject& o = *Engine::SceneObject::Create("explosion");
    // RadialBlur starts its blur in OnEnable, so the position and time must be set before the
    // object becomes active.
    o.SetActive(false);
    o.transform().SetPosition(at);
    o.AddComponent<RadialBlur>().Time = time;
    o.SetActive(true);
  }
  Engine::Ref<RadialBlurCameraEffect> effect;
};

TEST_F(BlurTest, NearerExplosionsBlurMoreAndNoneAtRange) {
  ASSERT_TRUE(effect->Supported());
  EXPECT_FALSE(effect->enabled()) << "off until the first blur";
  Explode(Vector3(0, 0, 30));
  Step(0.01);
  EXPECT_FALSE(effect->enabled()) << "at Range: no blur";
  Explode(Vector3(0, 0, 15));
  Step(0.01);
  ASSERT_TRUE(effect->enabled());
  // Distance 15 of 30 gives a factor of 0.5: 0.6 x 0.5 = 0.3 for the UV distance and 2 x 0.5 = 1
  // for the strength.
  EXPECT_NEAR(effect->Parameters().x, 0.3f, 1e-4f);
  EXPECT_NEAR(effect->Parameters().y, 1, 1e-4f);
  EXPECT_NEAR(effect->Parameters().z, 0.5f, 1e-3f) << "the centre of the screen";
  EXPECT_NEAR(effect->Parameters().w, 0.5f, 1e-3f);
  ASSERT_FALSE(Engine::Graphics::blits().empty()) << "headless: a recorded blit through the material";
  const auto& blit = Engine::Graphics::blits().back();
  EXPECT_EQ(blit.shader, "Hidden/RadialBlur");
  EXPECT_NEAR(blit.parameters.y, 1, 1e-4f);
  EXPECT_EQ(blit.width, 540);
}

TEST_F(BlurTest, TheUserSettingStopsBothPathsAndIsReadOnlyWithAGlobal) {
  auto& global = Engine::SceneObject::Create("Global")->AddComponent<Global>();
  global.Settings().SetRadialBlur(false);
  // One call goes through the explosion object and one straight to the effect, since the setting
  // is tested in both places.
  Explode(Vector3(0, 0, 5));
  effect->Blur(Vector3(0, 0, 5), 1);
  Step(0.01);
  EXPECT_FALSE(effect->enabled());
  global.Settings().SetRadialBlur(true);
  effect->Blur(Vector3(0, 0, 5), 1);
  EXPECT_TRUE(effect->enabled());
  // Switched off by hand, so that the last expectation can be met only by the new explosion.
  effect->SetEnabled(false);
  Engine::Destroy(global.gameObject());
  Step(0.01);
  Explode(Vector3(0, 0, 5));
  EXPECT_TRUE(effect->enabled()) << "no Global: not read";
}

TEST_F(BlurTest, HeldDecayedAndOffTwoSecondsAfterTheDecayBegan) {
  effect->Blur(Vector3(0, 0, 15), 0.5f);
  struct Row {
    double dt;
    bool holding, decaying, enabled;
  };
  // Times after the blur are 0.3, 0.6, 2.4 and 2.7 s. The 0.5 s hold is found over at 0.6, where
  // the 2 s timer starts; at 2.4 it has run 1.8 s, and at 2.7 it has run 2.1 s and the effect goes
  // off.
  const Row rows[] = {{0.3, true, false, true}, {0.3, false, true, true}, {1.8, false, true, true}, {0.3, false, false, false}};
  for (const Row& r : rows) {
    Step(r.dt);
    EXPECT_EQ(effect->IsHolding(), r.holding) << Engine::Time::time();
    EXPECT_EQ(effect->IsDecaying(), r.decaying) << Engine::Time::time();
    EXPECT_EQ(effect->enabled(), r.enabled) << Engine::Time::time();
  }
  EXPECT_EQ(effect->Parameters().x, 0);
  // A new blur during a decay is not cut off by the earlier decay's timer.
  effect->Blur(Vector3(0, 0, 15), 0.5f);
  Step(0.6);  // decaying since 0.5 s after the blur
  ASSERT_TRUE(effect->IsDecaying());
  // The hold of 3 s outlasts the 2 s left to the earlier timer, so an effect still enabled after
  // the next two steps shows that the timer was ended.
  effect->Blur(Vector3(0, 0, 10), 3);
  Step(1.5);
  Step(0.5);  // 2 s after the earlier decay began
  EXPECT_TRUE(effect->enabled()) << "still held";
  EXPECT_TRUE(effect->IsHolding());
}

TEST_F(BlurTest, ParametersReachTheMaterialOnlyWhenTheyChange) {
  effect->Blur(Vector3(0, 0, 15), 5);
  Step(0.01);
  const auto& material = RadialBlurCameraEffect::Material();
  ASSERT_TRUE(material);
  const int id = Engine::Material::PropertyToID("_Parameters");
  EXPECT_NEAR(material->GetVector(id).x, 0.3f, 1e-4f);
  // Values the effect would not produce itself: if they survive a frame, nothing was sent in it.
  material->SetVector(id, Engine::Vector4(9, 9, 9, 9));
  Step(0.01);
  EXPECT_EQ(material->GetVector(id).x, 9) << "unchanged: not sent again";
  // At 20 of 30 the factor is 1/3, so the UV distance becomes 0.6 / 3 = 0.2 and the change is
  // sent.
  effect->Blur(Vector3(0, 0, 20), 5);
  Step(0.01);
  EXPECT_NEAR(material->GetVector(id).x, 0.2f, 1e-4f);
  EXPECT_EQ(material->hideFlags, Engine::HideFlags::DontSave);
}

TEST_F(BlurTest, ASecondEffectGoesAndTheMaterialGoesWithItsInstance) {
  EXPECT_FALSE(Make("second", Engine::Shader::Find("Hidden/RadialBlur"))) << "the duplicate's object is gone";
  EXPECT_EQ(RadialBlurCameraEffect::Instance(), effect.Get());
  const Engine::Material* first = RadialBlurCameraEffect::Material().get();
  ASSERT_NE(first, nullptr);
  Engine::Destroy(effect->gameObject());
  Step(0.01);
  EXPECT_FALSE(RadialBlurCameraEffect::Material()) << "gone with its instance";
  effect = Make("again", Engine::Shader::Find("Hidden/RadialBlur"));
  ASSERT_TRUE(RadialBlurCameraEffect::Material());
  EXPECT_EQ(RadialBlurCameraEffect::Material()->shader()->name(), "Hidden/RadialBlur") << "made again";
}

TEST_F(BlurTest, AnUnsupportedShaderLeavesThePictureUntouched) {
  // The fixture's effect has to go first, or the new one would find an instance and destroy itself
  // as a duplicate.
  Engine::Destroy(effect->gameObject());
  Step(0.01);
  auto shader = std::make_shared<Engine::Shader>("Hidden/RadialBlur", std::vector<std::pair<std::string, Engine::ShaderPropertyType>>{
                                                                          {"_Parameters", Engine::ShaderPropertyType::Vector}});
  shader->SetSupported(false);
  effect = Make("old device", shader);
  Step(0.01);
  EXPECT_FALSE(effect->Supported());
  effect->Blur(Vector3(0, 0, 5), 1);
  EXPECT_FALSE(effect->enabled()) << "blurs are ignored";
  Engine::Image picture;
  picture.width = 2;
  picture.height = 1;
  picture.rgba = {10, 20, 30, 255, 200, 100, 50, 255};
  Engine::Image out;
  // Called directly, because the ignored blur left the effect disabled; the two RGBA pixels must
  // come out as they went in.
  effect->OnRenderImage(picture, out);
  EXPECT_EQ(out.rgba, picture.rgba);
}

}  // namespace
}  // namespace Tarvo::Framework::Effects
