/*
 * Checks the camera, physics and material helpers of Utility and MathHelper against a display and
 * camera of known size, so that the expected numbers follow from plain trigonometry. The fixture's
 * SetUp runs before each test: it sizes the display, then creates one tagged camera that the tests
 * reach through a raw pointer. A test then changes the public state of the camera, a body or a
 * material, calls a static helper and compares the outcome. State builds up inside a test, so the
 * order of its statements matters, while nothing is meant to carry over to the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "base/helpers/MathHelper.h"
#include "base/helpers/Utility.h"
#include "base/testing/TestClock.h"
#include "engine/core/Display.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework {
namespace {

using Engine::Vector3;

class UtilityRenderTest : public Testing::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    // 540 by 960 gives an aspect of 0.5625; the width expectations in the tests are derived from
    // it.
    Engine::Display::SetSize(540, 960);
    Engine::SceneObject& o = *Engine::SceneObject::Create("Main Camera");
    // The form of IsVisible that takes no camera depends on a main camera being found, and this
    // tag marks it.
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Engine::Camera>();
  }
  Engine::Camera* camera = nullptr;
};

TEST_F(UtilityRenderTest, PointVisibilityThroughTheMainCamera) {
  // Ordered comparisons with NaN are false, so a check that only rejects values outside the range
  // would let this point through. The last case demands false.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // About 5.77, so the cases at 0.99 and 1.01 of it lie at 5.72 and 5.83, just inside and just
  // outside the upper edge. The 30 degrees are half of a 60 degree field of view, which this test
  // leaves at the camera's default.
  const float half = 10 * std::tan(30 * 3.14159265f / 180);  // half height at depth 10
  struct Case {
    Vector3 point;
    bool visible;
  } cases[] = {
      {Vector3(0, 0, 10), true},
      {Vector3(0, 0, -10), false},  // behind the camera
      {Vector3(0, half * 0.99f, 10), true},
      {Vector3(0, half * 1.01f, 10), false},
      {Vector3(nan, 0, 10), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::IsVisible(c.point), c.visible) << c.point.x << " " << c.point.y;
  // On the viewport's edge (x exactly 1) counts as visible: an orthographic view
  // 2.8125 wide each side (5 x 540 / 960) puts it there exactly.
  camera->Orthographic = true;
  EXPECT_TRUE(Utility::IsVisible(Vector3(2.8125f, 0, 10), *camera));
  // In viewport terms this is 0.5 + 2.82 / 5.625, about 1.0013, so it is just past the edge that
  // still counted.
  EXPECT_FALSE(Utility::IsVisible(Vector3(2.82f, 0, 10), *camera));
  Engine::Destroy(&camera->gameObject());
  // The step lets the destruction take effect before the main camera is looked up again. The
  // fixture's pointer must not be used after this.
  Step(0.0);
  EXPECT_FALSE(Utility::IsVisible(Vector3(0, 0, 10))) << "no main camera";
}

TEST_F(UtilityRenderTest, RendererVisibilityByItsBoundsInTheFrustum) {
  auto& r = Engine::SceneObject::Create("r")->AddComponent<Engine::Renderer>();
  r.SetLocalBounds(Engine::Bounds(Vector3(), Vector3(2, 2, 2)));
  r.transform().SetPosition(Vector3(0, 0, 10));
  EXPECT_TRUE(Utility::IsVisible(r, *camera));
  r.transform().SetPosition(Vector3(0, 0, -10));
  EXPECT_FALSE(Utility::IsVisible(r, *camera));
  // Its box reaches into the view from just beside it.
  r.transform().SetPosition(Vector3(0, 6.5f, 10));
  // At depth 10 the view ends at about 5.77, below the centre at 6.5. Testing the centre alone
  // would give false, so the bounds must take part.
  EXPECT_TRUE(Utility::IsVisible(r, *camera));
}

TEST_F(UtilityRenderTest, CameraFormsOfTheFrustumHelpers) {
  camera->FieldOfView = 60;
  // With 60 degrees at distance 10 the height is about 11.547, and the width is that times 0.5625,
  // about 6.495.
  const float h = MathHelper::FrustumHeightAtDistance(*camera, 10);
  EXPECT_NEAR(h, 2 * 10 * std::tan(30 * 3.14159265f / 180), 1e-4f);
  EXPECT_NEAR(MathHelper::FrustumWidthAtDistance(*camera, 10), h * 540 / 960.f, 1e-4f);
  // The two Frame calls are the inverse direction: given the size that fits at distance 10, they
  // must return 10.
  EXPECT_NEAR(MathHelper::FrameFrustumHeight(*camera, h), 10, 1e-4f);
  EXPECT_NEAR(MathHelper::FrameFrustumWidth(*camera, h * 540 / 960.f), 10, 1e-4f);
  camera->OrthographicSize = 4;
  // The orthographic size is half the height, so the width is 4 x 0.5625 x 2 = 4.5. The camera
  // need not be switched to orthographic for this.
  EXPECT_NEAR(MathHelper::OrthographicWidth(*camera), 4 * 540 / 960.f * 2, 1e-5f);
}

TEST_F(UtilityRenderTest, SetKinematicTurnsContinuousModesSpeculative) {
  using Mode = Engine::CollisionDetectionMode;
  struct Case {
    Mode before;
    bool kinematic;
    Mode after;
  } cases[] = {
      {Mode::Discrete, true, Mode::Discrete},
      {Mode::Continuous, true, Mode::ContinuousSpeculative},
      {Mode::ContinuousDynamic, true, Mode::ContinuousSpeculative},
      {Mode::ContinuousSpeculative, true, Mode::ContinuousSpeculative},
      {Mode::Continuous, false, Mode::Continuous},
  };
  for (const Case& c : cases) {
    // A new body for each row keeps the mode left by one case out of the next.
    auto& rb = Engine::SceneObject::Create("body")->AddComponent<Engine::Rigidbody>();
    rb.SetCollisionDetectionMode(c.before);
    Utility::SetKinematic(&rb, c.kinematic);
    EXPECT_EQ(rb.isKinematic(), c.kinematic);
    EXPECT_EQ(rb.collisionDetectionMode(), c.after) << static_cast<int>(c.before);
  }
  Utility::SetKinematic(nullptr, true);  // nothing happens
}

TEST_F(UtilityRenderTest, CopyPropertiesKeepsWhatTheSourceLacks) {
  using Type = Engine::ShaderPropertyType;
  auto shader = std::make_shared<Engine::Shader>(
      "Test/Copy", std::vector<std::pair<std::string, Type>>{{"_Color", Type::Color},
                                                             {"_Glow", Type::Float},
                                                             {"_Range", Type::Range},
                                                             {"_MainTex", Type::Texture},
                                                             {"_Count", Type::Int}});
  // The source's shader has no _Glow.
  auto plain = std::make_shared<Engine::Shader>(
      "Test/Plain", std::vector<std::pair<std::string, Type>>{{"_Color", Type::Color}, {"_MainTex", Type::Texture}});
  Engine::Material source(plain), dest(shader);
  source.SetColor("_Color", Engine::Color(1, 0, 0, 1));
  source.SetFloat("_Range", 9);
  // The source's shader declares neither _Count nor _Range. The value of _Count must still arrive
  // in dest, so what the material holds decides, not its shader's list.
  source.SetInt(Engine::Material::PropertyToID("_Count"), 3);
  auto texA = std::make_shared<Engine::UI::Texture>(1, 1);
  auto texB = std::make_shared<Engine::UI::Texture>(1, 1);
  source.SetMainTexture(texA);
  source.SetTextureScale(Engine::Material::PropertyToID("_MainTex"), Engine::Vector2(2, 2));
  dest.SetFloat("_Glow", 0.7f);  // the source has no _Glow
  // Differs from the source's 9, so a range property copied by mistake would show.
  dest.SetFloat("_Range", 1);
  // Without force the texture is still copied here, because dest has none yet; its scale comes
  // along.
  Utility::CopyProperties(source, dest, false);
  EXPECT_EQ(dest.GetColor("_Color"), Engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(dest.GetFloat("_Glow"), 0.7f) << "kept, not zeroed";
  EXPECT_FLOAT_EQ(dest.GetFloat("_Range"), 1) << "range properties stay";
  EXPECT_EQ(dest.GetInt(Engine::Material::PropertyToID("_Count")), 3);
  EXPECT_EQ(dest.mainTexture(), texA);
  EXPECT_EQ(dest.mainTextureScale(), Engine::Vector2(2, 2));
  dest.SetMainTexture(texB);
  Utility::CopyProperties(source, dest, false);
  EXPECT_EQ(dest.mainTexture(), texB) << "a texture in place stays unless forced";
  Utility::CopyProperties(source, dest, true);
  EXPECT_EQ(dest.mainTexture(), texA);
}

}  // namespace
}  // namespace Tarvo::Framework
