#include "base/helpers/TextureUtility.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Display.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework {
namespace {

using Engine::Color;

// Pixel (x, y) gets the distinct colour (x / 10, y / 10, 0, 1).
std::vector<Color> Ramp(int w, int h) {
  std::vector<Color> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.emplace_back(static_cast<float>(x) / 10, static_cast<float>(y) / 10, 0, 1);
  return p;
}

class TextureUtilityTest : public ::testing::Test {
 protected:
  void TearDown() override { TextureUtility::SetDesiredCores(0); }
};

TEST_F(TextureUtilityTest, TurnsMapCornersAsAQuarterAndAHalfTurnDo) {
  const auto src = Ramp(3, 2);
  const auto rot = TextureUtility::Rotate90(src, 3, 2);  // 2 wide, 3 high
  EXPECT_EQ(rot[0], src[2]) << "the bottom-right pixel becomes the bottom-left";
  EXPECT_EQ(rot[2 * 2], src[0]) << "the bottom-left pixel becomes the top-left";

  Engine::UI::Texture texture(3, 2);
  texture.SetPixel32(0, 0, Engine::Color32(255, 0, 0, 128));
  const auto half = TextureUtility::Rotate180(texture);
  EXPECT_EQ(half->width(), 3);
  EXPECT_EQ(half->height(), 2);
  EXPECT_EQ(half->GetPixel32(2, 1), Engine::Color32(255, 0, 0, 255)) << "turned, and alpha dropped";
}

TEST_F(TextureUtilityTest, BandsFollowTheCoresAndTheHeight) {
  EXPECT_EQ(TextureUtility::Bands(10, 8).size(), 1u) << "DesiredCores 0: one band on the caller";
  TextureUtility::SetDesiredCores(4);
  const auto bands = TextureUtility::Bands(10, 8);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].end, 2);
  EXPECT_EQ(bands[2].start, 4);
  EXPECT_EQ(bands[3].start, 6);
  EXPECT_EQ(bands[3].end, 10);
  TextureUtility::SetDesiredCores(8);
  EXPECT_EQ(TextureUtility::Bands(3, 8).size(), 3u);
}

TEST_F(TextureUtilityTest, ScalingSamplesAsSaidAndThreadsChangeNoPixel) {
  const auto point = TextureUtility::Scale(Ramp(4, 4), 4, 4, 2, 2, false);
  const auto src = Ramp(4, 4);
  EXPECT_EQ(point, (std::vector<Color>{src[0], src[2], src[8], src[10]}));
  const auto bilinear = TextureUtility::Scale(Ramp(4, 4), 4, 4, 4, 4, true);
  EXPECT_NE(bilinear, src) << "step 0.75: resampled, not copied";
  EXPECT_FLOAT_EQ(bilinear[1].r, 0.075f);

  const auto big = Ramp(97, 61);
  for (bool bilinearMode : {false, true}) {
    TextureUtility::SetDesiredCores(0);
    const auto one = TextureUtility::Scale(big, 97, 61, 203, 131, bilinearMode);
    TextureUtility::SetDesiredCores(6);
    EXPECT_EQ(TextureUtility::Scale(big, 97, 61, 203, 131, bilinearMode), one) << bilinearMode;
  }
}

class ScreenSleepTest : public Engine::Testing::EngineFixture {};

TEST_F(ScreenSleepTest, FocusSwitchesBetweenNeverAndTheSystemSetting) {
  auto o = Engine::SceneObject::Create("Awake");
  auto& avoid = o->AddComponent<AvoidScreenSleep>();
  static_cast<void>(avoid);
  EXPECT_EQ(Engine::Display::sleepTimeout(), Engine::Display::NeverSleep);
  Engine::Application::NotifyFocus(false);
  EXPECT_EQ(Engine::Display::sleepTimeout(), Engine::Display::SystemSetting);
  Engine::Application::NotifyFocus(true);
  EXPECT_EQ(Engine::Display::sleepTimeout(), Engine::Display::NeverSleep);
  Engine::Display::SetSleepTimeout(Engine::Display::SystemSetting);
}

}  // namespace
}  // namespace Tarvo::Framework
