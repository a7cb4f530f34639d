#include "game/content/ContentComponents.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameReset.h"
#include "game/round/CharBlock.h"
#include "ui/layout/FitLayoutGroups.h"
#include "ui/testing/UiTestFixture.h"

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

// A four-letter word on a board as wide as six tiles spread its tiles with wide gaps.
TEST_F(ContentComponentsTest, SquareCellsPadsAOneRowGridSoItsCellsAreSquare) {
  struct Case {
    int columns;
    Vector2 size;
    int pad;
  };
  const Case cases[] = {{4, {460, 75}, 80}, {6, {460, 75}, 5}, {6, {300, 75}, 0}, {5, {460, 75}, 42}};
  Engine::UI::RectTransform& row = Element("Content", 460, 75);
  auto& grid = row.gameObject().AddComponent<Tarvo::Framework::UI::GridFitLayoutGroup>();
  grid.Rows = 1;
  row.gameObject().AddComponent<Content::SquareCells>();
  for (const Case& c : cases) {
    // As a row takes a word: the columns first, then the blocks.
    grid.Columns = c.columns;
    row.SetSizeDelta(c.size);
    Element("Block", 10, 10, &row.gameObject());
    Rebuild(row);
    EXPECT_EQ(grid.padding().left, c.pad) << c.columns << " in " << c.size.x;
    EXPECT_EQ(grid.padding().right, c.pad) << c.columns << " in " << c.size.x;
  }
}

// The test banner covered the keyboard's lower rows.
TEST_F(ContentComponentsTest, BannerRoomFitsTheFrameAboveTheBanner) {
  struct Case {
    Vector2 screen;
    float banner;
    float referenceHeight;
    float frameY;
  };
  // 540 x 960 with a 75 px banner: the frame scales to 885 / 960 and sits 37.5 px up.
  const Case cases[] = {{{540, 960}, 75, 960 * 960 / 885.0f, 37.5f * 960 / 885.0f},
                        {{540, 960}, 0, 960, 0},
                        {{1280, 720}, 60, 960 * 720 / 660.0f, 30 * 960 / 660.0f},
                        {{540, 960}, 700, 960, 0}};  // over half the screen: drawn over the game
  Engine::UI::RectTransform& root = Element("UI", 540, 960);
  auto& scaler = root.gameObject().AddComponent<Engine::UI::CanvasScaler>();
  Engine::UI::RectTransform& frame = Element("Frame", 540, 960, &root.gameObject());
  float banner = 0;
  Content::BannerRoom::SetBannerHeight([&banner] { return banner; });
  auto& room = root.gameObject().AddComponent<Content::BannerRoom>();
  room.Scaler = &scaler;
  room.Frame = &frame;
  for (const Case& c : cases) {
    Engine::UI::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    banner = c.banner;
    Step();
    EXPECT_FLOAT_EQ(scaler.referenceResolution.x, 540) << c.banner;
    EXPECT_NEAR(scaler.referenceResolution.y, c.referenceHeight, 1e-2) << c.banner;
    EXPECT_NEAR(frame.anchoredPosition().y, c.frameY, 1e-3) << c.banner;
  }
  Content::BannerRoom::SetBannerHeight({});
  Step();
  EXPECT_FLOAT_EQ(scaler.referenceResolution.y, 960) << "no banner source: the whole screen";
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
