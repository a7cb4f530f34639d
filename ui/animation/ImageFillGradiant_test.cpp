/*
 * Checks that a new fill recolours the image and that a colour set by other code survives while
 * the fill stays the same.
 */
#include "ui/animation/ImageFillGradiant.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

class ImageFillGradiantTest : public Testing::MenuFixture {
 protected:
  Engine::SceneObject& NewObject() {
    auto o = Engine::SceneObject::Create("Element");
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(ImageFillGradiantTest, GradientRecoloursOnlyWhenTheFillChanges) {
  auto& o = NewObject();
  auto& image = o.AddComponent<Engine::UI::Image>();
  auto& g = o.AddComponent<ImageFillGradiant>();
  // Red at 0 and green at 1, so a fill of 0.5 gives (0.5, 0.5, 0).
  g.Gradient = Engine::Gradient({{Engine::Color(1, 0, 0, 1), 0}, {Engine::Color(0, 1, 0, 1), 1}}, {});
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0, 1, 0, 1)) << "the first step always recolours (fill 1)";
  // Blue lies outside the gradient, so it remains only if the next step skips the recolour.
  image.SetColor(Engine::Color(0, 0, 1, 1));
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0, 0, 1, 1));
  image.SetFillAmount(0.5f);
  Step();
  EXPECT_EQ(image.color(), Engine::Color(0.5f, 0.5f, 0, 1));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
