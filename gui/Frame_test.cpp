// Frames and windows driven by a host component on the recording GUI backend.
#include "gui/Frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "gui/GridSplitter.h"
#include "gui/SimplePanels.h"
#include "gui/TextControls.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Engine::Rect;
using Testing::Log;
namespace G = Engine::GUI;

// Logs the key-down events it is handed and its drawing.
class Probe : public FocusableControl {
 public:
  Probe(std::string name, Log* log) : _log(log) { SetName(std::move(name)); }
  void HandleEvent(G::Event* e) override {
    if (e != nullptr && e->type == G::EventType::KeyDown) _log->push_back(Name() + ".key");
    FocusableControl::HandleEvent(e);
  }

 protected:
  void Render() override {
    if (G::Event::current().type == G::EventType::Repaint) _log->push_back(Name() + ".draw");
  }

 private:
  Log* _log;
};

// Logs its layouts.
class LoggingGrid : public GridPanel {
 public:
  explicit LoggingGrid(Log* log) : _log(log) {}
  void UpdateLayout() override {
    _log->push_back("layout");
    GridPanel::UpdateLayout();
  }

 private:
  Log* _log;
};

class LoggingFrame : public Frame {
 public:
  LoggingFrame(std::string name, Log* log) : Frame(std::move(name), std::make_shared<LoggingGrid>(log)), _log(log) {}
  bool useKey = false;

 protected:
  void OnKeyDown(KeyEventArgs& args) override {
    _log->push_back(Name() + ".KeyDown");
    args.Handled = useKey;
    Frame::OnKeyDown(args);
  }

 private:
  Log* _log;
};

class FrameTest : public Testing::FrameFixture {};

TEST_F(FrameTest, APassHandsTheEventToThePrecedenceThenTheFocusedThenTheGridThenRaisesKeysThenDraws) {
  Log log;
  LoggingFrame frame("main", &log);
  host->frames = {&frame};
  auto a = std::make_shared<Probe>("a", &log);
  auto b = std::make_shared<Probe>("b", &log);
  auto c = std::make_shared<Probe>("c", &log);
  for (auto& p : {a, b, c}) frame.Controls().Add(p);
  EXPECT_TRUE(frame.RegisterPrecedenceEvent(a.get()));
  frame.FocusControl(b.get());
  gui.Key(Engine::KeyCode::Space);
  Step();
  EXPECT_EQ(log, (Log{"layout", "a.key", "b.key", "c.key", "main.KeyDown", "a.draw", "b.draw", "c.draw"}))
      << "the grid passes over the precedence and the focused control, which had the event";
}

// One press raises one KeyDown and one click one MouseDown on the focused control,
// also when it sits in a panel below the grid.
TEST_F(FrameTest, TheFocusedControlTakesEachEventOnce) {
  Log log;
  Frame frame("main");
  host->frames = {&frame};
  frame.SetPosition({0, 0, 400, 300});
  auto panel = std::make_shared<CanvasPanel>();
  frame.Controls().Add(panel);
  auto leaf = std::make_shared<Testing::Leaf>("leaf", &log);
  leaf->SetPosition({10, 10, 100, 20});
  leaf->WantsKeyEvents = true;
  leaf->KeyDown.Add([&](BaseControl*, KeyEventArgs&) { log.push_back("leaf.KeyDown"); });
  panel->Controls().Add(leaf);
  frame.FocusControl(leaf.get());
  Step();
  gui.Key(Engine::KeyCode::Space);
  gui.Click({20, 15});
  Step();
  EXPECT_EQ(log, (Log{"leaf.KeyDown", "leaf.Enter", "leaf.Down", "leaf.Up"}));
}

// A focused control that leaves the tree, itself or with a panel above it, is told
// at once; added back, it takes no keys while another control has the focus.
TEST_F(FrameTest, AFocusedControlThatLeavesTheTreeLosesTheFocus) {
  Log log;
  Frame frame("main");
  host->frames = {&frame};
  auto panel = std::make_shared<CanvasPanel>();
  frame.Controls().Add(panel);
  auto keyed = [&](const std::string& name) {
    auto leaf = std::make_shared<Testing::Leaf>(name);
    leaf->WantsKeyEvents = true;
    leaf->KeyDown.Add([&log, name](BaseControl*, KeyEventArgs&) { log.push_back(name + ".KeyDown"); });
    leaf->LostFocus.Add([&log, name](BaseControl*, const Engine::EventArgs&) { log.push_back(name + ".LostFocus"); });
    return leaf;
  };
  auto leaf = keyed("leaf");
  auto other = keyed("other");
  frame.Controls().Add(other);
  for (bool removePanel : {false, true}) {
    SCOPED_TRACE(removePanel);
    panel->Controls().Add(leaf);
    frame.FocusControl(leaf.get());
    ASSERT_TRUE(leaf->IsFocused());
    log.clear();
    if (removePanel) {
      frame.Controls().Remove(panel.get());
    } else {
      panel->Controls().Remove(leaf.get());
    }
    EXPECT_EQ(log, (Log{"leaf.LostFocus"}));
    EXPECT_FALSE(leaf->IsFocused());
    EXPECT_EQ(frame.FocusedControl(), nullptr);
    if (removePanel) frame.Controls().Insert(0, panel);
    else panel->Controls().Add(leaf);
    frame.FocusControl(other.get());
    log.clear();
    gui.Key(Engine::KeyCode::A);
    Step();
    EXPECT_EQ(log, (Log{"other.KeyDown"})) << "only the focused control hears the key";
    panel->Controls().Remove(leaf.get());
  }
}

