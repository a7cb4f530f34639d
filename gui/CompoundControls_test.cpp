// The compound controls: selection grid and toolbar, option box and the two
// progress bars.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/ui/Texture.h"
#include "gui/OptionBox.h"
#include "gui/ProgressBars.h"
#include "gui/SelectionControls.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Engine::Rect;
using Testing::Log;
using Testing::Thrown;
namespace G = Engine::GUI;

class CompoundTest : public Testing::TreeFixture {};

UICommand Key(KeyCommand key) {
  UICommand c;
  c.Key = key;
  return c;
}

// ---- selection grid and toolbar ----

TEST_F(CompoundTest, SelectionUnselectsTheOldThenNotifiesThenSelectsTheNew) {
  auto grid = std::make_shared<SelectionGrid>();
  Log log;
  for (const char* t : {"a", "b", "c"}) {
    auto item = std::make_shared<SelectionGridItem>(t);
    item->Selected.Add([&log](SelectionGridItem* i) { log.push_back(i->Content.text + ".Selected"); });
    item->Unselected.Add([&log](SelectionGridItem* i) { log.push_back(i->Content.text + ".Unselected"); });
    grid->Items.Add(item);
  }
  grid->SelectedChanged.Add([&](BaseControl*, const Engine::EventArgs&) { log.push_back("SelectedChanged"); });
  grid->SetSelectedIndex(0);
  log.clear();
  grid->SetSelectedIndex(2);
  EXPECT_EQ(log, (Log{"a.Unselected", "SelectedChanged", "c.Selected"}));
  grid->SetSelectedOption(nullptr);
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_EQ(grid->SelectedOption(), grid->Items[0]);
  SelectionGridItem stranger("x");
  grid->SetSelectedOption(&stranger);
  EXPECT_EQ(grid->SelectedIndex(), -1);
  EXPECT_EQ(grid->SelectedOption(), nullptr);

  Toolbar bar;
  auto button = std::make_shared<ToolbarButton>();
  bar.Items.Add(button);
  bar.SetSelectedOption(nullptr);
  EXPECT_TRUE(button->IsSelected());
  button->SetName(std::nullopt);
  EXPECT_EQ(button->Name(), "");
}

TEST_F(CompoundTest, AnItemBelongsToOneCollection) {
  SelectionGrid first, second;
  auto a = std::make_shared<SelectionGridItem>("a");
  auto b = std::make_shared<SelectionGridItem>("b");
  first.Items.Add(a);
  first.Items.Add(b);
  EXPECT_EQ(Thrown<Engine::InvalidOperationException>([&] { second.Items.Add(a); }),
            "Can not add SelectionGridItem to more than one collection");
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { second.Items.Add(nullptr); }), "SelectionGridItem is null");
  EXPECT_TRUE(first.Items.Remove(a.get()));
  EXPECT_EQ(b->Index(), 0) << "renumbered";
  second.Items.Add(a);
  EXPECT_EQ(a->Index(), 0);
  Toolbar bar;
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { bar.Items.Add(nullptr); }), "ToolbarButton is null");
  auto t = std::make_shared<ToolbarButton>();
  bar.Items.Add(t);
  EXPECT_EQ(Thrown<Engine::InvalidOperationException>([&] { bar.Items.Add(t); }),
            "Can not add ToolbarButton to more than one collection");
  bar.Items.Clear();
  EXPECT_EQ(t->Index(), -1);
}

