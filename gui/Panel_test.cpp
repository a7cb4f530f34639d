#include "gui/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "gui/testing/GuiTestSupport.h"
#include "engine/gui/GUIStyle.h"
#include "engine/ui/Texture.h"
#include "gui/ScrollView.h"
#include "gui/SimplePanels.h"

namespace Tarvo::Framework::GUI {
namespace {

using Engine::Rect;
using Testing::Leaf;
using Testing::Log;

std::shared_ptr<Leaf> NewLeaf(const std::string& name, Rect position, Log* log = nullptr) {
  auto leaf = std::make_shared<Leaf>(name, log);
  leaf->SetName(name);
  leaf->SetPosition(position);
  return leaf;
}

// ---- routing on recorded events ----

class RoutingTest : public Testing::TreeFixture {};

TEST_F(RoutingTest, TheFrontChildFirstAndAUsedEventNeverReachesTheChildrenBehind) {
  Log log;
  auto root = Root();
  root->WantsMouseEvents = true;
  root->MouseDown.Add([&log](BaseControl*, MouseClickEventArgs&) { log.push_back("root.Down"); });
  auto back = NewLeaf("back", {10, 10, 100, 100}, &log);
  auto front = NewLeaf("front", {50, 50, 100, 100}, &log);
  root->Controls().Add(back);
  root->Controls().Add(front);
  gui.Press({60, 60});
  Step();
  EXPECT_EQ(log, (Log{"front.Enter", "front.Down", "back.Enter", "back.Down", "root.Down"}));
  log.clear();
  front->handle = "Down";
  gui.Release({60, 60});
  gui.Press({60, 60});
  Step();
  EXPECT_EQ(log, (Log{"front.Up", "back.Up", "front.Down", "root.Down"}))
      << "the used press stops at the front child; the panel's own mouse events still run";
}

TEST_F(RoutingTest, LeavingAndComingBackRaiseLeaveOnceThenEnterAndTheMove) {
  Log log;
  auto root = Root();
  root->Controls().Add(NewLeaf("a", {0, 0, 50, 50}, &log));
  gui.MoveTo({10, 10});
  gui.MoveTo({100, 100});
  gui.MoveTo({120, 120});
  gui.DragTo({20, 20});
  Step();
  EXPECT_EQ(log, (Log{"a.Enter", "a.Move", "a.Leave", "a.Enter", "a.Drag"}));
}

TEST_F(RoutingTest, HandledMarksTheEventUsedExceptFromEnterAndLeave) {
  using T = Engine::GUI::EventType;
  using Engine::GUI::Event;
  struct Case {
    const char* handle;
    Event event;
    bool used;
  };
  const Case cases[] = {
      {"Down", Event::Mouse(T::MouseDown, {5, 5}), true},
      {"Up", Event::Mouse(T::MouseUp, {5, 5}), true},
      {"Move", Event::Mouse(T::MouseMove, {5, 5}), true},
      {"Drag", Event::Mouse(T::MouseDrag, {5, 5}), true},
      {"Wheel", Event::Scroll({5, 5}, {0, 1}), true},
      {"Enter", Event::Mouse(T::MouseDown, {5, 5}), false},
      {"Leave", Event::Mouse(T::MouseMove, {80, 80}), false},
  };
  for (const Case& c : cases) {
    Log log;
    auto leaf = NewLeaf("a", {0, 0, 50, 50}, &log);
    leaf->SetRenderArea({0, 0, 50, 50});
    if (std::string(c.handle) == "Leave") {
      Event inside = Event::Mouse(T::MouseMove, {5, 5});
      leaf->HandleEvent(&inside);
    }
    leaf->handle = c.handle;
    Event e = c.event;
    leaf->HandleEvent(&e);
    EXPECT_EQ(e.type == T::Used, c.used) << c.handle;
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("a.") + c.handle), log.end()) << c.handle << " was raised";
  }
}

