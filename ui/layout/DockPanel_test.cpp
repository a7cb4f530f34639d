/*
 * Builds small panels on a test canvas, runs frames and compares the resulting anchors with
 * hand-worked fractions. The helpers create the objects and Frame lets the panel lay them out, so
 * a test sets up or changes things first, then calls Frame, then checks. The last test also draws
 * the layout and compares the picture with a stored one.
 */
#include "ui/layout/DockPanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/testing/PictureTestSupport.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::RectTransform;
using Engine::Vector2;
using GUI::Dock;

struct Anchors {
  Vector2 min, max;
};

class DockPanelTest : public Testing::UiTest {
 protected:
  // A frame as the window runs it: the canvas was laid over the screen by the
  // previous frame's drawing, then the steps run.
  void Frame() {
    Engine::UI::CanvasUpdate::Update();
    Step();
  }
  // The panel is stretched over the canvas, so a factor of the screen is the same fraction of the
  // panel and shows up directly in the expected anchors.
  DockPanel& NewPanel() {
    RectTransform& rt = Engine::UI::Testing::NewStretched("Panel", &canvas->gameObject());
    return rt.gameObject().AddComponent<DockPanel>();
  }
  DockItem& NewItem(DockPanel& panel, Dock side, float factor, const char* name = "Item") {
    RectTransform& rt = Engine::UI::Testing::NewElement(name, &panel.gameObject());
    auto& item = rt.gameObject().AddComponent<DockItem>();
    item.Dock = side;
    item.Factor = factor;
    return item;
  }
  // Carries no DockItem, so the strip loop skips this child and it gets the remainder through
  // panel.Fill.
  RectTransform& NewFill(DockPanel& panel) {
    RectTransform& rt = Engine::UI::Testing::NewElement("Fill", &panel.gameObject());
    panel.Fill = &rt;
    return rt;
  }
  static void ExpectAnchors(RectTransform& rt, Anchors a, const char* what) {
    EXPECT_NEAR(rt.anchorMin().x, a.min.x, 1e-4) << what;
    EXPECT_NEAR(rt.anchorMin().y, a.min.y, 1e-4) << what;
    EXPECT_NEAR(rt.anchorMax().x, a.max.x, 1e-4) << what;
    EXPECT_NEAR(rt.anchorMax().y, a.max.y, 1e-4) << what;
    // Offsets are compared exactly because Place writes literal zeros, while the anchors come out
    // of a float division.
    EXPECT_EQ(rt.offsetMin(), Vector2(0, 0)) << what;
    EXPECT_EQ(rt.offsetMax(), Vector2(0, 0)) << what;
  }
};

