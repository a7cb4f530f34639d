/*
 * Checks where the fit and fixed groups put their children and how large the fixed ones make
 * themselves. A typical test builds a group element, adds the layout component and 10 x 10
 * children, calls Rebuild and compares anchors, offsets or sizes with hand-worked numbers. Several
 * tests then change a setting and look again, so their later steps depend on the state left by the
 * earlier ones. Setters that place at once are checked without another Rebuild.
 */
#include "ui/layout/FitLayoutGroups.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "ui/layout/FixedLayoutGroups.h"
#include "ui/testing/UiTestFixture.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

struct Anchors {
  Vector2 min, max;
};

// The tolerance absorbs rounding in the fractions; `what` tells the checks of one test apart in a
// failure message.
void ExpectAnchors(const RectTransform& rt, Anchors want, const char* what) {
  EXPECT_NEAR(rt.anchorMin().x, want.min.x, 1e-5f) << what;
  EXPECT_NEAR(rt.anchorMin().y, want.min.y, 1e-5f) << what;
  EXPECT_NEAR(rt.anchorMax().x, want.max.x, 1e-5f) << what;
  EXPECT_NEAR(rt.anchorMax().y, want.max.y, 1e-5f) << what;
}

class LayoutGroupsTest : public Testing::UiTest {
 protected:
  std::vector<RectTransform*> Children(RectTransform& group, int n) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(&Element("child", 10, 10, &group.gameObject()));
    return out;
  }
};

// A 2 x 2 grid with five children: cells fill row by row from the corner the
// alignment names; the fifth opens a third row outside the group's rectangle.
TEST_F(LayoutGroupsTest, GridPlacesFiveChildrenByAlignment) {
  struct Row {
    TextAnchor alignment;
    Anchors first, second, fifth;
  };
  // The fifth child has column 0 and row 2. From the top it spans 1 - 0.5 * 3 = -0.5 to 1 - 0.5 *
  // 2 = 0, from the bottom 0.5 * 2 = 1 to 0.5 * 3 = 1.5.
  const Row rows[] = {
      {TextAnchor::UpperLeft, {{0, 0.5f}, {0.5f, 1}}, {{0.5f, 0.5f}, {1, 1}}, {{0, -0.5f}, {0.5f, 0}}},
      {TextAnchor::MiddleCenter, {{0, 0.5f}, {0.5f, 1}}, {{0.5f, 0.5f}, {1, 1}}, {{0, -0.5f}, {0.5f, 0}}},
      {TextAnchor::UpperRight, {{0.5f, 0.5f}, {1, 1}}, {{0, 0.5f}, {0.5f, 1}}, {{0.5f, -0.5f}, {1, 0}}},
      {TextAnchor::LowerLeft, {{0, 0}, {0.5f, 0.5f}}, {{0.5f, 0}, {1, 0.5f}}, {{0, 1}, {0.5f, 1.5f}}},
      {TextAnchor::LowerRight, {{0.5f, 0}, {1, 0.5f}}, {{0, 0}, {0.5f, 0.5f}}, {{0.5f, 1}, {1, 1.5f}}},
  };
  for (const Row& row : rows) {
    RectTransform& rt = Element("grid", 200, 100);
    auto& grid = rt.gameObject().AddComponent<GridFitLayoutGroup>();
    grid.SetChildAlignment(row.alignment);
    const auto kids = Children(rt, 5);
    Rebuild(rt);
    const char* name = "alignment";
    ExpectAnchors(*kids[0], row.first, name);
    ExpectAnchors(*kids[1], row.second, name);
    ExpectAnchors(*kids[4], row.fifth, name);
    EXPECT_EQ(kids[3]->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(kids[3]->pivot(), Vector2(0.5f, 0.5f));
  }
}

TEST_F(LayoutGroupsTest, GridSkipsInactiveAndIgnoringChildrenAndHonoursPadding) {
  RectTransform& rt = Element("grid", 200, 100);
  auto& grid = rt.gameObject().AddComponent<GridFitLayoutGroup>();
  // The order is left, right, top, bottom. Each direction loses a tenth, so a cell is 0.9 / 2 =
  // 0.45 on both axes.
  grid.SetPadding({20, 0, 10, 0});
  const auto kids = Children(rt, 3);
  kids[0]->gameObject().SetActive(false);
  kids[1]->gameObject().AddComponent<Engine::UI::LayoutElement>().SetIgnoreLayout(true);
  Rebuild(rt);
  // The third child takes the first cell, inside the padding: left 20/200, top 10/100.
  ExpectAnchors(*kids[2], {{0.1f, 0.45f}, {0.1f + 0.45f, 0.9f}}, "first cell");

  // A group 0.1 units high or lower ignores its padding.
  rt.SetSizeDelta({200, 0.1f});
  // The group wants a height strictly greater than 0.1, so this one fails, and the left padding
  // goes too although the width is still 200.
  Rebuild(rt);
  ExpectAnchors(*kids[2], {{0, 0.5f}, {0.5f, 1}}, "no padding");
}

TEST_F(LayoutGroupsTest, GridWithoutRowsOrColumnsIsRefusedWithALogLine) {
  RectTransform& rt = Element("board", 200, 100);
  auto& grid = rt.gameObject().AddComponent<GridFitLayoutGroup>();
  const auto kids = Children(rt, 1);
  Rebuild(rt);
  // Read after a pass with the default 2 x 2 cells, to show that the refused pass leaves the
  // earlier placement alone.
  const Vector2 before = kids[0]->anchorMax();
  grid.Columns = 0;
  Rebuild(rt);
  EXPECT_EQ(kids[0]->anchorMax(), before) << "nothing placed";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "GridFitLayoutGroup 'board' needs at least one row and one column"));
}