TEST_F(RoutingTest, ADisabledParentStopsMouseEventsAndHiddenChildrenAreSkipped) {
  Log log;
  auto root = Root();
  auto panel = std::make_shared<CanvasPanel>();
  panel->SetPosition({0, 0, 400, 300});
  panel->Controls().Add(NewLeaf("inner", {0, 0, 50, 50}, &log));
  root->Controls().Add(panel);
  auto hidden = NewLeaf("hidden", {0, 0, 50, 50}, &log);
  hidden->SetVisibility(Visibility::Hidden);
  root->Controls().Add(hidden);
  panel->SetIsEnabled(false);
  gui.Click({10, 10});
  Step();
  EXPECT_TRUE(log.empty());
  panel->SetIsEnabled(true);
  gui.Click({10, 10});
  Step();
  EXPECT_EQ(log, (Log{"inner.Enter", "inner.Down", "inner.Up"}));
}

// A context menu that records where it opened.
class Menu : public IContextMenu {
 public:
  BaseControl* owner = nullptr;
  Engine::Vector2 at;
  BaseControl* Owner() const override { return owner; }
  void Show(BaseControl* o, Engine::Vector2 p) override {
    owner = o;
    at = p;
  }
};

TEST_F(RoutingTest, AContextClickOpensTheControlsContextMenu) {
  auto root = Root();
  auto leaf = NewLeaf("a", {0, 0, 50, 50});
  auto menu = std::make_shared<Menu>();
  leaf->ContextMenu = menu;
  root->Controls().Add(leaf);
  gui.ContextClick({20, 30});
  Step();
  EXPECT_EQ(menu->owner, leaf.get());
  EXPECT_EQ(menu->at, Engine::Vector2(20, 30));
}