TEST_F(FrameTest, AUsedKeyRaisesNoFrameKeyDownAndAHandledOneIsUsed) {
  Log log;
  LoggingFrame first("first", &log), second("second", &log);
  host->frames = {&first, &second};
  first.useKey = true;
  gui.Key(Engine::KeyCode::A);
  Step();
  EXPECT_EQ(log, (Log{"layout", "layout", "first.KeyDown"})) << "Handled used the event, so the second frame hears nothing";
}

TEST_F(FrameTest, TheStepAfterAnEnterReadsTheEnginesFocusByName) {
  Frame frame("main");
  host->frames = {&frame};
  frame.SetPosition({0, 0, 300, 100});
  auto field = std::make_shared<TextField>();
  field->SetName("field");
  field->SetVerticalAlignment(VerticalAlignment::Top);
  field->SetPosition({0, 0, 300, 20});
  frame.Controls().Add(field);
  gui.Click({10, 10});
  Step();
  Step();
  EXPECT_EQ(G::GUI::GetNameOfFocusedControl(), "field");
  EXPECT_EQ(frame.FocusedControl(), nullptr) << "nothing asked the frame to re-read its focus";
  frame.EnterFrame();
  Step();
  Step();
  EXPECT_EQ(frame.FocusedControl(), field.get()) << "the step after the enter took the engine's focus by its name";
  EXPECT_TRUE(field->IsFocused());
}

TEST_F(FrameTest, TabOrderWrapsAround) {
  Log log;
  Frame frame("main");
  std::vector<std::shared_ptr<Probe>> probes;
  for (int tab : {3, 1, 2}) {
    auto p = std::make_shared<Probe>("t" + std::to_string(tab), &log);
    p->SetTabIndex(tab);
    frame.Controls().Add(p);
    probes.push_back(p);
  }
  auto focusedTab = [&] { return frame.FocusedControl() != nullptr ? frame.FocusedControl()->TabIndex() : -1; };
  frame.NextTab();
  EXPECT_EQ(focusedTab(), 1) << "nothing focused: the smallest";
  frame.NextTab();
  frame.NextTab();
  EXPECT_EQ(focusedTab(), 3);
  frame.NextTab();
  EXPECT_EQ(focusedTab(), 1) << "past the largest: the smallest";
  frame.PreviousTab();
  EXPECT_EQ(focusedTab(), 3) << "before the smallest: the largest";

  UICommand tab;
  tab.Key = KeyCommand::Tab;
  EXPECT_FALSE(frame.HandleCommand(tab, false));
  EXPECT_TRUE(frame.HandleCommand(tab, true));
  EXPECT_EQ(focusedTab(), 1);
  tab.Key = KeyCommand::Up;
  EXPECT_TRUE(frame.HandleCommand(tab, true));
  EXPECT_EQ(focusedTab(), 3);
  tab.Key = KeyCommand::Enter;
  EXPECT_FALSE(frame.HandleCommand(tab, true));

  Frame single("single");
  auto only = std::make_shared<Probe>("only", &log);
  single.Controls().Add(only);
  single.FocusControl(only.get());
  single.NextTab();
  single.PreviousTab();
  EXPECT_EQ(single.FocusedControl(), only.get());
  single.Controls().Remove(only.get());
  single.NextTab();
  EXPECT_EQ(single.FocusedControl(), nullptr) << "a removed control is no longer the focus";
}

TEST_F(FrameTest, OnePrecedenceControlAtATime) {
  Log log;
  Frame frame("main");
  auto a = std::make_shared<Probe>("a", &log);
  auto b = std::make_shared<Probe>("b", &log);
  frame.Controls().Add(a);
  frame.Controls().Add(b);
  EXPECT_TRUE(frame.RegisterPrecedenceEvent(a.get()));
  EXPECT_FALSE(frame.RegisterPrecedenceEvent(b.get()));
  EXPECT_TRUE(frame.RegisterPrecedenceEvent(a.get()));
  EXPECT_FALSE(frame.UnregisterPrecedenceEvent(b.get()));
  EXPECT_TRUE(frame.IsPrecedenceEvent(a.get()));
  EXPECT_TRUE(frame.UnregisterPrecedenceEvent(a.get()));
  EXPECT_TRUE(frame.RegisterPrecedenceEvent(b.get()));
}

