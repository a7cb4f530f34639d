/*
 * Drives the fading and blurring block screens through simulated time and checks opacity,
 * activation and the pictures they take. NewScreen builds each one with an optional fader of one
 * second each way, so step counts translate directly into fade progress. The last test renders a
 * whole scene with an offscreen backend and compares it with a stored picture.
 */
#include "ui/pages/FadeBlockScreen.h"
#include "ui/pages/ScreenshotBlurBlockScreen.h"

#include <gtest/gtest.h>

#include "core/animation/Fading.h"
#include <utility>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Texture.h"
#include "ui/testing/PictureTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

// The tagged main camera and the fixed 540x960 size are set up before a screen can block; the size
// is what the picture dimensions are checked against.
class BlockScreensTest : public Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto cam = Engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    Engine::UI::Screen::SetSize(540, 960);
  }
  // A screen of type S on an inactive object, with a fader of 1 s each way when asked.
  template <class S>
  S& NewScreen(bool withFading) {
    auto& rt = Element("Block", 540, 960);
    // Kept off while it is put together, so the fader has its times before it first runs. The
    // tests rely on Block to switch it on.
    rt.gameObject().SetActive(false);
    rt.gameObject().AddComponent<Engine::UI::Image>();
    if (withFading) {
      auto& f = rt.gameObject().AddComponent<Fading>();
      f.FadeInTime = 1;
      f.FadeOutTime = 1;
    }
    // Added last, so the image and the fader already exist when the screen component is created.
    return rt.gameObject().AddComponent<S>();
  }
  // Only for screens made with withFading true; without a Fading the lookup has nothing to
  // dereference.
  static float Opacity(Engine::Component& c) { return c.GetComponent<Fading>()->Alpha(); }
};

TEST_F(BlockScreensTest, BlurFollowsTheFaderOpacity) {
  auto& screen = NewScreen<ScreenshotBlurBlockScreen>(true);
  screen.Block();
  // Half of the one-second fade-in, hence the opacity of 0.5.
  Step(0.5);
  ASSERT_NEAR(Opacity(screen), 0.5f, 1e-4);
  // One more frame with no time passing: the opacity stays at 0.5 and the blur gets to take it
  // over.
  Step(0);
  const auto& m = screen.GetComponent<Engine::UI::Image>()->material();
  EXPECT_NEAR(m.GetFloat("_Radius"), 0.00175f, 1e-6);
  EXPECT_NEAR(m.GetFloat("_Darken"), 0.05f, 1e-6);
  EXPECT_TRUE(screen.GetComponent<Engine::UI::Image>()->enabled()) << "the picture is shown";
  // An assertion, not an expectation, because the next line dereferences the picture.
  ASSERT_NE(screen.ScreenShot(), nullptr);
  EXPECT_EQ(screen.ScreenShot()->width(), 540);
}

TEST_F(BlockScreensTest, FadeOutThenBlockAgainFadesInFromWhereItWas) {
  auto& screen = NewScreen<FadeBlockScreen>(true);
  screen.Block();
  // Ten steps of 0.1 s cover the whole fade-in.
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_NEAR(Opacity(screen), 0.8f, 1e-3) << "fades to Alpha";
  screen.Unblock();
  // The flag changes at once, while the object stays on until the fade-out is over.
  EXPECT_FALSE(screen.IsBlocked());
  // Half a second in all, so the one-second fade-out is caught midway.
  Step(0.25);
  Step(0.25);
  const float during = Opacity(screen);
  EXPECT_LT(during, 0.8f);
  EXPECT_TRUE(screen.gameObject().ActiveSelf()) << "still drawn while fading out";
  screen.Block();
  // A tiny step, so a fade restarted from zero would still be near zero and fail the comparison
  // with the earlier opacity.
  Step(0.01);
  EXPECT_GE(Opacity(screen), during - 0.01f) << "from the current opacity, not from zero";
  // Two seconds are longer than either fade: a fade-out still running from the earlier Unblock
  // would have switched the object off by now.
  for (int i = 0; i < 20; ++i) Step(0.1);
  EXPECT_TRUE(screen.gameObject().ActiveSelf()) << "the fade-out was ended";
  EXPECT_NEAR(Opacity(screen), 0.8f, 1e-3);

  screen.Unblock();
  // 1.2 s, a little more than the fade-out, leaves frames for the switch-off that follows it.
  for (int i = 0; i < 12; ++i) Step(0.1);
  EXPECT_FALSE(screen.gameObject().ActiveSelf()) << "off once faded out";
  screen.Unblock();
  EXPECT_FALSE(screen.IsBlocked());
  EXPECT_FALSE(screen.gameObject().ActiveSelf()) << "Unblock while off only clears the flag";
}

// Without a Fading there is no fade to wait for: Block shows at once, and a single step after
// Unblock is enough for the object to be off.
TEST_F(BlockScreensTest, WithoutAFaderTheySwitchAtOnce) {
  auto& fade = NewScreen<FadeBlockScreen>(false);
  fade.Block();
  EXPECT_TRUE(fade.gameObject().ActiveSelf());
  fade.Unblock();
  Step();
  EXPECT_FALSE(fade.gameObject().ActiveSelf());

  auto& blur = NewScreen<ScreenshotBlurBlockScreen>(false);
  blur.Block();
  EXPECT_TRUE(blur.gameObject().ActiveSelf());
  Step();
  blur.Unblock();
  Step();
  EXPECT_FALSE(blur.gameObject().ActiveSelf());
}

