/*
 * Drives faders frame by frame on a stepped clock and checks their alpha, flags and events. Most
 * tests build a fader with NewFader, start a fade, advance time with Run or Step and compare the
 * alpha with the value that time times speed gives. Completions go into a journal as text, so one
 * comparison covers order, number and the alpha seen by the handler. The last two tests use the
 * full-screen cover: one for the single instance, one for the drawn pixels.
 */
#include "core/animation/Fading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/BaseReset.h"
#include "base/components/GamePause.h"
#include "core/animation/FadeScreen.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/testing/UiTestSupport.h"

namespace Tarvo::Framework {
namespace {

using Journal = std::vector<std::string>;
using UI::FadeScreen;

// Five fixed decimals hide the rounding noise of summed frame times, so a test can expect the
// exact text 0.90000.
std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", static_cast<double>(v));
  return text;
}

class FadingTest : public Engine::Testing::EngineFixture {
 protected:
  void SetUp() override {
    Engine::UI::Testing::ResetAll();  // before the fixture: it resets the clock too
    EngineFixture::SetUp();
    ResetBaseForTests();
    // Lifts the cap on a frame's length, so that one long step, such as the Step(1.0) in
    // HalfFadedScreen, reaches the fader whole.
    Engine::Time::SetMaximumDeltaTime(1000);
  }
  void TearDown() override {
    Engine::UI::Testing::ResetAll();
    ResetBaseForTests();
    EngineFixture::TearDown();
  }

  // A fader starting at `start`, its events written to the journal.
  Fading& NewFader(float start = 0.0f, bool smooth = false) {
    auto object = Engine::SceneObject::Create("Fader");
    // The object stays inactive until the settings are made, because Awake reads StartValue when
    // the object becomes active.
    object->SetActive(false);
    auto& fader = object->AddComponent<Fading>();
    fader.StartValue = start;
    fader.SmoothStep = smooth;
    object->SetActive(true);
    // The handlers are added after activation, so the alpha set by Awake does not show up in last.
    fader.FadeInCompleted.Add([this, &fader] { journal.push_back("FadeInCompleted at " + Num(fader.Alpha())); });
    fader.FadeOutCompleted.Add([this, &fader] { journal.push_back("FadeOutCompleted at " + Num(fader.Alpha())); });
    fader.Changed.Add([this](float a) { last = a; ++changes; });
    return fader;
  }

  // Frames at 60 a second until `seconds` have passed.
  void Run(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  Journal journal;
  // No alpha can be -1, so this value means that Changed has not been raised.
  float last = -1.0f;
  int changes = 0;
};

TEST_F(FadingTest, RiseAndFallArriveExactlyAndReportOnce) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "linear");
    journal.clear();
    Fading& fader = NewFader(0.0f, smooth);
    fader.FadeToOne(2, false);
    // After 1.9 s of a 2 s rise the linear value is 0.95, so the fader is still under way; the
    // next 0.2 s carry it past the end.
    Run(1.9);
    EXPECT_TRUE(fader.IsFadeOut());
    Run(0.2);
    EXPECT_EQ(fader.Alpha(), 1.0f);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_FALSE(fader.enabled()) << "an idle fader costs no per-frame work";
    fader.FadeToZero(2, false);
    EXPECT_TRUE(fader.enabled());
    Run(2.1);
    EXPECT_EQ(fader.Alpha(), 0.0f);
    EXPECT_FALSE(fader.enabled());
    // Another second of idling shows that neither completion is raised twice.
    Run(1.0);
    ASSERT_EQ(journal.size(), 2u);
    SCOPED_TRACE(journal[0] + " / " + journal[1]);
    // Only the start of the text is compared, because the last frame before arrival differs
    // between the two passes: about 0.992 when linear, closer to 1 when smooth.
    EXPECT_EQ(journal[0].rfind("FadeOutCompleted at 0.9", 0), 0u) << journal[0] << ": raised before 1 is stored";
    EXPECT_EQ(journal[1].rfind("FadeInCompleted at 0.0", 0), 0u) << journal[1];
    EXPECT_EQ(last, 0.0f) << "Changed follows with the arrival value";
  }
}

