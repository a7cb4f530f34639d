// The grid splitter dragged in a frame on the recording GUI backend.
#include "gui/GridSplitter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Exceptions.h"
#include "gui/Frame.h"
#include "gui/SimplePanels.h"
#include "gui/testing/ControlsTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using U = GridUnitType;
namespace G = Engine::GUI;

// Star, a 10-pixel splitter column, star, in a 310 x 100 frame: 150, 10, 150.
class SplitterTest : public Testing::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    host->frames = {&frame};
    frame.SetPosition({0, 0, 310, 100});
    auto& cols = frame.Grid().ColumnDefinitions();
    cols.Add(1, U::Star);
    cols.Add(10, U::Pixel);
    cols.Add(1, U::Star);
    splitter->SetOrientation(Orientation::Vertical);
    splitter->SetColumn(1);
    frame.Controls().Add(splitter);
    Step();
  }
  float Width(int i) { return frame.Grid().ColumnDefinitions()[i]->RenderWidth(); }

  Frame frame{"main"};
  std::shared_ptr<GridSplitter> splitter = std::make_shared<GridSplitter>();
};

TEST_F(SplitterTest, ADragGrowsTheColumnBeforeAndShrinksTheOneAfter) {
  EXPECT_EQ(splitter->HitBand(), Engine::Rect(148, 0, 14, 100));
  gui.Press({149, 50});  // in the hit band, outside the splitter itself
  Step();
  EXPECT_TRUE(splitter->IsDragging());
  EXPECT_TRUE(frame.IsPrecedenceEvent(splitter.get()));
  gui.DragTo({159, 50});
  Step();
  EXPECT_FLOAT_EQ(Width(0), 160);
  EXPECT_FLOAT_EQ(Width(1), 10);
  EXPECT_FLOAT_EQ(Width(2), 140);
  const auto& cols = frame.Grid().ColumnDefinitions();
  EXPECT_TRUE(cols[0]->Width().IsStar() && cols[2]->Width().IsStar());
  EXPECT_EQ(cols[1]->Width(), GridLength(10));
  EXPECT_FLOAT_EQ(cols[0]->Width().Value() + cols[2]->Width().Value(), 1000);

  // Only 4 more can come from column 2: column 0 gives back the rest.
  frame.Grid().ColumnDefinitions()[2]->SetMinWidth(136);
  gui.DragTo({169, 50});
  Step();
  EXPECT_FLOAT_EQ(Width(0), 164);
  EXPECT_FLOAT_EQ(Width(2), 136);

  gui.DragTo({400, 50});  // outside the grid
  Step();
  EXPECT_FLOAT_EQ(Width(0), 164);
  gui.Release({400, 50});
  Step();
  EXPECT_FALSE(splitter->IsDragging()) << "a release anywhere ends the drag";
  EXPECT_FALSE(frame.IsPrecedenceEvent(splitter.get()));
}

TEST_F(SplitterTest, APressOutsideOrARawReleaseEndsTheDrag) {
  gui.Press({155, 50});
  Step();
  ASSERT_TRUE(splitter->IsDragging());
  gui.Press({20, 50});
  Step();
  EXPECT_FALSE(splitter->IsDragging());
  EXPECT_FALSE(frame.IsPrecedenceEvent(splitter.get()));

  gui.Release({20, 50});
  gui.Press({155, 50});
  Step();
  ASSERT_TRUE(splitter->IsDragging());
  // A release that the GUI reports under another type.
  G::Event release = G::Event::Mouse(G::EventType::MouseUp, {20, 50});
  release.type = G::EventType::Ignore;
  splitter->HandleEvent(&release);
  EXPECT_FALSE(splitter->IsDragging());
}

TEST_F(SplitterTest, EveryNonPixelColumnAtZeroRewritesNothing) {
  frame.SetWidth(10);
  Step();
  gui.Press({5, 50});
  gui.DragTo({8, 50});
  Step();
  const auto& cols = frame.Grid().ColumnDefinitions();
  EXPECT_EQ(cols[0]->Width(), GridLength(1, U::Star));
  EXPECT_EQ(cols[2]->Width(), GridLength(1, U::Star));
}

TEST(GridSplitterParent, OnlyAGridTakesIt) {
  CanvasPanel canvas;
  auto splitter = std::make_shared<GridSplitter>();
  EXPECT_EQ(Testing::Thrown<Engine::InvalidOperationException>([&] { canvas.Controls().Add(splitter); }),
            "you must add GridSplitter to a Grid");
  EXPECT_EQ(canvas.Controls().Count(), 0) << "the collection is as it was";
  EXPECT_EQ(splitter->Parent(), nullptr);
  GridPanel grid;
  grid.Controls().Add(splitter);
  EXPECT_EQ(splitter->Parent(), &grid);
  grid.Controls().Remove(splitter.get());
  EXPECT_EQ(splitter->Parent(), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
