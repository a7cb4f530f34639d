#include "gui/GridPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Testing::Leaf;
using U = GridUnitType;

struct Def {
  float value;
  U type;
  float min = 0, max = 3.4028235e38f;
};

struct SizingCase {
  const char* name;
  float area;
  float scale;
  std::vector<Def> columns;
  // Children: width, margin left and right, column, span.
  std::vector<std::vector<float>> children;
  std::vector<float> xs, widths;
};

TEST(GridPanel, ColumnSizing) {
  const SizingCase cases[] = {
      {"pixel then stars", 500, 1, {{100, U::Pixel}, {1, U::Star}, {3, U::Star}}, {}, {0, 100, 200}, {100, 100, 300}},
      {"stars under 1 share only part of the room", 400, 1, {{0.5f, U::Star}, {0.5f, U::Star}}, {}, {0, 100}, {100, 100}},
      {"pixels cut at the edge", 500, 1, {{300, U::Pixel}, {300, U::Pixel}, {50, U::Pixel}, {50, U::Pixel}}, {},
       {0, 300, 500, 500}, {300, 200, 0, 0}},
      {"auto from a child at scale 1.5", 500, 1.5f, {{0, U::Auto}}, {{80, 10, 10, 0, 1}}, {0}, {150}},
      {"auto held to its maximum", 500, 1.5f, {{0, U::Auto, 0, 120}}, {{80, 10, 10, 0, 1}}, {0}, {120}},
      {"a maximum no longer above the minimum is ignored", 500, 1.5f, {{0, U::Auto, 200, 120}}, {{80, 10, 10, 0, 1}}, {0}, {150}},
      {"a span over two autos takes what the first left", 500, 1, {{0, U::Auto}, {0, U::Auto}},
       {{50, 0, 0, 0, 1}, {120, 0, 0, 0, 2}}, {0, 50}, {50, 70}},
      {"a column outside the grid counts for no auto", 500, 1, {{0, U::Auto}, {0, U::Auto}}, {{80, 0, 0, 7, 1}}, {0, 0}, {0, 0}},
  };
  for (const SizingCase& c : cases) {
    SCOPED_TRACE(c.name);
    GridPanel grid;
    for (const Def& d : c.columns) {
      ColumnDefinition& col = grid.ColumnDefinitions().Add(d.value, d.type);
      col.SetMaxWidth(d.max);
      col.SetMinWidth(d.min);
    }
    for (const auto& ch : c.children) {
      auto leaf = std::make_shared<Leaf>("c");
      leaf->SetWidth(ch[0]);
      leaf->SetMargin(Thickness(ch[1], 0, ch[2], 0));
      leaf->SetColumn(static_cast<int>(ch[3]));
      leaf->SetColumnSpan(static_cast<int>(ch[4]));
      grid.Controls().Add(leaf);
    }
    grid.SetScaleFactor(c.scale);
    grid.SetRenderArea({0, 0, c.area, 100});
    grid.UpdateLayout();
    for (size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_FLOAT_EQ(grid.ColumnDefinitions()[static_cast<int>(i)]->RenderWidth(), c.widths[i]) << "column " << i;
    }
    // Where each column starts shows through a child placed in it.
    for (size_t i = 0; i < c.xs.size(); ++i) {
      auto probe = std::make_shared<Leaf>("probe");
      probe->SetColumn(static_cast<int>(i));
      probe->SetVisibility(Visibility::Collapsed);
      grid.Controls().Add(probe);
      grid.UpdateLayout();
      EXPECT_FLOAT_EQ(probe->RenderArea().x, c.xs[i]) << "column " << i;
      grid.Controls().Remove(probe.get());
    }
  }
}

