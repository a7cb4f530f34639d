#include "game/content/ContentComponents.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CharBlock.h"
#include "game/GameReset.h"
#include "ui/UiTestFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

class ContentComponentsTest : public Tarvo::Framework::UI::Testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetGameForTests();
  }
  void TearDown() override {
    ResetGameForTests();
    UiTest::TearDown();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) Step(1.0 / 60.0);
  }
};

TEST_F(ContentComponentsTest, PopInGrowsToFullSizeAndRestsThere) {
  Engine::UI::RectTransform& rt = Element("Tile", 100, 100);
  rt.gameObject().SetActive(false);
  auto& pop = rt.gameObject().AddComponent<Content::PopIn>();
  pop.From = {0.5f, 0.5f, 1};
  pop.Duration = 0.2f;
  rt.gameObject().SetActive(true);
  EXPECT_EQ(rt.localScale(), Vector3(0.5f, 0.5f, 1));
  Run(0.1);
  EXPECT_GT(rt.localScale().x, 0.5f);
  EXPECT_LT(rt.localScale().x, 1.0f);
  Run(0.2);
  EXPECT_EQ(rt.localScale(), Vector3::one);
}

// A look switched off mid-way (a block judged while its letter still popped) left
// the tile squashed at the size it had reached.
TEST_F(ContentComponentsTest, PopInSwitchedOffMidWayLeavesItsTargetAtFullSize) {
  Engine::UI::RectTransform& tile = Element("Tile", 100, 100);
  Engine::UI::RectTransform& look = Element("Submitted", 10, 10, &tile.gameObject());
  look.gameObject().SetActive(false);
  auto& turn = look.gameObject().AddComponent<Content::PopIn>();
  turn.Target = &tile;
  turn.From = {1, 0.05f, 1};
  look.gameObject().SetActive(true);
  EXPECT_EQ(tile.localScale(), Vector3(1, 0.05f, 1));
  look.gameObject().SetActive(false);
  EXPECT_EQ(tile.localScale(), Vector3::one);
  EXPECT_EQ(look.localScale(), Vector3::one) << "only the target is animated";
}

TEST_F(ContentComponentsTest, SquareTileKeepsItsTileASquareOfTheSmallerSide) {
  struct Case {
    Vector2 size;
    float side;
  };
  const Case cases[] = {{{100, 60}, 56.4f}, {{40, 80}, 37.6f}, {{50, 50}, 47}, {{0, 30}, 0}};
  Engine::UI::RectTransform& block = Element("Block", 100, 100);
  Engine::UI::RectTransform& tile = Element("Tile", 10, 10, &block.gameObject());
  auto& square = block.gameObject().AddComponent<Content::SquareTile>();
  square.Tile = &tile;
  for (const Case& c : cases) {
    block.SetSizeDelta(c.size);
    Rebuild(block);
    Step();
    EXPECT_NEAR(tile.rect().width, c.side, 1e-3) << c.size.x << " x " << c.size.y;
    EXPECT_NEAR(tile.rect().height, c.side, 1e-3) << c.size.x << " x " << c.size.y;
    EXPECT_EQ(tile.anchoredPosition(), Vector2(0, 0));
  }
}

TEST_F(ContentComponentsTest, TileInkIsDarkOnUnjudgedTilesAndWhiteOnColouredOnes) {
  Engine::UI::RectTransform& rt = Element("Block", 100, 100);
  rt.gameObject().SetActive(false);
  auto& block = rt.gameObject().AddComponent<CharBlock>();
  block.Background = &rt.gameObject().AddComponent<Engine::UI::Image>();
  auto& label = Element("Letter", 100, 100, &rt.gameObject()).gameObject().AddComponent<Engine::UI::Text>();
  block.Text = &label;
  auto& ink = rt.gameObject().AddComponent<Content::TileInk>();
  ink.Label = &label;
  rt.gameObject().SetActive(true);
  const std::pair<KeyState, Engine::Color> steps[] = {{KeyState::Normal, ink.Dark},
                                                      {KeyState::ExistAndCorrect, ink.Light},
                                                      {KeyState::Exist, ink.Light},
                                                      {KeyState::NotExist, ink.Light},
                                                      {KeyState::Normal, ink.Dark}};
  for (const auto& [state, color] : steps) {
    block.SetState(state, PersianChar::Meem);
    Step();
    EXPECT_EQ(label.color(), color) << static_cast<int>(state);
  }
}

TEST_F(ContentComponentsTest, HideAfterSwitchesItsSignOffAfterEachShow) {
  Engine::UI::RectTransform& rt = Element("Sign", 100, 100);
  rt.gameObject().SetActive(false);
  rt.gameObject().AddComponent<Content::HideAfter>().Seconds = 0.5f;
  for (int show = 0; show < 2; ++show) {
    rt.gameObject().SetActive(true);
    Run(0.4);
    EXPECT_TRUE(rt.gameObject().ActiveSelf()) << show;
    Run(0.2);
    EXPECT_FALSE(rt.gameObject().ActiveSelf()) << show;
  }
}

TEST_F(ContentComponentsTest, GroupFadeRunsTheGroupsAlphaFromItsStartToItsEnd) {
  Engine::UI::RectTransform& page = Element("Page", 100, 100);
  auto& group = page.gameObject().AddComponent<Engine::UI::CanvasGroup>();
  Engine::UI::RectTransform& anim = Element("OutAnim", 1, 1, &page.gameObject());
  anim.gameObject().SetActive(false);
  auto& fade = anim.gameObject().AddComponent<Content::GroupFade>();
  fade.Group = &group;
  fade.From = 1;
  fade.To = 0;
  fade.Duration = 0.2f;
  anim.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(group.alpha(), 1);
  Run(0.1);
  EXPECT_GT(group.alpha(), 0.2f);
  EXPECT_LT(group.alpha(), 0.8f);
  Run(0.2);
  EXPECT_FLOAT_EQ(group.alpha(), 0);
  group.SetAlpha(0.5f);
  Step();
  EXPECT_FLOAT_EQ(group.alpha(), 0.5f) << "a finished fade rests";
}

}  // namespace