// Child order matters: Top 0.1 first takes y 0.9 to 1 over the full width, so the Left strip after
// it is just 0.9 high. Likewise Right 0.25 leaves Bottom the x range 0 to 0.75.
TEST_F(DockPanelTest, StripsTakeWhatTheEarlierOnesLeft) {
  struct Strip {
    Dock side;
    float factor;
    Anchors expected;
  };
  struct Case {
    const char* name;
    std::vector<Strip> strips;
    bool fill;
    Anchors fillExpected;
  } cases[] = {
      {"top, then left, then fill",
       {{Dock::Top, 0.1f, {{0, 0.9f}, {1, 1}}}, {Dock::Left, 0.1f, {{0, 0}, {0.1f, 0.9f}}}},
       true,
       {{0.1f, 0}, {1, 0.9f}}},
      {"the second of two 0.6 left strips is clamped",
       {{Dock::Left, 0.6f, {{0, 0}, {0.6f, 1}}}, {Dock::Left, 0.6f, {{0.6f, 0}, {1, 1}}}},
       false,
       {}},
      {"right and bottom",
       {{Dock::Right, 0.25f, {{0.75f, 0}, {1, 1}}}, {Dock::Bottom, 0.5f, {{0, 0}, {0.75f, 0.5f}}}},
       true,
       {{0, 0.5f}, {0.75f, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DockPanel& panel = NewPanel();
    std::vector<DockItem*> items;
    for (const Strip& s : c.strips) items.push_back(&NewItem(panel, s.side, s.factor));
    RectTransform* fill = c.fill ? &NewFill(panel) : nullptr;
    Frame();
    for (std::size_t i = 0; i < items.size(); ++i) ExpectAnchors(*items[i]->RectTransform(), c.strips[i].expected, "strip");
    if (fill != nullptr) ExpectAnchors(*fill, c.fillExpected, "fill");
    Engine::Destroy(panel.gameObject());
    Frame();
  }
}

TEST_F(DockPanelTest, ChangesAreLaidOutInTheNextFrame) {
  DockPanel& panel = NewPanel();
  DockItem& top = NewItem(panel, Dock::Top, 0.1f, "Top");
  DockItem& left = NewItem(panel, Dock::Left, 0.1f, "Left");
  RectTransform& fill = NewFill(panel);
  // This first layout clears the dirty flag, so the later ones answer to the changes made below.
  Frame();

  // Without the flag an inactive child keeps its strip.
  top.gameObject().SetActive(false);
  Frame();
  ExpectAnchors(fill, {{0.1f, 0}, {1, 0.9f}}, "inactive kept");
  panel.SetIgnoreInactiveChild(true);
  Frame();
  ExpectAnchors(*left.RectTransform(), {{0, 0}, {0.1f, 1}}, "strip given away");
  ExpectAnchors(fill, {{0.1f, 0}, {1, 1}}, "strip given away");
  top.gameObject().SetActive(true);

  left.Factor = 0.5f;
  Frame();
  ExpectAnchors(fill, {{0.5f, 0}, {1, 0.9f}}, "new factor");

  // The panel itself shrinks to its left half: fractions of the screen stay fixed.
  auto* rt = panel.GetComponent<RectTransform>();
  // The screen is 1080 wide, so the panel is now 540, and Left at 0.5 asks for 540 and covers its
  // whole width.
  rt->SetAnchorMax({0.5f, 1});
  Frame();
  ExpectAnchors(*left.RectTransform(), {{0, 0}, {1, 0.9f}}, "moved panel");

  // A fixed 540 x 960 panel: a wider window makes the same factor a wider strip.
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetSizeDelta({540, 960});
  left.Factor = 0.25f;
  Frame();
  // Both panel anchors meet in one point, so its size comes from SetSizeDelta alone. Left takes
  // 0.25 of 1080, which is 270 of 540; Top takes 0.1 of 1920, which is 192 of 960 and leaves 0.8
  // of the height.
  ExpectAnchors(*left.RectTransform(), {{0, 0}, {0.5f, 0.8f}}, "fixed panel");
  // Now 0.25 of 2160 is 540, the panel's full width. The test changes no factor or flag here, so
  // the panel has to notice the new screen itself.
  Engine::UI::Screen::SetSize(2160, 1920);
  Frame();
  ExpectAnchors(*left.RectTransform(), {{0, 0}, {1, 0.8f}}, "resized window");
}

TEST_F(DockPanelTest, AnEmptyPanelKeepsItsItemsAnchors) {
  DockPanel& panel = NewPanel();
  DockItem& item = NewItem(panel, Dock::Left, 0.3f);
  Frame();
  ExpectAnchors(*item.RectTransform(), {{0, 0}, {0.3f, 1}}, "laid out");
  // With zero width the division in Place would be 0 / 0, which is NaN; UpdateLayout returns
  // before it and the anchors stay.
  panel.GetComponent<RectTransform>()->SetAnchorMax({0, 1});  // zero width
  Frame();
  EXPECT_FALSE(std::isnan(item.RectTransform()->anchorMax().x));
  ExpectAnchors(*item.RectTransform(), {{0, 0}, {0.3f, 1}}, "kept");
}

// A docked layout in the window, kept as a golden.
TEST_F(DockPanelTest, DrawsADockedLayout) {
  Engine::SdlOptions options;
  options.offscreen = true;
  options.width = 540;
  options.height = 960;
  options.audio = false;
  auto backend = Engine::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  Engine::UI::Screen::SetSize(540, 960);
  DockPanel& panel = NewPanel();
  // Top and Bottom come first and span the full width; Left and Right then take the height between
  // 0.1 and 0.92.
  struct Part {
    Dock side;
    float factor;
    Engine::Color colour;
    const char* label;
  } parts[] = {{Dock::Top, 0.08f, {0.2f, 0.3f, 0.5f, 1}, "Top"},
               {Dock::Bottom, 0.1f, {0.3f, 0.5f, 0.3f, 1}, "Bottom"},
               {Dock::Left, 0.25f, {0.6f, 0.4f, 0.2f, 1}, "Left"},
               {Dock::Right, 0.2f, {0.5f, 0.2f, 0.4f, 1}, "Right"}};
  auto label = [](RectTransform& rt, const char* text) {
    auto& t = Engine::UI::Testing::NewStretched("Label", &rt.gameObject()).gameObject().AddComponent<Engine::UI::Text>();
    t.SetText(text);
    t.SetFontSize(28);
    t.SetColor(Engine::Color(1, 1, 1, 1));
    t.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
  };
  for (const Part& p : parts) {
    DockItem& item = NewItem(panel, p.side, p.factor, p.label);
    item.gameObject().AddComponent<Engine::UI::Image>().SetColor(p.colour);
    label(*item.RectTransform(), p.label);
  }
  RectTransform& fill = NewFill(panel);
  fill.gameObject().AddComponent<Engine::UI::Image>().SetColor(Engine::Color(0.93f, 0.93f, 0.9f, 1));
  label(fill, "Fill");
  fill.GetComponentInChildren<Engine::UI::Text>()->SetColor(Engine::Color(0.2f, 0.2f, 0.2f, 1));
  Frame();
  // Left 0.25 and Right 0.2 bound x at 0.25 and 0.8; Bottom 0.1 and Top 0.08 bound y at 0.1 and
  // 0.92.
  ExpectAnchors(fill, {{0.25f, 0.1f}, {0.8f, 0.92f}}, "fill");
  Testing::ExpectPictureMatchesGolden(*backend, "dock_layout.png", "ui");
}

}  // namespace
}  // namespace Tarvo::Framework::UI
