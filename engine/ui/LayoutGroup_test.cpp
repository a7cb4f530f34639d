#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/MathText.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/testing/UiTestSupport.h"

namespace Engine::UI {
namespace {

using Testing::NewElement;

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { Testing::ResetAll(); }
  void TearDown() override { Testing::ResetAll(); }

  RectTransform& Group(Vector2 size) {
    Canvas& canvas = Testing::NewCanvas();
    root = &canvas.rectTransform();
    RectTransform& g = NewElement("group", &canvas.gameObject());
    g.SetSizeDelta(size);
    return g;
  }
  // Lower-left and upper-right corners in the canvas (screen) space.
  static Rect WorldRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
  }
  RectTransform* root = nullptr;
};

// Records the steps the rebuild calls on it, in order.
class RecordingGrid : public GridLayoutGroup {
 public:
  std::vector<std::string>* log = nullptr;
  void CalculateLayoutInputHorizontal() override {
    log->push_back("horizontal input");
    GridLayoutGroup::CalculateLayoutInputHorizontal();
  }
  void CalculateLayoutInputVertical() override {
    log->push_back("vertical input");
    GridLayoutGroup::CalculateLayoutInputVertical();
  }
  void SetLayoutHorizontal() override {
    log->push_back("horizontal layout");
    GridLayoutGroup::SetLayoutHorizontal();
  }
  void SetLayoutVertical() override {
    log->push_back("vertical layout");
    GridLayoutGroup::SetLayoutVertical();
  }
};