TEST_F(CompoundTest, TheGridDrawsItsContentsRebuiltOnlyAfterAChangeAndTakesAClick) {
  auto root = Root();
  auto grid = std::make_shared<SelectionGrid>();
  grid->SetPosition({0, 0, 200, 40});
  auto a = std::make_shared<SelectionGridItem>("a");
  grid->Items.Add(a);
  grid->Items.Add(std::make_shared<SelectionGridItem>("b"));
  root->Controls().Add(grid);
  Step();
  EXPECT_NE(gui.Find("a"), nullptr);
  a->Content.text = "renamed";
  Step();
  EXPECT_EQ(gui.Find("renamed"), nullptr) << "no collection change yet";
  grid->Items.Add(std::make_shared<SelectionGridItem>("c"));
  Step();
  EXPECT_NE(gui.Find("renamed"), nullptr);
  int changes = 0;
  grid->SelectedChanged.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
  gui.Click({150, 10});
  Step();
  EXPECT_EQ(grid->SelectedIndex(), 1);
  EXPECT_EQ(changes, 1);
}

// ---- option box ----

TEST_F(CompoundTest, OptionBoxStepsWrapsAndChecksItsOptions) {
  OptionBox box(Orientation::Horizontal, std::vector<std::string>{"low", "mid", "high"});
  EXPECT_EQ(box.OptionLabel->Text(), "low");
  int changes = 0;
  box.SelectionChanged.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
  EXPECT_TRUE(box.HandleCommand(Key(KeyCommand::Left)));
  EXPECT_EQ(box.SelectedIndex(), 0) << "Loop off: the first end holds";
  box.Loop = true;
  box.HandleCommand(Key(KeyCommand::Left));
  EXPECT_EQ(box.SelectedIndex(), 2);
  EXPECT_EQ(box.OptionLabel->Text(), "high");
  box.HandleCommand(Key(KeyCommand::Right));
  EXPECT_EQ(box.SelectedIndex(), 0);
  EXPECT_FALSE(box.HandleCommand(Key(KeyCommand::Up)));
  EXPECT_EQ(changes, 2);
  box.SetSelectedIndex(9);
  EXPECT_EQ(box.SelectedIndex(), 2) << "clamped";

  EXPECT_EQ(Thrown<Engine::ArgumentException>([] { OptionBox(Orientation::Vertical, std::vector<std::string>{"one"}); }),
            "Invalid options");
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { box.SetSelectedOption(nullptr); }),
            "Invalid option. SelectedOption can not be null");
  ControlContent copy = box.Options()[1];
  EXPECT_EQ(Thrown<Engine::ArgumentException>([&] { box.SetSelectedOption(&copy); }), "Invalid option. Option does not exist")
      << "options are told apart by identity";
  box.SetSelectedOption(&box.Options()[1]);
  EXPECT_EQ(box.SelectedIndex(), 1);

  const struct {
    float set, outer, middle;
  } shares[] = {{70, 50, 0}, {-5, 0, 100}, {20, 20, 60}};
  for (const auto& s : shares) {
    box.SetButtonPercent(s.set);
    EXPECT_EQ(box.ButtonPercent(), s.outer);
    EXPECT_EQ(box.ColumnDefinitions()[1]->Width(), GridLength(s.middle, GridUnitType::Star));
    EXPECT_EQ(box.ColumnDefinitions()[2]->Width(), GridLength(s.outer, GridUnitType::Star));
  }
  EXPECT_TRUE(box.FillBackground());
  box.SetFillBackground(false);
  EXPECT_EQ(box.Background->Column(), 1);
  box.SetIsFocused(true);
  EXPECT_EQ(box.FocusedBackground->Visibility(), Visibility::Visible);
}

TEST_F(CompoundTest, OptionBoxButtonsPickInAFrame) {
  auto root = Root();
  auto box = std::make_shared<OptionBox>(Orientation::Horizontal, std::vector<std::string>{"a", "b"});
  box->SetPosition({0, 0, 300, 32});
  box->SetVerticalAlignment(VerticalAlignment::Top);
  root->Controls().Add(box);
  Step();
  gui.Click({280, 10});
  Step();
  EXPECT_EQ(box->SelectedIndex(), 1) << "the up button";
  gui.Click({10, 10});
  Step();
  EXPECT_EQ(box->SelectedIndex(), 0) << "the down button";
}

// ---- progress bars ----

