/*
 * Runs the timer up, down and with no duration, checking the fill at the start, midway and past
 * the end.
 */
#include "ui/animation/ImageFillTimer.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

class ImageFillTimerTest : public Testing::MenuFixture {
 protected:
  Engine::SceneObject& NewObject() {
    auto o = Engine::SceneObject::Create("Element");
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(ImageFillTimerTest, FillTimerRunsToItsEndAndStays) {
  auto& o = NewObject();
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& timer = o.AddComponent<ImageFillTimer>();
  timer.Fill(2);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  // Ten steps of 0.1 make 1 s of the 2 s, hence a fill of 0.5.
  for (int i = 0; i < 10; ++i) Step(0.1);
  EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4);
  // Now 2.5 s have passed; the fill must hold at 1 beyond the end.
  for (int i = 0; i < 15; ++i) Step(0.1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  timer.Clear(2);
  // Emptying starts from 1 - 0, so the image is still full right after the call.
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  // One step more than the 2 s need, so rounding in the summed steps cannot leave the run
  // unfinished.
  for (int i = 0; i < 21; ++i) Step(0.1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
  timer.Fill(0);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "a time of 0 reaches the end at once";
  timer.Clear(0);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
