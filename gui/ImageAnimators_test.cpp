// Image animators on the manual clock, and the font-size and skin scaling.
#include "gui/ImageAnimators.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "core/Global.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ScriptedRandom.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Texture.h"
#include "gui/DynamicScaling.h"
#include "gui/testing/ControlsTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Engine::Rect;
using Testing::Thrown;

class AnimatorTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Global::IsGamePaused = false;
  }
  void TearDown() override {
    Global::IsGamePaused = false;
    EngineFixture::TearDown();
  }
  // Frames of 50 ms (the engine holds one frame's time to a third of a second).
  void Advance(double seconds) { StepFrames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
  template <class T>
  T& Add() {
    return Engine::SceneObject::Create("animator")->AddComponent<T>();
  }
};

TEST_F(AnimatorTest, AFadeOutOverTwoSeconds) {
  auto& fading = Add<ImageFading>();
  auto image = std::make_shared<Image>();
  image->SetTintColor({0.2f, 0.4f, 0.6f, 0.3f});
  fading.FadeOut(image, 2);
  EXPECT_EQ(image->TintColor(), Engine::Color(0.2f, 0.4f, 0.6f, 1)) << "the source alpha at once, the colour kept";
  Advance(1.0);
  EXPECT_NEAR(image->TintColor().a, 0.5f, 1e-4f);
  Global::IsGamePaused = true;
  Advance(0.5);
  EXPECT_NEAR(image->TintColor().a, 0.5f, 1e-4f) << "still while paused";
  Global::IsGamePaused = false;
  Advance(0.5);
  EXPECT_EQ(image->TintColor().a, 0.0f) << "the timer ran on while paused";
  EXPECT_EQ(fading.Count(), 0);
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { fading.FadeIn(nullptr, 1); }), "Invalid image");
}

TEST_F(AnimatorTest, AShakeFadesOutAndGivesTheCoordinatesBack) {
  auto random = Engine::Testing::ScriptedRandom::Install();
  auto& shake = Add<ImageShake>();
  auto image = std::make_shared<ImageWithTexCoords>();
  image->TextureCoordinate = {0.2f, 0.2f, 0.5f, 0.5f};
  shake.Shake(image, 1, {0.1f, 0.1f}, true, 0.5f);
  // Each step draws x then y, both ends of [-0.1, 0.1] included.
  random->Values({1, 0, 1, 1, 1, 0});
  Step(0.25);
  EXPECT_NEAR(image->TextureCoordinate.x, 0.3f, 1e-4f) << "the full amount before the fade-out";
  EXPECT_NEAR(image->TextureCoordinate.y, 0.1f, 1e-4f);
  Step(0.25);
  Step(0.25);  // 0.25 s left of the 0.5 s fade-out: half the amount
  EXPECT_NEAR(image->TextureCoordinate.x, 0.25f, 1e-4f);
  EXPECT_NEAR(image->TextureCoordinate.y, 0.15f, 1e-4f);
  Step(0.25);
  EXPECT_EQ(image->TextureCoordinate, Rect(0.2f, 0.2f, 0.5f, 0.5f));
  EXPECT_EQ(shake.Count(), 0);
  Engine::Random::SetSource(nullptr);
}

TEST_F(AnimatorTest, ZoomsEndWhereTheyAim) {
  auto& zoom = Add<ImageZoom>();
  auto image = std::make_shared<ImageWithTexCoords>();
  zoom.ZoomTo(image, 2, 2.0f, 2.0f);
  Advance(1);
  EXPECT_NEAR(image->TextureCoordinate.width, 0.75f, 1e-4f);
  Advance(1);
  EXPECT_EQ(image->TextureCoordinate, Rect(0.25f, 0.25f, 0.5f, 0.5f));

  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { zoom.ZoomTo(image, 1, 0, 0, 1, 1, false); }), "Invalid image.Texture");
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { zoom.ZoomTo(nullptr, 1, Rect()); }), "Invalid image");
  image->SetTexture(std::make_shared<Engine::UI::Texture2D>(512, 256));
  zoom.ZoomTo(image, 0, 128, 64, 256, 128, true);
  Step();
  EXPECT_EQ(image->TextureCoordinate, Rect(0.25f, 0.75f, 0.5f, 0.5f));

  // A zoom factor of 0: huge, but finite.
  zoom.ZoomTo(image, 1, 0.0f, 1.0f);
  Advance(0.5);
  EXPECT_TRUE(std::isfinite(image->TextureCoordinate.x) && std::isfinite(image->TextureCoordinate.width));
}

TEST_F(AnimatorTest, FontSizesAndTheSkinFollowTheScreen) {
  Engine::UI::Screen::SetSize(1280, 720);
  DynamicFontSize fonts;
  Engine::GUI::GUIStyle style("title");
  fonts.Add(&style, 0.1f);
  int changes = 0;
  fonts.Changed.Add([&](DynamicFontSize*, const Engine::EventArgs&) { ++changes; });
  fonts.Update();
  EXPECT_EQ(fonts.Factor(), 200.0f);
  EXPECT_EQ(style.fontSize, 20);
  fonts.Update();
  EXPECT_EQ(changes, 1) << "nothing changed since";
  fonts.Change(&style, 0.2f);
  fonts.SetScreenFactor(0.5f);
  fonts.Update();
  EXPECT_EQ(style.fontSize, 40);

  auto& skin = Add<Tarvo::Framework::DynamicSkin>();
  skin.Skin = std::make_shared<Engine::GUI::GUISkin>();
  skin.HorizontalSliderOverflow = {10, -10, 0, 3};
  Step();
  const Engine::GUI::GUISkin& s = *skin.Skin;
  EXPECT_EQ(s.button.fontSize, 20);
  EXPECT_EQ(s.textArea.fontSize, 20);
  EXPECT_EQ(s.horizontalSliderThumb.fixedWidth, 40.0f);
  EXPECT_EQ(s.verticalScrollbar.fixedWidth, 40.0f);
  EXPECT_EQ(s.horizontalScrollbar.fixedHeight, 40.0f);
  const Engine::GUI::RectOffset o = s.horizontalSlider.overflow;
  EXPECT_EQ((std::array<int, 4>{o.left, o.right, o.top, o.bottom}), (std::array<int, 4>{20, -20, 0, 6}));
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
