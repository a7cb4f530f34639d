/*
 * Renders a 4 x 3 picture through a painter callback that lights a single pixel, so each expected
 * value can be worked out by hand. The callback also records the sky and background as they are
 * during the render, and the test then checks that both were put back and that the normal map
 * follows from the lit pixel.
 */
#include "core/modules/TextToTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/testing/CoreTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::Modules {
namespace {

class TextToTextureTest : public Testing::CoreFixture {
 protected:
  // The painter and the sky are static and outlive a test; the painter also holds references to
  // the test's local variables.
  void TearDown() override {
    Engine::Camera::SetTargetPainter(nullptr);
    Engine::RenderSettings::SetSkybox(nullptr);
    CoreFixture::TearDown();
  }
};

TEST_F(TextToTextureTest, RendersOnBlackWithoutTheSkyAndPutsTheCameraBack) {
  auto object = Engine::SceneObject::Create("Text");
  object->transform().SetPosition(Engine::Vector3(5, 0, 0));
  auto& camera = object->AddComponent<Engine::Camera>();
  auto& text = object->AddComponent<TextToTexture>();
  text.Width = 4;
  text.Height = 3;
  text.GenerateNormalMap = true;
  // Runs Start, which creates the diffuse texture, so the size has to be set before this step.
  Step();
  auto sky = std::make_shared<Engine::Material>();
  Engine::RenderSettings::SetSkybox(sky);
  camera.backgroundColor = Engine::Color(0, 0, 1, 1);
  camera.FieldOfView = 40;
  // Starts as true so that the check fails if the painter is never called.
  bool skyDuringRender = true;
  Engine::Color backgroundDuringRender;
  Engine::Camera::SetTargetPainter([&](Engine::Camera& c, Engine::RenderTarget& target) {
    skyDuringRender = Engine::RenderSettings::skybox() != nullptr;
    backgroundDuringRender = c.backgroundColor;
    static_cast<Engine::UI::RenderTexture&>(target).SetPixel(1, 1, Engine::Color(1, 1, 1, 1));  // one lit letter pixel
  });
  text.Render("A");
  EXPECT_FALSE(skyDuringRender);
  EXPECT_EQ(backgroundDuringRender, Engine::Color(0, 0, 0, 1));
  EXPECT_EQ(Engine::RenderSettings::skybox(), sky);
  EXPECT_EQ(camera.backgroundColor, Engine::Color(0, 0, 1, 1));
  EXPECT_EQ(camera.FieldOfView, 40.0f);
  EXPECT_FALSE(camera.enabled());
  EXPECT_EQ(text.Diffuse()->GetPixel32(1, 1), Engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(text.Diffuse()->GetPixel32(0, 0), Engine::Color32(0, 0, 0, 255));

  // Normal map: strength 2, the lit pixel at (1, 1) of a 4 x 3 picture; reads wrap.
  ASSERT_NE(text.NormalMap(), nullptr);
  auto at = [&](int x, int y) { return text.NormalMap()->GetPixel(x, y); };
  EXPECT_NEAR(at(0, 1).r, 0.0f, 0.01f) << "the lit pixel to its right: (0 - 2 + 1) / 2 clamps to 0";
  EXPECT_NEAR(at(2, 1).r, 1.0f, 0.01f) << "the lit pixel to its left";
  // Its four neighbours are all dark, so its own brightness plays no part. The tolerance is needed
  // because 0.5 has no exact 8-bit value.
  EXPECT_NEAR(at(1, 1).r, 0.5f, 0.01f);
  EXPECT_NEAR(at(1, 0).g, 0.0f, 0.01f);
  // The pixel above in the formula, (1, 1), is lit and row 3 wraps to the dark row 0: (2 - 0 + 1)
  // / 2 clamps to 1.
  EXPECT_NEAR(at(1, 2).g, 1.0f, 0.01f);
  EXPECT_NEAR(at(3, 1).r, 0.5f, 0.01f) << "(3 + 1) wraps to 0, which is dark";
}

}  // namespace
}  // namespace Tarvo::Framework::Modules