TEST_F(FadingTest, ShortestFadeIsOneHundredthOfASecond) {
  Fading& fader = NewFader(0.0f);
  fader.FadeToOne(0, false);
  // A duration of 0 becomes 0.01 s, a speed of 100 a second, so 0.005 s gives 0.5. The next step
  // would reach 1.6 and is cut to the target.
  Step(0.005);
  EXPECT_TRUE(fader.IsFadeOut());
  EXPECT_NEAR(fader.Alpha(), 0.5f, 1e-4f);
  Step(0.011);
  EXPECT_EQ(fader.Alpha(), 1.0f);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(FadingTest, NaNAndNegativeDurationsFadeInTheShortestTime) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    void (*start)(Fading&);
    float arrival;
  };
  // The lambdas capture nothing, which lets them convert to plain function pointers; kNaN may
  // still be used inside because it is a constexpr read by value. The case with 0.0f as second
  // argument picks the overload that takes a start alpha.
  const Case cases[] = {
      {"FadeToOne(NaN)", [](Fading& f) { f.FadeToOne(kNaN, false); }, 1.0f},
      {"FadeToOne(-inf)", [](Fading& f) { f.FadeToOne(-std::numeric_limits<float>::infinity(), 0.0f); }, 1.0f},
      {"FadeTo(0.5, NaN)", [](Fading& f) { f.FadeTo(0.5f, kNaN); }, 0.5f},
      {"Fade(NaN, NaN)", [](Fading& f) { f.Fade(kNaN, kNaN); }, 0.0f},
      {"FadeToZero(NaN) from 1", [](Fading& f) { f.FadeToZero(kNaN, true); }, 0.0f},
  };
  for (const Case& c : cases) {
    Fading& fader = NewFader(0.0f);
    c.start(fader);
    // Each frame is longer than the shortest fade, so a single rise or fall needs one frame and
    // Fade needs two, one each way.
    StepFrames(3, 0.011);
    EXPECT_FALSE(fader.IsFading()) << c.name;
    EXPECT_EQ(fader.Alpha(), c.arrival) << c.name;
  }
}

TEST_F(FadingTest, FadeToClampsAndDoesNothingAtItsTarget) {
  Fading& fader = NewFader(0.5f);
  // Disabled by hand first, because a started fade would enable the fader again and so give itself
  // away.
  fader.SetEnabled(false);
  fader.FadeTo(0.5f, 1);
  EXPECT_FALSE(fader.enabled());
  EXPECT_FALSE(fader.IsFading());
  fader.FadeTo(-3, 1);
  EXPECT_TRUE(fader.IsFadeIn());
  // From 0.5 at a speed of 1 the fall needs only half of this second.
  Run(1.0);
  EXPECT_EQ(fader.Alpha(), 0.0f);
  fader.FadeTo(7, 1);
  EXPECT_TRUE(fader.IsFadeOut());
  Run(1.1);
  EXPECT_EQ(fader.Alpha(), 1.0f);
}

TEST_F(FadingTest, AFallQueuedByFadeSurvivesFadeTo) {
  Fading& fader = NewFader(0.0f);
  fader.FadeInTime = 1;
  fader.FadeOutTime = 2;
  fader.Fade();
  Run(1.0);
  EXPECT_NEAR(fader.Alpha(), 0.5f, 1e-3f);
  // The rise from 0.5 to 0.8 at a speed of 1 takes 0.3 s. FadeTo leaves the fall time stored by
  // Fade alone, so the queued fall still runs at 1 a second and is near 0.3 half a second after
  // arrival.
  fader.FadeTo(0.8f, 1);
  Run(0.3);
  Step(0.001);
  EXPECT_NEAR(fader.Alpha(), 0.8f, 1e-3f);
  EXPECT_TRUE(fader.IsFadeIn()) << "arrived at 0.8: the queued fall runs";
  Run(0.5);
  EXPECT_NEAR(fader.Alpha(), 0.3f, 1e-3f) << "over FadeInTime, 1 s for the whole way";
  Run(0.4);
  EXPECT_EQ(fader.Alpha(), 0.0f);
  EXPECT_EQ(journal.size(), 1u) << "no rise completion below 0.99";
  EXPECT_EQ(journal[0].rfind("FadeInCompleted", 0), 0u);

  // A plain rise drops the queue.
  journal.clear();
  fader.Fade(1, 1);
  // FadeToOne clears the queue, so the alpha stays at 1 after arrival instead of falling.
  fader.FadeToOne(1, false);
  Run(1.1);
  EXPECT_EQ(fader.Alpha(), 1.0f);
  EXPECT_FALSE(fader.IsFading());
}

TEST_F(FadingTest, AfterFadeArrivesAtOneTheFallStartsInTheNextFrame) {
  Fading& fader = NewFader(0.0f);
  fader.Fade(0.5f, 0.5f);
  Run(0.45);
  // At a speed of 2 the rise stands at 0.9 after 0.45 s, and this step would take it to 1.02. The
  // surplus is dropped, not passed to the fall, which is why the next 0.1 s lead from exactly 1 to
  // 0.8.
  Step(0.06);
  EXPECT_EQ(fader.Alpha(), 1.0f);
  EXPECT_TRUE(fader.IsFadeIn());
  EXPECT_EQ(journal, (Journal{"FadeOutCompleted at 0.90000"})) << "the alpha of the frame before";
  Step(0.1);
  EXPECT_NEAR(fader.Alpha(), 0.8f, 1e-4f);
}