TEST_F(LayoutTest, GridOfFiveChildrenInTwoColumnsForEveryAlignment) {
  // Group 300 x 250 (screen 540 x 960, centred at 270, 480), 100 x 100 cells, two columns:
  // the five children need 200 x 300, so alignment moves the block right by 0 / 50 / 100
  // and up by 0 / 25 / 50 (the block overflows the group's height).
  const float left = 270 - 150, top = 480 + 125;
  const int cells[5][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
  for (int alignment = 0; alignment <= 8; ++alignment) {
    Testing::ResetAll();
    RectTransform& group = Group({300, 250});
    auto& grid = group.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetChildAlignment(static_cast<TextAnchor>(alignment));
    std::vector<RectTransform*> children;
    for (int i = 0; i < 5; ++i) children.push_back(&NewElement("c" + std::to_string(i), &group.gameObject()));
    CanvasUpdate::Update();
    const float dx = 50.0f * static_cast<float>(alignment % 3);
    const float dy = 25.0f * static_cast<float>(alignment / 3);
    for (int i = 0; i < 5; ++i) {
      const float x = left + dx + 100.0f * static_cast<float>(cells[i][0]);
      const float y = top + dy - 100.0f * static_cast<float>(cells[i][1]);
      EXPECT_EQ(WorldRect(*children[static_cast<size_t>(i)]), Rect::MinMaxRect(x, y - 100, x + 100, y))
          << "alignment " << alignment << ", child " << i;
    }
  }
}

TEST_F(LayoutTest, GridStartCornerAndSkippedChildren) {
  RectTransform& group = Group({200, 200});
  auto& grid = group.gameObject().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100, 100});
  grid.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  RectTransform& a = NewElement("a", &group.gameObject());
  RectTransform& hidden = NewElement("hidden", &group.gameObject());
  RectTransform& ignored = NewElement("ignored", &group.gameObject());
  RectTransform& b = NewElement("b", &group.gameObject());
  hidden.gameObject().SetActive(false);
  ignored.gameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
  CanvasUpdate::Update();
  // Upper-right start: the first child takes the top-right cell, the next one fills leftwards;
  // the inactive and the ignoring children take no cell.
  EXPECT_EQ(WorldRect(a), Rect::MinMaxRect(270, 480, 370, 580));
  EXPECT_EQ(WorldRect(b), Rect::MinMaxRect(170, 480, 270, 580));

  // Cells that take no room all fit in one row.
  grid.SetCellSize({0, 0});
  CanvasUpdate::Update();
  EXPECT_EQ(WorldRect(a).size(), Vector2(0, 0));
  EXPECT_EQ(WorldRect(a).y, WorldRect(b).y);
  EXPECT_FLOAT_EQ(grid.minHeight(), 0);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleWidth) {
  RectTransform& group = Group({400, 50});
  auto& row = group.gameObject().AddComponent<HorizontalLayoutGroup>();
  row.SetSpacing(10);
  row.SetChildForceExpandWidth(false);
  std::vector<RectTransform*> children;
  for (float flexible : {1.0f, 2.0f, 1.0f}) {
    RectTransform& c = NewElement("c", &group.gameObject());
    c.gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(flexible);
    children.push_back(&c);
  }
  CanvasUpdate::Update();
  // 380 units of surplus after two gaps of 10, shared 1 : 2 : 1.
  const float left = 270 - 200;
  EXPECT_EQ(WorldRect(*children[0]), Rect::MinMaxRect(left, 455, left + 95, 505));
  EXPECT_EQ(WorldRect(*children[1]), Rect::MinMaxRect(left + 105, 455, left + 295, 505));
  EXPECT_EQ(WorldRect(*children[2]), Rect::MinMaxRect(left + 305, 455, left + 400, 505));

  // Preferred widths come first; the rest goes by flexibility; padding and reverse order.
  children[0]->gameObject().GetComponent<LayoutElement>()->SetPreferredWidth(100);
  row.SetPadding({10, 10, 5, 5});
  row.SetReverseArrangement(true);
  CanvasUpdate::Update();
  // Inner 380 - 20 spacing; preferred total 100, surplus 260 shared 1 : 2 : 1 = 65, 130, 65.
  EXPECT_NEAR(WorldRect(*children[2]).xMin(), left + 10, 1e-3f);
  EXPECT_NEAR(WorldRect(*children[2]).width, 65, 1e-3f);
  EXPECT_NEAR(WorldRect(*children[1]).width, 130, 1e-3f);
  EXPECT_NEAR(WorldRect(*children[0]).width, 165, 1e-3f);
  EXPECT_NEAR(WorldRect(*children[0]).xMax(), left + 390, 1e-3f);
  EXPECT_NEAR(WorldRect(*children[0]).height, 40, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupWithSizeFitterGrowsToItsContent) {
  RectTransform& group = Group({200, 10});
  auto& column = group.gameObject().AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(5);
  column.SetPadding({0, 0, 10, 10});
  column.SetChildForceExpandHeight(false);
  auto& fitter = group.gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i)
    NewElement("c", &group.gameObject()).gameObject().AddComponent<LayoutElement>().SetPreferredHeight(40);
  CanvasUpdate::Update();
  EXPECT_FLOAT_EQ(group.rect().height, 10 + 3 * 40 + 2 * 5 + 10);
}

