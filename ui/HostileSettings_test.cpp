// Every numeric setting of this folder's animations and sizers that a scene or a
// save can set, fed the hostile values: frames stay short, poses and sizes stay sane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/HostileValues.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animation/CircularAnimation.h"
#include "ui/animation/FlashAnimations.h"
#include "ui/layout/DynamicTextFontSize.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::SceneObject;
using Engine::Testing::HostileSetting;
using Engine::UI::RectTransform;

class HostileSettingsTest : public Testing::UiTest {
 protected:
  // A ring of three images turned by a circular animation, laid out by a carousel.
  static CircularAnimation& Circle(SceneObject& o) {
    RectTransform& root = o.AddComponent<RectTransform>();
    root.SetSizeDelta({400, 100});
    for (int i = 0; i < 3; ++i) {
      Engine::UI::Testing::NewElement("child", &o).gameObject().AddComponent<Engine::UI::Image>();
    }
    auto& a = o.AddComponent<CircularAnimation>();
    a.Root = &root;
    o.AddComponent<HorizontalCircularAnimation>();
    return a;
  }
  static HorizontalCircularAnimation& Carousel(SceneObject& o) {
    Circle(o);
    return *o.GetComponent<HorizontalCircularAnimation>();
  }
  static DynamicTextFontSize& Sizer(SceneObject& o) {
    o.AddComponent<RectTransform>();
    o.AddComponent<Engine::UI::Text>();
    return o.AddComponent<DynamicTextFontSize>();
  }
  static FlashAnimation& Flash(SceneObject& o) {
    o.AddComponent<RectTransform>();
    auto& image = o.AddComponent<Engine::UI::Image>();
    auto& flash = o.AddComponent<FlashAnimation>();
    flash.Target = &image;
    return flash;
  }
};

TEST_F(HostileSettingsTest, FloatSettings) {
  const std::vector<HostileSetting<float>> settings = {
      {"CircularAnimation.Speed", [](SceneObject& o, float v) { Circle(o).Speed = v; }},
      {"HorizontalCircularAnimation.EdgeOffset", [](SceneObject& o, float v) { Carousel(o).EdgeOffset = v; }},
      {"HorizontalCircularAnimation.ChildScale", [](SceneObject& o, float v) { Carousel(o).ChildScale = v; }},
      {"DynamicTextFontSize.ScreenFactor", [](SceneObject& o, float v) { Sizer(o).ScreenFactor = v; }},
      {"DynamicTextFontSize.ScreenWidthFactor", [](SceneObject& o, float v) { Sizer(o).ScreenWidthFactor = v; }},
      {"DynamicTextFontSize.ScreenHeightFactor", [](SceneObject& o, float v) { Sizer(o).ScreenHeightFactor = v; }},
      {"DynamicTextFontSize.MaxFontSize", [](SceneObject& o, float v) { Sizer(o).MaxFontSize = v; }},
      {"FlashAnimation.Duration", [](SceneObject& o, float v) { Flash(o).Duration = v; }},
      {"FlashAnimation.Interval", [](SceneObject& o, float v) { Flash(o).Interval = v; }},
  };
  Engine::Testing::RunHostileSettings(
      *this, settings,
      [](SceneObject& o, const std::string& label) {
        if (const auto* a = o.GetComponent<CircularAnimation>()) {
          EXPECT_TRUE(a->Phase() >= 0.0f && a->Phase() < 1.0f) << label << ": phase " << a->Phase();
        }
        if (const auto* sizer = o.GetComponent<DynamicTextFontSize>()) {
          EXPECT_GE(sizer->FontSize(), DynamicTextFontSize::MinFontSize) << label;
        }
      },
      3, &canvas->gameObject());
}

}  // namespace
}  // namespace Tarvo::Framework::UI