TEST_F(RoutingTest, AHandlerThatClearsItsPanelMidRouteEndsTheRouteSafely) {
  Log log;
  auto root = Root();
  auto a = NewLeaf("a", {0, 0, 50, 50}, &log);
  auto b = NewLeaf("b", {0, 0, 50, 50}, &log);
  root->Controls().Add(a);
  root->Controls().Add(b);
  b->MouseDown.Add([&root](BaseControl*, MouseClickEventArgs&) { root->Controls().Clear(); });
  gui.Press({10, 10});
  Step();
  EXPECT_EQ(log, (Log{"b.Enter", "b.Down"}));
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(RoutingTest, ControlsInAScrollViewTakeEventsOnlyFromTheirOwnDrawingInItsCoordinates) {
  Log log;
  auto root = Root();
  auto view = std::make_shared<ScrollView>();
  view->SetPosition({100, 100, 100, 100});
  root->Controls().Add(view);
  auto inside = NewLeaf("inside", {0, 0, 50, 50}, &log);
  inside->IsInScrollView = true;
  view->Controls().Add(inside);
  Step();  // laid out: inside at (100, 100) in the view's space
  ASSERT_EQ(inside->RenderArea(), Rect(100, 100, 50, 50));
  gui.Press({110, 110});
  Step();
  // The frame's routing skips it; its own drawing hands it the event once per pass.
  EXPECT_EQ(log, (Log{"inside.Enter", "inside.Down"}));
}

TEST_F(RoutingTest, AWrapPanelDrawsOnlyTheChildrenWhollyInsideIt) {
  // A wrap panel sizes itself from its last layout: it is given its room by a
  // dock or grid cell rather than by a canvas.
  auto root = std::make_shared<DockPanel>();
  root->SetRenderArea({0, 0, 200, 100});
  host->root = root;
  auto wrap = std::make_shared<WrapPanel>();
  wrap->Controls().Add(NewLeaf("fits", {0, 0, 100, 20}));
  wrap->Controls().Add(NewLeaf("wide", {0, 0, 300, 20}));
  root->Controls().Add(wrap);
  Step();
  EXPECT_NE(gui.Find("fits"), nullptr);
  EXPECT_EQ(gui.Find("wide"), nullptr);
}

TEST_F(RoutingTest, AFillingPanelTakesItsParentsAreaAndAGroupOffsetsWhatItHolds) {
  auto root = Root();
  auto fill = std::make_shared<CanvasPanel>();
  fill->FillToParent = true;
  root->Controls().Add(fill);
  auto group = std::make_shared<Group>();
  group->Style = std::make_shared<Engine::GUI::GUIStyle>("framed");
  group->SetText("title");
  auto picture = std::make_shared<Engine::UI::Texture2D>(4, 4);
  group->SetImage(picture);
  group->SetTooltip("tip");
  group->SetPosition({20, 30, 100, 100});
  group->Controls().Add(NewLeaf("inner", {0, 0, 10, 10}));
  fill->Controls().Add(group);
  Step();
  EXPECT_EQ(fill->RenderArea(), Rect(0, 0, 400, 300));
  EXPECT_EQ(fill->Position(), Rect(0, 0, 400, 300));
  ASSERT_NE(gui.Find("title"), nullptr);
  EXPECT_EQ(gui.Find("title")->style, "framed");
  EXPECT_EQ(gui.Find("title")->image, picture.get()) << "the group's content has its image too";
  // The child's render area is absolute; inside the group it is drawn relative to it.
  EXPECT_EQ(gui.Find("inner")->rect, Rect(40, 60, 10, 10));
}

// ---- drawing ----

TEST_F(RoutingTest, EachDrawIsFramedByItsEnabledStateAndRotationAndStylesLoadOnce) {
  auto root = Root();
  auto off = NewLeaf("off", {0, 0, 50, 20});
  off->SetIsEnabled(false);
  auto turned = NewLeaf("turned", {0, 40, 60, 20});
  turned->SetRotation(90);
  auto shut = std::make_shared<CanvasPanel>();
  shut->SetPosition({0, 100, 200, 100});
  shut->SetIsEnabled(false);
  auto inner = NewLeaf("inner", {0, 0, 50, 20});
  shut->Controls().Add(inner);
  auto after = NewLeaf("after", {100, 0, 50, 20});
  auto hidden = NewLeaf("hidden", {100, 40, 50, 20});
  hidden->SetVisibility(Visibility::Hidden);
  for (const auto& c : std::vector<std::shared_ptr<BaseControl>>{off, turned, shut, after, hidden}) root->Controls().Add(c);
  Step();
  Step();
  ASSERT_NE(gui.Find("turned"), nullptr);
  EXPECT_FALSE(gui.Find("off")->enabled);
  EXPECT_FALSE(gui.Find("inner")->enabled) << "under a disabled panel";
  EXPECT_TRUE(gui.Find("after")->enabled) << "each frame puts the GUI's enabled flag back";
  const Engine::Matrix4x4& m = gui.Find("turned")->matrix;
  EXPECT_FALSE(m.isIdentity());
  const Engine::Vector3 centre = m.MultiplyPoint3x4({30, 50, 0});
  EXPECT_NEAR(centre.x, 30, 1e-3) << "turned about its render area's centre";
  EXPECT_NEAR(centre.y, 50, 1e-3);
  EXPECT_TRUE(gui.Find("after")->matrix.isIdentity()) << "and the matrix put back";
  EXPECT_EQ(gui.Find("hidden"), nullptr);
  EXPECT_EQ(hidden->renders, 0);
  EXPECT_EQ(after->styleLoads, 1) << "once, before the first draw";
  EXPECT_EQ(hidden->styleLoads, 0);
}

// ---- focus ----

TEST_F(RoutingTest, FocusGainedOnceHandsTheKeyboardFocusToTheNameAtTheEndOfTheNextDraw) {
  auto root = Root();
  auto field = NewLeaf("field", {0, 0, 50, 20});
  int got = 0;
  field->GotFocus.Add([&got](BaseControl*, const Engine::EventArgs&) { ++got; });
  root->Controls().Add(field);
  Step();
  field->SetIsFocused(true);
  field->SetIsFocused(true);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(Engine::GUI::GUI::GetNameOfFocusedControl(), "");
  Step();
  EXPECT_EQ(Engine::GUI::GUI::GetNameOfFocusedControl(), "field");
  Engine::GUI::GUI::FocusControl("");  // the engine's focus elsewhere: not handed over again
  Step();
  EXPECT_EQ(Engine::GUI::GUI::GetNameOfFocusedControl(), "");
}

TEST_F(RoutingTest, AFocusedControlWithoutANameWarnsOncePerGain) {
  auto root = Root();
  auto field = NewLeaf("", {0, 0, 50, 20});
  root->Controls().Add(field);
  field->SetIsFocused(true);
  Step();
  Step();
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 1);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid name for Focusable control"));
  field->SetIsFocused(false);
  field->SetIsFocused(true);
  Step();
  EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 2);
}