TEST(GridPanel, CellsSpansAndClampedRows) {
  GridPanel grid;
  grid.SetPadding(Thickness(5));
  auto whole = std::make_shared<Leaf>("whole");
  grid.Controls().Add(whole);
  grid.SetRenderArea({10, 20, 410, 310});
  grid.UpdateLayout();
  EXPECT_EQ(whole->RenderArea(), Engine::Rect(15, 25, 400, 300)) << "no definitions: the whole padded area";

  for (int i = 0; i < 3; ++i) grid.RowDefinitions().Add(100, U::Pixel);
  grid.ColumnDefinitions().Add(1, U::Star);
  grid.ColumnDefinitions().Add(1, U::Star);
  auto far = std::make_shared<Leaf>("far");
  far->SetRow(7);
  far->SetColumn(9);
  auto span = std::make_shared<Leaf>("span");
  span->SetRowSpan(2);
  span->SetColumnSpan(5);
  grid.Controls().Add(far);
  grid.Controls().Add(span);
  EXPECT_TRUE(grid.IsInvalidated()) << "a new definition invalidates the grid";
  grid.UpdateLayout();
  EXPECT_EQ(far->RenderArea(), Engine::Rect(215, 225, 200, 100)) << "past the end: the last row and column";
  EXPECT_EQ(span->RenderArea(), Engine::Rect(15, 25, 400, 200));
}

TEST(GridPanel, DefinitionsNotifyOnlyOnChangeAndHoldTheirLimits) {
  ColumnDefinition col;
  std::vector<std::string> log;
  col.Change.Add([&] { log.push_back("change"); });
  col.SetMinWidth(-5);
  EXPECT_EQ(col.MinWidth(), 0.0f);
  EXPECT_EQ(log.size(), 1u) << "-5 differs from 0, so it is a change even though 0 is stored";
  log.clear();
  col.SetMinWidth(50);
  col.SetMaxWidth(20);
  EXPECT_EQ(col.MaxWidth(), 50.0f) << "a maximum below the minimum becomes the minimum";
  col.SetWidth(GridLength::Auto());
  col.SetWidth(GridLength(3, U::Auto));
  EXPECT_EQ(log.size(), 2u) << "Auto lengths are all equal";

  ColumnDefinitionCollection cols;
  int changes = 0;
  cols.Change.Add([&] { ++changes; });
  auto d = std::make_shared<ColumnDefinition>();
  cols.Add(d);
  cols.Add(d);
  EXPECT_EQ(cols.Count(), 1);
  d->SetWidth(GridLength(10));
  EXPECT_EQ(changes, 2) << "a member's change is the collection's";
  EXPECT_TRUE(cols.Remove(d.get()));
  EXPECT_FALSE(cols.Remove(d.get()));
  d->SetWidth(GridLength(20));
  EXPECT_EQ(changes, 3) << "a removed member no longer reaches the collection";
}

TEST(GridLength, ErrorsEqualityAndText) {
  const float inf = std::numeric_limits<float>::infinity();
  using Testing::Thrown;
  EXPECT_EQ(Thrown<Engine::ArgumentException>([] { GridLength(std::nanf(""), U::Star); }),
            "Invalid constructor parameter (value is NaN)");
  EXPECT_EQ(Thrown<Engine::ArgumentException>([&] { GridLength(inf, U::Pixel); }),
            "Invalid constructor parameter (value is Infinity)");
  EXPECT_EQ(Thrown<Engine::ArgumentException>([] { GridLength(1, static_cast<U>(7)); }),
            "Invalid constructor parameter (Unknown GridUnitType)");
  EXPECT_EQ(GridLength(5, U::Auto), GridLength::Auto());
  EXPECT_EQ(GridLength(5, U::Auto).Value(), 1.0f);
  EXPECT_NE(GridLength(5), GridLength(5, U::Star));
  EXPECT_EQ(GridLength(5), GridLength(5, U::Pixel));
  EXPECT_EQ(GridLength(0.5f, U::Star).ToString(), "Type : Star, Value : 0.5");
  EXPECT_EQ(GridLength(7, U::Auto).ToString(), "Type : Auto, Value : 0");
  EXPECT_EQ(GridLength(2.5f, U::Star).GetHashCode(), 4);
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
