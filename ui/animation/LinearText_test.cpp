/*
 * Counts up and down in steps of 1/60 s with Persian selected, checking the final values, the
 * local digits and the limit on writes.
 */
#include "ui/animation/LinearText.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "text/Persian.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using Lang = Localization::Language;

class LinearTextTest : public Testing::MenuFixture {
 protected:
  Engine::SceneObject& NewObject() {
    auto o = Engine::SceneObject::Create("Element");
    o->AddComponent<Engine::UI::RectTransform>();
    return *o;
  }
};

TEST_F(LinearTextTest, CounterCountsInItsTimeWithLocalDigitsAtMostEveryInterval) {
  SelectLanguage(Lang::Persian);
  auto& o = NewObject();
  auto& text = o.AddComponent<Engine::UI::Text>();
  auto& counter = o.AddComponent<LinearText>();
  // 50 units in 1 s, so several numbers fall into each 0.05 s interval and have to share one
  // write.
  counter.Set(0, 50, 1);
  int changes = 0;
  std::string last = text.text();
  for (int i = 0; i < 60; ++i) {
    Step(1.0 / 60.0);
    if (text.text() != last) ++changes;
    last = text.text();
  }
  // Gives a last write held back by the interval time to happen.
  Step(0.1);
  EXPECT_EQ(counter.IntValue(), 50);
  EXPECT_EQ(text.text(), Text::Persian::Convert(static_cast<std::int64_t>(50)));
  // One second holds 20 intervals; the extra one allows for the first write.
  EXPECT_LE(changes, 21) << "one write per 0.05 s at most";
  counter.Set(50, 0, 1);
  // Two steps more than one second, to absorb rounding.
  for (int i = 0; i < 62; ++i) Step(1.0 / 60.0);
  EXPECT_EQ(counter.IntValue(), 0);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