TEST_F(RoutingTest, KeyEventsNeedFocusWantsKeyEventsAndAKeyCodeAndReachADisabledFocusedControl) {
  Leaf field("field");
  std::vector<std::string> keys;
  field.KeyDown.Add([&keys](BaseControl*, KeyEventArgs& a) {
    keys.push_back("down");
    a.Handled = true;
  });
  field.KeyUp.Add([&keys](BaseControl*, KeyEventArgs&) { keys.push_back("up"); });
  auto key = [](Engine::GUI::EventType t, Engine::KeyCode k, char32_t c = 0) { return Engine::GUI::Event::Key(t, k, c); };
  auto send = [&field](Engine::GUI::Event e) {
    field.HandleEvent(&e);
    return e.type == Engine::GUI::EventType::Used;
  };
  using T = Engine::GUI::EventType;
  EXPECT_FALSE(send(key(T::KeyDown, Engine::KeyCode::A)));  // not focused
  field.SetIsFocused(true);
  EXPECT_FALSE(send(key(T::KeyDown, Engine::KeyCode::A)));  // does not want keys
  field.WantsKeyEvents = true;
  EXPECT_FALSE(send(key(T::KeyDown, Engine::KeyCode::None, U'x')));  // a character alone
  EXPECT_TRUE(send(key(T::KeyDown, Engine::KeyCode::A)));
  EXPECT_FALSE(send(key(T::KeyUp, Engine::KeyCode::A)));
  field.SetIsEnabled(false);
  field.DisableFocusable();
  EXPECT_TRUE(send(key(T::KeyDown, Engine::KeyCode::B))) << "kept, as the focused control keeps its keys";
  EXPECT_TRUE(field.IsFocused()) << "DisableFocusable keeps the focus";
  EXPECT_EQ(keys, (std::vector<std::string>{"down", "up", "down"}));
}

// ---- layout ----

struct Placed {
  const char* name;
  Rect expected;
};

TEST(LayoutTest, PlacementInACell) {
  struct Case {
    const char* name;
    VerticalAlignment v;
    HorizontalAlignment h;
    Thickness margin;
    Rect position;
    Rect cell;
    Rect expected;
  };
  const Case cases[] = {
      {"Top, taller than its cell", VerticalAlignment::Top, HorizontalAlignment::Left, Thickness(), {0, 0, 10, 50},
       {0, 0, 100, 20}, {0, 0, 10, 20}},
      {"Top, margin 5, height 18 in 20", VerticalAlignment::Top, HorizontalAlignment::Left, Thickness(0, 5, 0, 0),
       {0, 0, 10, 18}, {0, 100, 100, 20}, {0, 102, 10, 18}},
      {"Bottom with margin", VerticalAlignment::Bottom, HorizontalAlignment::Right, Thickness(0, 0, 4, 3), {0, 0, 10, 10},
       {0, 0, 100, 50}, {86, 37, 10, 10}},
      {"Center ignores margins", VerticalAlignment::Center, HorizontalAlignment::Center, Thickness(9), {0, 0, 10, 10},
       {0, 0, 100, 50}, {45, 20, 10, 10}},
      {"Stretch past the cell", VerticalAlignment::Stretch, HorizontalAlignment::Stretch, Thickness(30, 15, 30, 15),
       {0, 0, 10, 10}, {0, 0, 50, 20}, {30, 15, -10, -10}},
  };
  struct Probe : UniformGrid {
    using Panel::SetControlRenderArea;
  };
  for (const Case& c : cases) {
    Leaf leaf("x");
    leaf.SetVerticalAlignment(c.v);
    leaf.SetHorizontalAlignment(c.h);
    leaf.SetMargin(c.margin);
    leaf.SetPosition(c.position);
    Probe::SetControlRenderArea(leaf, c.cell);
    EXPECT_EQ(leaf.RenderArea(), c.expected) << c.name;
  }
}