TEST_F(LayoutTest, EachStepOncePerRebuildAndNoneWhenNothingChanged) {
  std::vector<std::string> log;
  RectTransform& group = Group({300, 300});
  auto& grid = group.gameObject().AddComponent<RecordingGrid>();
  grid.log = &log;
  RectTransform& a = NewElement("a", &group.gameObject());
  NewElement("b", &group.gameObject());
  const std::vector<std::string> once = {"horizontal input", "horizontal layout", "vertical input", "vertical layout"};
  auto frame = [&] {
    log.clear();
    LayoutRebuilder::ResetStats();
    CanvasUpdate::Update();
    return log;
  };
  EXPECT_EQ(frame(), once) << "first frame";
  EXPECT_EQ(LayoutRebuilder::stats().rebuilds, 1u);
  EXPECT_EQ(frame(), std::vector<std::string>{}) << "nothing changed";
  EXPECT_EQ(LayoutRebuilder::stats().total(), 0u);

  struct Trigger {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Trigger> triggers = {
      {"child added", [&] { NewElement("c", &group.gameObject()); }},
      {"child deactivated", [&] { a.gameObject().SetActive(false); }},
      {"child activated", [&] { a.gameObject().SetActive(true); }},
      {"children re-ordered", [&] { a.gameObject().SetAsLastSibling(); }},
      {"child removed", [&] { a.gameObject().SetParent(root != nullptr ? &root->gameObject() : nullptr); }},
      {"group resized", [&] { group.SetSizeDelta({320, 300}); }},
      {"group disabled and enabled", [&] {
         grid.SetEnabled(false);
         grid.SetEnabled(true);
       }},
      {"setting changed", [&] { grid.SetCellSize({50, 50}); }},
      {"explicit mark", [&] { LayoutRebuilder::MarkLayoutForRebuild(group); }},
  };
  for (const auto& t : triggers) {
    t.run();
    EXPECT_EQ(frame(), once) << t.name;
    EXPECT_EQ(frame(), std::vector<std::string>{}) << "after " << t.name;
  }
}

// A row that records its name each time the rebuild has it place its cells.
class RecordingRow : public HorizontalLayoutGroup {
 public:
  std::vector<std::string>* log = nullptr;
  void SetLayoutHorizontal() override {
    log->push_back(gameObject().Name());
    HorizontalLayoutGroup::SetLayoutHorizontal();
  }
};

// A change re-lays out only the groups it can affect; what it leaves alone is where
// a rebuild of the whole screen would put it.
TEST_F(LayoutTest, ChangeRebuildsOnlyTheGroupsItAffects) {
  RectTransform& column = Group({300, 400});
  auto& vertical = column.gameObject().AddComponent<VerticalLayoutGroup>();
  vertical.SetChildForceExpandHeight(false);
  vertical.SetSpacing(4);
  std::vector<std::string> log;
  std::vector<LayoutElement*> cells;
  for (int r = 0; r < 3; ++r) {
    RectTransform& row = NewElement("row" + std::to_string(r), &column.gameObject());
    auto& group = row.gameObject().AddComponent<RecordingRow>();
    group.log = &log;
    group.SetChildForceExpandWidth(false);
    for (int c = 0; c < 3; ++c) {
      auto& cell = NewElement("cell", &row.gameObject()).gameObject().AddComponent<LayoutElement>();
      cell.SetPreferredWidth(30);
      cell.SetPreferredHeight(20);
      cells.push_back(&cell);
    }
  }
  CanvasUpdate::Update();
  auto rects = [&] {
    std::vector<Rect> all;
    for (LayoutElement* cell : cells) all.push_back(WorldRect(*RectTransform::Of(cell->gameObject())));
    return all;
  };
  const struct {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> walked;  // the rows whose layout ran
  } cases[] = {
      {"a cell wider: its row", [&] { cells[4]->SetPreferredWidth(50); }, {"row1"}},
      {"a cell taller: its row, and the rows below move", [&] { cells[1]->SetPreferredHeight(35); }, {"row0"}},
      {"a row switched off: the column", [&] { cells[6]->gameObject().Parent()->SetActive(false); }, {}},
      {"the column narrower: every row", [&] { column.SetSizeDelta({200, 400}); }, {"row0", "row1"}},
  };
  for (const auto& c : cases) {
    c.make();
    log.clear();
    CanvasUpdate::Update();
    EXPECT_EQ(log, c.walked) << c.change;
    const std::vector<Rect> local = rects();
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(local, rects()) << c.change;
  }
}

// A group below an element that places nothing is a root of its own: resized by the
// layout above, it is laid out in the same update, as a whole rebuild would.
TEST_F(LayoutTest, GroupBelowAPlainElementFollowsTheLayoutAbove) {
  RectTransform& column = Group({300, 200});
  column.gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform& plain = NewElement("plain", &column.gameObject());
  plain.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
  RectTransform& row = Testing::NewStretched("row", &plain.gameObject());
  row.gameObject().AddComponent<HorizontalLayoutGroup>();
  std::vector<RectTransform*> cells;
  for (int c = 0; c < 3; ++c) cells.push_back(&NewElement("cell", &row.gameObject()));
  CanvasUpdate::Update();
  column.SetSizeDelta({150, 200});
  CanvasUpdate::Update();
  std::vector<Rect> local;
  for (RectTransform* cell : cells) local.push_back(WorldRect(*cell));
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(local[i], WorldRect(*cells[i])) << i;
  EXPECT_FLOAT_EQ(cells[0]->rect().width, 50);
}

}  // namespace
}  // namespace Engine::UI