TEST_F(BlockScreensTest, PicturesAreTakenOncePerBlockAndRemadeForANewSize) {
  auto& screen = NewScreen<ScreenshotBlurBlockScreen>(true);
  screen.Block();
  Step();
  // The picture is counted after a step, not straight after Block.
  EXPECT_EQ(screen.PicturesTaken(), 1);
  const auto firstTarget = screen.RenderTexture();
  screen.Block();
  Step();
  EXPECT_EQ(screen.PicturesTaken(), 1) << "a second Block while blocked takes none";

  screen.Unblock();
  // Lets the fade-out finish, so the next Block starts from a screen that is off and takes a new
  // picture.
  for (int i = 0; i < 12; ++i) Step(0.1);
  screen.Block();
  Step();
  EXPECT_EQ(screen.PicturesTaken(), 2);
  EXPECT_EQ(screen.RenderTexture(), firstTarget) << "same size: the render texture is kept";

  screen.Unblock();
  for (int i = 0; i < 12; ++i) Step(0.1);
  // The kept render texture no longer fits this size, so a new one of 1080x1920 is expected.
  Engine::UI::Screen::SetSize(1080, 1920);
  screen.Block();
  Step();
  ASSERT_NE(screen.RenderTexture(), nullptr);
  EXPECT_NE(screen.RenderTexture(), firstTarget);
  EXPECT_EQ(screen.RenderTexture()->width(), 1080);
  EXPECT_EQ(screen.ScreenShot()->height(), 1920);

  screen.Unblock();
  for (int i = 0; i < 12; ++i) Step(0.1);
  Engine::UI::Screen::SetSize(0, 0);  // minimised
  screen.Block();
  Step();
  // The three are the first block, the second at the same size and the one after the resize; the
  // block at size 0x0 adds none.
  EXPECT_EQ(screen.PicturesTaken(), 3) << "none this time";
  // The picture from the previous block must not stay on the image either.
  EXPECT_FALSE(screen.GetComponent<Engine::UI::Image>()->sprite()) << "no picture of nothing";
}

// A dialog over the blurred screen as the window draws it, kept as a golden.
TEST_F(BlockScreensTest, ADialogOverTheBlurredScreen) {
  Engine::SdlOptions options;
  // Renders without a visible window, and without audio, at the same size the fixture gives the
  // screen.
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  canvas->gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(0.95f, 0.95f, 0.9f, 1));
  // The page below: coloured tiles and a title.
  const Engine::Color colours[] = {{0.02f, 0.89f, 0.48f, 1}, {1, 0.65f, 0, 1}, {0.52f, 0.52f, 0.52f, 1}};
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 5; ++col) {
      auto& tile = Element("Tile", 90, 90);
      // Columns run from x -200 to 200 and rows from y 250 to -250. With 90 unit tiles every 100
      // units, gaps of 10 show the background, which gives the blur edges to work on.
      tile.SetAnchoredPosition({-200.0f + 100.0f * static_cast<float>(col), 250.0f - 100.0f * static_cast<float>(row)});
      // Row plus column modulo 3 makes the colours run in diagonals, so neighbouring tiles always
      // differ.
      tile.gameObject().AddComponent<Engine::UI::Image>().SetColor(colours[(row + col) % 3]);
    }
  }
  auto& title = Element("Title", 500, 80);
  title.SetAnchoredPosition({0, 400});
  auto& text = title.gameObject().AddComponent<Engine::UI::Text>();
  text.SetText("Page below");
  text.SetFontSize(48);
  text.SetColor(Engine::Color(0.1f, 0.1f, 0.2f, 1));
  text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);

  // Created after the page and before the dialog, because later siblings are drawn on top: the
  // blur covers the tiles and title but not the dialog.
  auto& screen = NewScreen<ScreenshotBlurBlockScreen>(true);
  screen.BlurRadius = 1.5f;
  screen.Darken = 0.35f;
  auto& dialog = Element("Dialog", 420, 260);
  dialog.gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(1, 1, 1, 1));
  auto& message = Engine::UI::Testing::NewStretched("Message", &dialog.gameObject()).gameObject().AddComponent<Engine::UI::Text>();
  message.SetText("A dialog");
  message.SetFontSize(40);
  message.SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1));
  message.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
  // Off while the picture is taken, so the dialog does not appear blurred behind itself.
  dialog.gameObject().SetActive(false);

  // Brings the canvas up to date first, so that the page is laid out when Block is called.
  Engine::UI::CanvasUpdate::Update();
  screen.Block();
  // 1.5 s in total, past the one-second fade-in, so blur and darkening are at full strength.
  for (int i = 0; i < 5; ++i) Step(0.3);
  dialog.gameObject().SetActive(true);
  // Still one after several frames, and taken before the dialog was switched on.
  ASSERT_EQ(screen.PicturesTaken(), 1);
  // With the fade complete the material holds a hundredth of BlurRadius: 1.5 gives 0.015. The
  // image is read through a const reference, which selects the const form of material().
  EXPECT_NEAR(std::as_const(*screen.GetComponent<Engine::UI::Image>()).material().GetFloat("_Radius"), 0.015f, 1e-6);
  Testing::ExpectPictureMatchesGolden(*backend, "blur_block_screen.png", "ui");
}

}  // namespace
}  // namespace Tarvo::Framework::UI