// Lays a panel at (10, 20, 200, 100) out and answers its children's render areas.
template <class P>
std::vector<Rect> LayOut(P& panel, const std::vector<std::shared_ptr<Leaf>>& kids, Rect area = {10, 20, 200, 100}) {
  for (const auto& k : kids) panel.Controls().Add(k);
  panel.SetRenderArea(area);
  panel.UpdateLayoutRecursive();
  std::vector<Rect> out;
  for (const auto& k : kids) out.push_back(k->RenderArea());
  return out;
}

std::shared_ptr<Leaf> Sized(float w, float h, Thickness margin = {}) {
  auto leaf = std::make_shared<Leaf>("k");
  leaf->SetPosition({0, 0, w, h});
  leaf->SetMargin(margin);
  return leaf;
}

TEST(LayoutTest, CanvasPlacesAtOwnPositionsScaled) {
  CanvasPanel canvas;
  canvas.SetPadding(Thickness(5));
  canvas.SetScaleFactor(2);
  auto kid = Sized(30, 10, Thickness(1, 2, 50, 50));
  kid->SetX(3);
  kid->SetY(4);
  EXPECT_EQ(LayOut(canvas, {kid})[0], Rect(15 + 8, 25 + 12, 60, 20));
  EXPECT_EQ(kid->ScaleFactor(), 2.0f) << "scale factors flow down";
}

TEST(LayoutTest, DockCutsStripsAndTheLastChildFills) {
  DockPanel dock;
  auto left = Sized(30, 0, Thickness(2));
  left->SetDock(Dock::Left);
  auto top = Sized(0, 20);
  top->SetDock(Dock::Top);
  auto right = Sized(40, 0);
  right->SetDock(Dock::Right);
  auto fill = Sized(1, 1);
  fill->SetDock(Dock::Left);
  const auto r = LayOut(dock, {left, top, right, fill});
  EXPECT_EQ(r[0], Rect(12, 22, 30, 96)) << "slot 34 wide; margins inside unscaled";
  EXPECT_EQ(r[1], Rect(44, 20, 166, 20));
  EXPECT_EQ(r[2], Rect(170, 40, 40, 80));
  EXPECT_EQ(r[3], Rect(44, 40, 126, 80)) << "the last child fills the rest";

  // Once the room is exactly 0, later children get it without margins.
  DockPanel full;
  auto wide = Sized(200, 0);
  wide->SetDock(Dock::Left);
  auto later = Sized(10, 10, Thickness(3));
  later->SetDock(Dock::Top);
  auto last = Sized(1, 1);
  const auto f = LayOut(full, {wide, later, last});
  EXPECT_EQ(f[1], Rect(210, 20, 0, 100));
  EXPECT_EQ(f[2], Rect(210, 20, 0, 100));

  // Margins are scaled when the strip is cut and not inside it.
  DockPanel scaled;
  scaled.LastChildFill = false;
  scaled.SetScaleFactor(2);
  auto strip = Sized(10, 0, Thickness(5, 0, 5, 0));
  strip->SetDock(Dock::Left);
  EXPECT_EQ(LayOut(scaled, {strip})[0], Rect(15, 20, 30, 100)) << "slot (10 + 10) x 2 = 40, less 10";
}

