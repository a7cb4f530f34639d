/*
 * Checks that the number texts driven by an image and by a slider keep Latin digits while Persian
 * is selected, and that the image's number is floored and offset.
 */
#include "ui/animation/ImageFillText.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/animation/SliderText.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using Lang = Localization::Language;

class ImageFillTextTest : public Testing::MenuFixture {
 protected:
  Engine::SceneObject& NewObject() {
    auto o = Engine::SceneObject::Create("Element");
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(ImageFillTextTest, NumberTextsUseLatinDigitsWhateverTheLanguage) {
  SelectLanguage(Lang::Persian);
  auto& o = NewObject();
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& fillText = o.AddComponent<ImageFillText>();
  fillText.Image = &image;
  // 100 * 0.375 is 37.5, which floors to 37.
  image.SetFillAmount(0.375f);
  Step();
  EXPECT_EQ(text.text(), "37");
  fillText.Offset = 1;
  // Changing Offset alone does not trigger a write, so the fill moves slightly too: 1 + 37.51
  // floors to 38.
  image.SetFillAmount(0.3751f);
  // Longer than the default Interval of 0.2, so the second write is not held back.
  Step(0.3);
  EXPECT_EQ(text.text(), "38");

  auto& s = NewObject();
  auto& slider = s.AddComponent<Engine::UI::Slider>();
  auto& sliderLabel = s.AddComponent<Engine::UI::Text>();
  auto& sliderText = s.AddComponent<SliderText>();
  sliderText.Slider = &slider;
  slider.SetValue(0.5f);
  Step();
  EXPECT_EQ(sliderLabel.text(), "0.50");
}

}  // namespace
}  // namespace Tarvo::Framework::UI