TEST_F(LayoutGroupsTest, HorizontalFitSplitsTheWidthByWeight) {
  RectTransform& rt = Element("row", 400, 50);
  auto& fit = rt.gameObject().AddComponent<HorizontalFitLayoutGroup>();
  fit.SetSpacing(10);
  const auto kids = Children(rt, 4);
  // Weights 1, 2 and 1 share 1 - 20 / 400 = 0.95: a unit is 0.2375 and a gap 0.025, so the second
  // child runs from 0.2625 to 0.2625 + 0.475.
  kids[1]->gameObject().AddComponent<Engine::UI::LayoutElement>().SetFlexibleWidth(2);
  kids[3]->gameObject().SetActive(false);  // not counted while IgnoreInactiveChild
  Rebuild(rt);
  ExpectAnchors(*kids[0], {{0, 0}, {0.2375f, 1}}, "weight 1");
  ExpectAnchors(*kids[1], {{0.2625f, 0}, {0.7375f, 1}}, "weight 2");
  ExpectAnchors(*kids[2], {{0.7625f, 0}, {1, 1}}, "weight 1");

  // Right alignment runs from the right edge; reverse arrangement takes the last child first.
  fit.SetChildAlignment(TextAnchor::MiddleRight);
  // The two changes cancel out here: the last active child is placed first, but from the right, so
  // the anchors match those above.
  fit.SetReverseArrangement(true);
  Rebuild(rt);
  ExpectAnchors(*kids[2], {{0.7625f, 0}, {1, 1}}, "reversed, from the right");
  ExpectAnchors(*kids[0], {{0, 0}, {0.2375f, 1}}, "reversed, from the right");

  // Counting the inactive child now shares the width among four (setter re-places at once).
  fit.SetReverseArrangement(false);
  fit.SetChildAlignment(TextAnchor::UpperLeft);
  fit.SetIgnoreInactiveChild(false);
  // Weights 1, 2, 1 and 1 add up to 5 and there are three gaps, hence 0.925 / 5 = 0.185.
  EXPECT_NEAR(kids[0]->anchorMax().x, (1 - 30.0f / 400) / 5, 1e-5f);
}

TEST_F(LayoutGroupsTest, VerticalFitStartsAtTheTopOrTheBottom) {
  RectTransform& rt = Element("column", 50, 200);
  auto& fit = rt.gameObject().AddComponent<VerticalFitLayoutGroup>();
  // Left 5, right 5, top 20, bottom 0: the height keeps 0.9 for two children, and the first hangs
  // from 0.9 down to 0.45.
  fit.SetPadding({5, 5, 20, 0});
  const auto kids = Children(rt, 2);
  Rebuild(rt);
  ExpectAnchors(*kids[0], {{0, 0.45f}, {1, 0.9f}}, "top first");
  EXPECT_EQ(kids[0]->offsetMin(), Vector2(5, 0));
  EXPECT_EQ(kids[0]->offsetMax(), Vector2(-5, 0));
  // The bottom padding is 0, so the first child now starts at the very bottom, while the top
  // padding still shrinks the shares.
  fit.SetChildAlignment(TextAnchor::LowerCenter);
  Rebuild(rt);
  ExpectAnchors(*kids[0], {{0, 0}, {1, 0.45f}}, "bottom first");
}