TEST_F(CompoundTest, ProgressBarClampsAndNotifiesForEveryOtherValue) {
  ProgressBar bar;
  int changes = 0;
  bar.ValueChanged.Add([&](BaseControl*, const Engine::EventArgs&) { ++changes; });
  bar.SetValue(2);
  bar.SetValue(2);
  EXPECT_EQ(bar.Value(), 1.0f);
  EXPECT_EQ(changes, 2);
  bar.SetValue(1);
  EXPECT_EQ(changes, 2);
  bar.SetValue(5, 5, 5);
  EXPECT_EQ(bar.Value(), 1.0f) << "an empty range gives 1 from its value on, never NaN";
  bar.SetValue(5, 5, 4);
  EXPECT_EQ(bar.Value(), 0.0f);
  bar.SetValue(0, 200, 50);
  bar.FillMargin = Thickness(2);
  bar.SetRenderArea({10, 10, 104, 20});
  bar.UpdateLayoutRecursive();
  EXPECT_EQ(bar.Fill().RenderArea(), Rect(12, 12, 25, 16));
}

TEST_F(CompoundTest, RoundSidedBarShowsItsThreeImagesByValue) {
  auto texture = std::make_shared<Engine::UI::Texture2D>(40, 10);
  RoundSidedProgressBar bar(texture, Orientation::Horizontal, 10);
  bar.SetRenderArea({0, 0, 200, 20});
  const struct {
    float value;
    bool left, center, right;
    Rect leftAt, centerAt, rightAt;
  } rows[] = {
      {0, false, false, false, {}, {}, {}},
      {0.04f, true, false, false, {0, 0, 8, 20}, {}, {}},
      {0.5f, true, true, false, {0, 0, 10, 20}, {10, 0, 90, 20}, {}},
      {0.98f, true, true, true, {0, 0, 10, 20}, {10, 0, 180, 20}, {190, 0, 6, 20}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    bar.SetValue(r.value);
    EXPECT_EQ(bar.Left().Visibility() == Visibility::Visible, r.left);
    EXPECT_EQ(bar.Center().Visibility() == Visibility::Visible, r.center);
    EXPECT_EQ(bar.Right().Visibility() == Visibility::Visible, r.right);
    if (r.left) {
      EXPECT_EQ(bar.Left().Position(), r.leftAt);
    }
    if (r.center) {
      EXPECT_EQ(bar.Center().Position(), r.centerAt);
    }
    if (r.value > 0.95f) {
      const Rect at = bar.Right().Position();
      EXPECT_NEAR(at.x, r.rightAt.x, 1e-3f);
      EXPECT_NEAR(at.width, r.rightAt.width, 1e-3f);
      EXPECT_FLOAT_EQ(bar.Right().TextureCoordinate.width, 0.98f - 0.75f);
    }
  }
  EXPECT_EQ(Thrown<Engine::ArgumentException>([&] { bar.SetRoundSize(0.5f); }), "BorderInPixels can not be lower than i pixel");
  RoundSidedProgressBar thin(texture, Orientation::Vertical, 0.5f);
  EXPECT_EQ(thin.RoundSize(), 0.5f) << "the constructor takes what the setter refuses";
  EXPECT_EQ(Thrown<Engine::ArgumentException>([&] { RoundSidedProgressBar(texture, Orientation::Vertical, -1); }),
            "BorderInPixels can not be lower than i pixel");
  EXPECT_EQ(Thrown<Engine::ArgumentNullException>([&] { RoundSidedProgressBar(nullptr, Orientation::Vertical, 1); }),
            "Invalid texture for RoundSidedImage");

  // No length: nothing placed, no infinity.
  RoundSidedProgressBar empty(texture, Orientation::Horizontal, 10);
  empty.SetRenderArea({0, 0, 0, 20});
  empty.SetValue(0.5f);
  EXPECT_EQ(empty.Left().Visibility(), Visibility::Hidden);
  EXPECT_TRUE(std::isfinite(empty.Center().Position().width));
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