TEST_F(FadingTest, InterruptingAFadeReportsNothing) {
  Fading& fader = NewFader(0.0f);
  fader.FadeToOne(2, false);
  Run(1.0);
  // The rise is broken off at 0.5, below the 0.99 that a completion needs.
  fader.FadeToZero(1, false);
  EXPECT_TRUE(journal.empty());
  EXPECT_NEAR(fader.Alpha(), 0.5f, 1e-3f);
  Run(0.25);
  EXPECT_NEAR(fader.Alpha(), 0.25f, 1e-3f);
  // The jump to 0 goes through Reset, which clears the flags without the setters, so no completion
  // follows even though the alpha is 0.
  fader.FullyTransparent();
  EXPECT_EQ(fader.Alpha(), 0.0f);
  EXPECT_FALSE(fader.IsFading());
  EXPECT_TRUE(fader.enabled());
  Run(1.0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(FadingTest, PausedFadersStandStillUnlessRealtime) {
  Fading& scaled = NewFader(0.0f);
  Fading& real = NewFader(0.0f);
  real.Realtime = true;
  scaled.FadeToOne(1, false);
  real.FadeToOne(1, false);
  GamePause::Paused = true;
  // Pausing makes Update return early for the scaled fader, while the other measures real time and
  // covers half of its 1 s rise.
  Run(0.5);
  EXPECT_EQ(scaled.Alpha(), 0.0f);
  EXPECT_NEAR(real.Alpha(), 0.5f, 1e-3f);
  GamePause::Paused = false;
  // With the pause lifted, a time scale of 0 still holds the scaled fader, because its frame time
  // is 0; the real-time one gains another 0.25.
  Engine::Time::SetTimeScale(0);
  Run(0.25);
  EXPECT_EQ(scaled.Alpha(), 0.0f) << "scaled time stands still too";
  EXPECT_NEAR(real.Alpha(), 0.75f, 1e-3f);
}

TEST_F(FadingTest, SmoothStepEasesTheVisibleAlpha) {
  Fading& fader = NewFader(0.0f, true);
  fader.FadeToOne(2, false);
  Run(0.5);
  // After 0.5 s of 2 s the linear value is 0.25, eased to 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  // Halfway, the curve meets the straight line at 0.5.
  EXPECT_NEAR(fader.Alpha(), 0.15625f, 1e-4f);
  Run(0.5);
  EXPECT_NEAR(fader.Alpha(), 0.5f, 1e-4f);
  EXPECT_EQ(fader.ApplyAlpha(Engine::Color(1, 0, 0, 1)), Engine::Color(1, 0, 0, fader.Alpha()));
}

TEST_F(FadingTest, TheGraphicFollowsTheAlpha) {
  auto object = Engine::SceneObject::Create("Cover");
  object->SetActive(false);
  auto& image = object->AddComponent<Engine::UI::Image>();
  image.SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 1));
  auto& fader = object->AddComponent<Fading>();
  fader.UIElement = &image;
  fader.StartValue = 0;
  // FadeInOnAwake outranks StartValue: Awake first applies 0, then sets 1 and starts the fall, so
  // the image is opaque right after activation.
  fader.FadeInOnAwake = true;
  fader.FadeInTime = 1;
  object->SetActive(true);
  EXPECT_EQ(image.color(), Engine::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_TRUE(image.enabled());
  Run(0.5);
  EXPECT_NEAR(image.color().a, 0.5f, 1e-3f);
  Run(0.6);
  EXPECT_EQ(image.color().a, 0.0f);
  EXPECT_FALSE(image.enabled()) << "a clear cover is switched off";
}

TEST_F(FadingTest, OneFullScreenFader) {
  FadeScreen& first = FadeScreen::CreateCover(Engine::Color(0, 0, 0, 1));
  EXPECT_EQ(FadeScreen::Instance(), &first);

  auto parent = Engine::SceneObject::Create("Menu");
  auto inert = Engine::SceneObject::Create("Inert", parent.Get());
  inert->SetActive(false);
  auto& child = inert->AddComponent<FadeScreen>();
  child.StartValue = 0.3f;
  inert->SetActive(true);
  // The alpha is still the initial 0 and not StartValue, which shows that the fading part of Awake
  // did not run.
  EXPECT_EQ(child.Alpha(), 0.0f) << "a duplicate below a parent skips the fader's creation";
  EXPECT_TRUE(inert);

  auto second = Engine::SceneObject::Create("Second");
  second->AddComponent<FadeScreen>();
  // The duplicate is checked only after a frame, which gives the destruction time to be carried
  // out.
  Step();
  EXPECT_FALSE(second) << "a duplicate at the scene root destroys its object";
  EXPECT_EQ(FadeScreen::Instance(), &first);

  Engine::Destroy(first.gameObject());
  Step();
  EXPECT_EQ(FadeScreen::Instance(), nullptr);
}

// A scene half covered by the full-screen fader, drawn offscreen by the window
// backend and compared with the golden picture (WG_UPDATE_GOLDEN=1 rewrites it).
TEST_F(FadingTest, HalfFadedScreen) {
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 240;
  options.height = 160;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);

  Engine::UI::Canvas& canvas = Engine::UI::Testing::NewCanvas("Scene");
  Engine::UI::Testing::NewStretched("Background", &canvas.gameObject())
      .gameObject()
      .AddComponent<Engine::UI::Image>()
      .SetColor(Engine::Color(1, 1, 1, 1));
  const Engine::Color tiles[3] = {Engine::Color(0.02f, 0.89f, 0.48f, 1), Engine::Color(1, 0.65f, 0, 1),
                                  Engine::Color(0.52f, 0.52f, 0.52f, 1)};
  for (int i = 0; i < 3; ++i) {
    auto& tile = Engine::UI::Testing::NewElement("Tile", &canvas.gameObject());
    tile.SetAnchorMin({0, 0});
    tile.SetAnchorMax({0, 0});
    tile.SetSizeDelta({60, 60});
    // The tiles stand at x = 50, 120 and 190, so the orange one lies in the middle of the 240 by
    // 160 picture, where the pixel checks below read it.
    tile.SetAnchoredPosition({50 + 70 * static_cast<float>(i), 80});
    tile.gameObject().AddComponent<Engine::UI::Image>().SetColor(tiles[i]);
  }
  FadeScreen& fader = FadeScreen::CreateCover(Engine::Color(0, 0, 0, 1));
  fader.FadeToOne(2, true);
  Step(1.0);
  ASSERT_NEAR(fader.Alpha(), 0.5f, 1e-4f);

  const std::string out = ::testing::TempDir() + "/half_faded.png";
  backend->ScreenshotAfter(1, out);
  Engine::Run(*backend, 2);  // the manual clock stands still: the fade stays at one half
  ASSERT_TRUE(backend->screenshotWritten());
  auto shot = Engine::Files::ReadAll(out);
  ASSERT_TRUE(shot.has_value());
  auto image = Engine::DecodeImage(*shot);
  ASSERT_TRUE(image.has_value());
  auto pixel = [&](int x, int yFromTop) {
    // Rows run from the top with four bytes a pixel, so (120, 80) starts at byte (80 * 240 + 120)
    // * 4 = 77280.
    const std::size_t at = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image->width) + static_cast<std::size_t>(x)) * 4;
    return Engine::Color32(image->rgba[at], image->rgba[at + 1], image->rgba[at + 2], image->rgba[at + 3]);
  };
  // White under half black is mid grey; the orange tile is half as bright.
  EXPECT_NEAR(pixel(5, 5).r, 128, 3);
  // Half of full red is 127.5, and the green of 0.65 * 255 = 165.75 halves to about 83.
  EXPECT_NEAR(pixel(120, 80).r, 128, 3);
  EXPECT_NEAR(pixel(120, 80).g, 83, 3);
  EXPECT_NEAR(pixel(120, 80).b, 0, 3);

  const char* dir = std::getenv("WG_TESTDATA");
  const std::string golden = std::string(dir != nullptr ? dir : WG_SOURCE_DIR "/core/testdata") + "/half_faded.png";
  if (std::getenv("WG_UPDATE_GOLDEN") != nullptr) {
    // The run that rewrites the picture ends as skipped, since comparing a file with itself would
    // prove nothing.
    ASSERT_TRUE(Engine::Files::ReplaceAtomically(golden, *shot));
    GTEST_SKIP() << "golden written to " << golden;
  }
  auto expected = Engine::Files::ReadAll(golden);
  ASSERT_TRUE(expected.has_value()) << golden;
  auto goldenImage = Engine::DecodeImage(*expected);
  ASSERT_TRUE(goldenImage.has_value());
  // The loop below indexes both pictures by the size of one, so unequal sizes have to end the test
  // here.
  ASSERT_EQ(goldenImage->rgba.size(), image->rgba.size());
  int differ = 0;
  for (std::size_t i = 0; i < image->rgba.size(); ++i) {
    // Counts colour channels, not pixels, and lets each differ by up to 2 levels of 255.
    if (std::abs(static_cast<int>(image->rgba[i]) - static_cast<int>(goldenImage->rgba[i])) > 2) ++differ;
  }
  EXPECT_EQ(differ, 0) << "compare " << out << " with " << golden;
}

}  // namespace
}  // namespace Tarvo::Framework