TEST(LayoutTest, StacksAndTheirSizes) {
  StackPanel vertical;
  vertical.SetPadding(Thickness(0, 3, 0, 2));
  auto a = Sized(50, 30), b = Sized(50, 30, Thickness(0, 1, 0, 1)), c = Sized(50, 30);
  const auto r = LayOut(vertical, {a, b, c}, {0, 0, 100, 50});
  EXPECT_EQ(r[0], Rect(0, 3, 100, 30));
  EXPECT_EQ(r[1], Rect(0, 34, 100, 30));
  EXPECT_EQ(r[2].y, 65.0f) << "below the area";
  vertical.SetHeight(10);
  EXPECT_EQ(vertical.LayoutHeight(), 3 + 2 + 90 + 2);

  StackPanel horizontal;
  horizontal.SetOrientation(Orientation::Horizontal);
  horizontal.SetScaleFactor(2);
  auto top = Sized(10, 10, Thickness(0, 4, 0, 0));
  top->SetVerticalAlignment(VerticalAlignment::Top);
  auto bottom = Sized(10, 10, Thickness(0, 0, 0, 4));
  bottom->SetVerticalAlignment(VerticalAlignment::Bottom);
  const auto h = LayOut(horizontal, {top, bottom}, {0, 0, 200, 100});
  EXPECT_EQ(h[0], Rect(0, 8, 20, 20)) << "top margin 4 sits 8 down";
  EXPECT_EQ(h[1], Rect(20, 76, 20, 20)) << "bottom margin 4 ends 4 above";
  EXPECT_EQ(horizontal.LayoutWidth(), 300.0f) << "its own Width, above the unscaled sum of 20";
}

TEST(LayoutTest, WrapPutsAnOverWideChildAloneAndDoesNotDrawOneWiderThanThePanel) {
  WrapPanel wrap;
  auto a = Sized(120, 10), b = Sized(300, 10), c = Sized(50, 10);
  const auto r = LayOut(wrap, {a, b, c});
  EXPECT_EQ(r[0], Rect(10, 20, 120, 10));
  EXPECT_EQ(r[1], Rect(10, 30, 300, 10)) << "alone on its line, past the right edge";
  EXPECT_EQ(r[2], Rect(10, 40, 50, 10)) << "the next one starts a line below";
  EXPECT_EQ(wrap.LayoutWidth(), 310.0f);
  EXPECT_EQ(wrap.LayoutHeight(), 50.0f);
}

TEST(LayoutTest, UniformGridCellsSpansAndNoCells) {
  UniformGrid grid;
  auto cell = Sized(0, 0);
  cell->SetRow(1);
  cell->SetColumn(2);
  auto far = Sized(0, 0);
  far->SetRow(9);
  auto span = Sized(0, 0);
  span->SetRowSpan(2);
  span->SetColumnSpan(3);
  const auto r = LayOut(grid, {cell, far, span}, {0, 0, 200, 100});
  EXPECT_EQ(r[0], Rect(100, 25, 50, 25));
  EXPECT_EQ(r[1].y, 75.0f) << "row 9 sits in the last row";
  EXPECT_EQ(r[2], Rect(0, 0, 150, 50));
  grid.SetRows(0);
  grid.Invalidate();
  grid.UpdateLayoutRecursive();
  EXPECT_EQ(cell->RenderArea(), Rect(0, 0, 0, 0));
}

TEST(LayoutTest, AutoWidthTakesTheDesiredWidthAndInvalidatesTheParent) {
  CanvasPanel root;
  auto inner = std::make_shared<CanvasPanel>();
  inner->AutoWidth = true;
  root.Controls().Add(inner);
  auto kid = Sized(70, 10);
  kid->SetX(5);
  inner->Controls().Add(kid);
  root.SetRenderArea({0, 0, 400, 300});
  root.UpdateLayoutRecursive();
  EXPECT_EQ(inner->DesiredSize(), Rect(0, 0, 75, 10));
  EXPECT_EQ(inner->Width(), 75.0f);
  EXPECT_FALSE(inner->IsInvalidated());
  EXPECT_TRUE(root.IsInvalidated()) << "for the next pass";
}

TEST(LayoutTest, OrientationLastChildFillAndRowsAloneRelayoutNothing) {
  StackPanel stack;
  UniformGrid grid;
  DockPanel dock;
  stack.UpdateLayoutRecursive();
  grid.UpdateLayoutRecursive();
  dock.UpdateLayoutRecursive();
  stack.SetOrientation(Orientation::Horizontal);
  grid.SetRows(2);
  dock.LastChildFill = false;
  EXPECT_FALSE(stack.IsInvalidated());
  EXPECT_FALSE(grid.IsInvalidated());
  EXPECT_FALSE(dock.IsInvalidated());
}