TEST_F(FrameTest, ConstructionLayoutAndACollapsedGrid) {
  EXPECT_EQ(Testing::Thrown<Engine::ArgumentException>([] { Frame f(""); }), "Invalid name of Frame");
  Frame frame("main");
  EXPECT_EQ(frame.Position(), Rect(0, 0, 200, 200));
  EXPECT_EQ(frame.Grid().Parent(), &frame);
  EXPECT_EQ(frame.Grid().OwnerFrame(), &frame);
  host->frames = {&frame};
  frame.SetPosition({50, 40, 300, 200});
  frame.Grid().SetMargin(Thickness(10, 20, 30, 40));
  Step();
  EXPECT_EQ(frame.Grid().Position(), Rect(10, 20, 260, 140));
  EXPECT_EQ(frame.Grid().RenderArea(), Rect(60, 60, 260, 140)) << "moved by the frame's corner";
  frame.Grid().SetVisibility(Visibility::Collapsed);
  Step();
  EXPECT_EQ(frame.Grid().Position(), Rect(0, 0, 300, 200)) << "a collapsed grid's margin is ignored";
}

TEST_F(FrameTest, WindowsAreNumberedAndADraggedOneMovesAndNotifies) {
  Window w0("w0"), w1("w1");
  EXPECT_EQ(w0.Id(), 0);
  EXPECT_EQ(w1.Id(), 1);
  EXPECT_EQ(w0.Title.text, "Window 0");
  EXPECT_EQ(w1.Title.text, "Window 1");
  EXPECT_EQ(w1.Grid().Margin(), Thickness(0, 20, 0, 0));
  host->frames = {&w0};
  w0.SetPosition({20, 30, 200, 100});
  w0.IsDraggable = true;
  int moves = 0;
  w0.PositionChange.Add([&](Frame*, const Engine::EventArgs&) { ++moves; });
  Step();
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(w0.Grid().RenderArea(), Rect(0, 20, 200, 80)) << "in window-local coordinates";
  gui.Press({30, 35});
  gui.DragTo({50, 45});
  gui.Release({50, 45});
  Step();
  EXPECT_EQ(w0.Position(), Rect(40, 40, 200, 100));
  EXPECT_GE(moves, 1);
}

// A window away from the screen's corner routes events in its own coordinates, where
// its grid is laid out: enter and leave, a press handler and a splitter's drag come
// where the controls are drawn, and nothing comes from where they would be on the
// screen's corner.
TEST_F(FrameTest, AMovedWindowRoutesEventsWhereItsControlsAre) {
  Log log;
  Window w("w");
  host->frames = {&w};
  w.SetPosition({100, 50, 200, 150});
  auto& cols = w.Grid().ColumnDefinitions();
  cols.Add(1, GridUnitType::Star);
  cols.Add(10, GridUnitType::Pixel);
  cols.Add(1, GridUnitType::Star);
  auto leaf = std::make_shared<Testing::Leaf>("leaf", &log);
  leaf->SetVerticalAlignment(VerticalAlignment::Top);
  leaf->SetHorizontalAlignment(HorizontalAlignment::Left);
  leaf->SetPosition({0, 0, 50, 20});
  auto splitter = std::make_shared<GridSplitter>();
  splitter->SetOrientation(Orientation::Vertical);
  splitter->SetColumn(1);
  w.Controls().Add(leaf);
  w.Controls().Add(splitter);
  Step();
  ASSERT_EQ(leaf->RenderArea(), Rect(0, 20, 50, 20)) << "window-local";
  gui.MoveTo({10, 30});  // where the leaf would be without the window's offset
  gui.Click({10, 30});
  Step();
  EXPECT_TRUE(log.empty());
  gui.MoveTo({110, 75});  // on the leaf as drawn
  gui.Click({110, 75});
  gui.MoveTo({260, 75});
  Step();
  EXPECT_EQ(log, (Log{"leaf.Enter", "leaf.Move", "leaf.Down", "leaf.Up", "leaf.Leave"}));
  const float before = w.Grid().ColumnDefinitions()[0]->RenderWidth();
  const float splitterX = 100 + splitter->RenderArea().center().x;
  gui.Press({splitterX, 100});
  gui.DragTo({splitterX + 10, 100});
  gui.Release({splitterX + 10, 100});
  Step();
  Step();
  EXPECT_FLOAT_EQ(w.Grid().ColumnDefinitions()[0]->RenderWidth(), before + 10) << "the splitter dragged in the window";
  EXPECT_EQ(w.Position(), Rect(100, 50, 200, 150)) << "the window itself did not move";
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