TEST_F(LayoutGroupsTest, FitGroupWithoutWeightedChildrenPlacesNothing) {
  RectTransform& rt = Element("row", 400, 50);
  rt.gameObject().AddComponent<HorizontalFitLayoutGroup>();
  const auto kids = Children(rt, 1);
  kids[0]->gameObject().AddComponent<Engine::UI::LayoutElement>().SetIgnoreLayout(true);
  Rebuild(rt);
  EXPECT_EQ(kids[0]->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(kids[0]->sizeDelta(), Vector2(10, 10));
}

TEST_F(LayoutGroupsTest, FixedHorizontalCentresSquareItemsAndSizesItself) {
  RectTransform& rt = Element("row", 500, 100);
  // Added before the group because the group looks the element up in Awake.
  auto& element = rt.gameObject().AddComponent<Engine::UI::LayoutElement>();
  auto& fixed = rt.gameObject().AddComponent<FixedHorizontalLayoutGroup>();
  fixed.SetSpacing(10);
  fixed.SetChildAlignment(TextAnchor::MiddleCenter);
  const auto kids = Children(rt, 3);
  Rebuild(rt);
  // Items are 100 wide, as much as the row is high: half the run is (2 * 10 + 3 * 100) / 2 = 160,
  // and each start is 110 after the one before.
  const float edges[3][2] = {{-160, -60}, {-50, 50}, {60, 160}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(kids[i]->offsetMin().x, edges[i][0]);
    EXPECT_FLOAT_EQ(kids[i]->offsetMax().x, edges[i][1]);
    EXPECT_EQ(kids[i]->anchorMin(), Vector2(0.5f, 0));
  }
  EXPECT_FLOAT_EQ(rt.rect().width, 320);
  EXPECT_FLOAT_EQ(element.preferredWidth(), 320);
  EXPECT_FLOAT_EQ(element.minWidth(), 320);
  EXPECT_FLOAT_EQ(element.preferredHeight(), 0);

  // Left alignment starts inside the left padding; a size factor stretches the items.
  fixed.SetPadding({7, 0, 0, 0});
  fixed.SetChildAlignment(TextAnchor::UpperLeft);
  fixed.SetSizeFactor(0.5f);  // re-places at once
  // The factor makes the items 50 wide, so the second starts one item and one gap, 60, after the
  // padding.
  EXPECT_FLOAT_EQ(kids[1]->offsetMin().x, 7 + 60);
  EXPECT_FLOAT_EQ(kids[1]->offsetMax().x, 7 + 60 + 50);
}

TEST_F(LayoutGroupsTest, FixedGroupContentCountsByIgnoreInactiveChild) {
  RectTransform& rt = Element("column", 40, 300);
  auto& fixed = rt.gameObject().AddComponent<FixedVerticalLayoutGroup>();
  fixed.SetPadding({0, 0, 3, 4});
  Rebuild(rt);
  EXPECT_FLOAT_EQ(rt.rect().height, 7) << "no children: the padding alone";

  const auto kids = Children(rt, 3);
  kids[1]->gameObject().SetActive(false);
  Rebuild(rt);
  EXPECT_FLOAT_EQ(rt.rect().height, 3 * 40 + 7) << "inactive children count by default";
  fixed.SetIgnoreInactiveChild(true);
  Rebuild(rt);
  EXPECT_FLOAT_EQ(rt.rect().height, 2 * 40 + 7);
  // Upper alignment: the second taken child sits one item below the first.
  EXPECT_FLOAT_EQ(kids[2]->offsetMax().y, -(3 + 40));
  EXPECT_FLOAT_EQ(kids[2]->offsetMin().y, -(3 + 40) - 40);
}

TEST_F(LayoutGroupsTest, FixedGridRowSetsTheCellSize) {
  RectTransform& rt = Element("grid", 300, 430);
  auto& grid = rt.gameObject().AddComponent<Engine::UI::GridLayoutGroup>();
  grid.SetPadding({0, 0, 10, 0});
  grid.SetSpacing({5, 20});
  auto& row = rt.gameObject().AddComponent<FixedGridLayoutRow>();
  // Multiplies the cell height: 0.5 * 90 = 45. The horizontal spacing of 5 plays no part.
  row.WidthRatio = 0.5f;
  Rebuild(rt);
  // (430 - 10 - 20 * 3) / 4 = 90
  EXPECT_EQ(grid.cellSize(), Vector2(45, 90));
  row.Rows = 0;
  // Raises 0 to 1, as the cell height is divided by Rows.
  row.OnValidate();
  EXPECT_EQ(row.Rows, 1);
}

}  // namespace
}  // namespace Tarvo::Framework::UI