TEST(LayoutTest, AnEmptyPanelsDesiredSizeIsEmptyAtItsOrigin) {
  CanvasPanel panel;
  panel.SetRenderArea({7, 8, 100, 100});
  panel.UpdateLayoutRecursive();
  EXPECT_EQ(panel.DesiredSize(), Rect(7, 8, 0, 0));
}

TEST(LayoutTest, AScrollViewReportsTheUsersPaddingWhateverTheBarsThickness) {
  ScrollView view;
  EXPECT_EQ(view.Padding(), Thickness());
  view.SetPadding(Thickness(0, 0, 5, 0));
  view.SetScrollbarThickness(20);
  EXPECT_EQ(view.Padding(), Thickness(0, 0, 5, 0));
  view.SetScrollPosition({1, 1});
  view.SetScrollPosition({1.000001f, 1});
  EXPECT_EQ(view.ScrollPosition(), Engine::Vector2(1, 1)) << "within 1e-10 squared";
}

// ---- searches ----

TEST(SearchTest, TabSearchesOverThreeOneThree) {
  CanvasPanel root;
  auto first3 = NewLeaf("first3", {});
  first3->SetTabIndex(3);
  auto one = NewLeaf("one", {});
  one->SetTabIndex(1);
  auto nested = std::make_shared<StackPanel>();
  auto second3 = NewLeaf("second3", {});
  second3->SetTabIndex(3);
  nested->Controls().Add(second3);
  root.Controls().Add(first3);
  root.Controls().Add(one);
  root.Controls().Add(nested);
  EXPECT_EQ(root.FindControlByMinTabIndex(), one.get());
  EXPECT_EQ(root.FindControlByMinTabIndexAfter(1), first3.get());
  EXPECT_EQ(root.FindControlByMinTabIndexAfter(3), nullptr);
  EXPECT_EQ(root.FindControlByMaxTabIndex(), first3.get()) << "first met wins ties";
  EXPECT_EQ(root.FindControlByMaxTabIndexBefore(3), one.get());
  EXPECT_EQ(root.FindControlByTabIndex(3), first3.get());

  auto top = NewLeaf("top", {});
  top->SetTabIndex(INT_MAX);
  CanvasPanel alone;
  alone.Controls().Add(top);
  EXPECT_EQ(alone.FindControlByMinTabIndex(), nullptr) << "the largest int is never found";

  first3->SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(root.FindControlByMaxTabIndex(), first3.get()) << "hidden controls take part";
  nested->SetIsEnabled(false);
  first3->SetIsEnabled(false);
  EXPECT_EQ(root.FindControlByMaxTabIndex(), one.get()) << "a disabled panel hides its subtree";
}

TEST(SearchTest, NamesHitsAndHierarchy) {
  CanvasPanel root;
  root.SetRenderArea({0, 0, 100, 100});
  auto inner = std::make_shared<CanvasPanel>();
  auto leaf = NewLeaf("deep", {});
  inner->Controls().Add(leaf);
  root.Controls().Add(inner);
  inner->SetName("deep");
  EXPECT_EQ(root.FindControlByName("deep"), leaf.get()) << "panels never match";
  EXPECT_EQ(root.FindControlByName("none"), nullptr);
  EXPECT_TRUE(root.IsInHierarchy(leaf.get()));
  inner->SetRenderArea({0, 0, 50, 50});
  leaf->SetRenderArea({10, 10, 10, 10});
  EXPECT_EQ(root.GetControlAtPoint({15, 15}), leaf.get());
  EXPECT_EQ(root.GetControlAtPoint({40, 40}), inner.get());
  EXPECT_EQ(root.GetControlAtPoint({80, 80}), &root);
  EXPECT_EQ(root.GetControlAtPoint({180, 80}), nullptr);
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
