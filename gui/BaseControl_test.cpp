/*
 * Checks the base control's setters, notices, render area and inherited state, then the child
 * collection's ownership and walks, and last the Size, Thickness and UICommand types. Leaf stands
 * in for a concrete control and CanvasPanel or StackPanel for a parent, so a notice or a removal
 * runs through the real collection code. Many tests are tables of cases, with the case name
 * printed on failure. Tests that look at invalidation lay the panel out first, because adding
 * children already raises layout notices. The command tests share the global input state and reset
 * it around each test.
 */
#include "gui/BaseControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/input/Input.h"
#include "gui/Control.h"
#include "gui/SimplePanels.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Testing::Leaf;
using Testing::Log;

// Counts the notices of a control.
struct Notices {
  int layout = 0, position = 0, visibility = 0, renderArea = 0;
  // The handlers capture this object's address and are not removed again, so it must stay in place
  // and outlast the last notice the control raises. A copy would count nothing, as the handlers go
  // on writing to the first object.
  explicit Notices(BaseControl& c) {
    c.LayoutChanged.Add([this](BaseControl*, const Engine::EventArgs&) { ++layout; });
    c.PositionChanged.Add([this](BaseControl*, const Engine::EventArgs&) { ++position; });
    c.VisibilityChanged.Add([this](BaseControl*, const Engine::EventArgs&) { ++visibility; });
    c.RenderAreaChanged.Add([this](BaseControl*, const Engine::EventArgs&) { ++renderArea; });
  }
};

// Each case gives one change, the value read back afterwards and the number of LayoutChanged
// notices. The other three counters are not checked here.
TEST(BaseControlTest, SettersStoreCorrectedValuesAndNotifyOnlyOnChange) {
  struct Case {
    const char* name;
    std::function<void(Leaf&)> set;
    std::function<bool(const Leaf&)> stored;
    int layoutNotices;
  };
  // The setters compare the value asked for, not the corrected one: row -3 on a control at row 0
  // is stored as 0 again and still gives one notice, and so does a row span of 0, stored as 1.
  // Asking for the value already held gives none. A scale factor must exceed 0.01 to be kept, so 0
  // and -2 both become 0.01.
  const Case cases[] = {
      {"Row -3 while 0", [](Leaf& c) { c.SetRow(-3); }, [](const Leaf& c) { return c.Row() == 0; }, 1},
      {"Column 2 twice", [](Leaf& c) { c.SetColumn(2); c.SetColumn(2); }, [](const Leaf& c) { return c.Column() == 2; }, 1},
      {"RowSpan 0", [](Leaf& c) { c.SetRowSpan(0); }, [](const Leaf& c) { return c.RowSpan() == 1; }, 1},
      {"ColumnSpan 1 (unchanged)", [](Leaf& c) { c.SetColumnSpan(1); }, [](const Leaf& c) { return c.ColumnSpan() == 1; }, 0},
      {"Margin twice", [](Leaf& c) { c.SetMargin(Thickness(2)); c.SetMargin(Thickness(2)); },
       [](const Leaf& c) { return c.Margin() == Thickness(2); }, 1},
      {"Width (position)", [](Leaf& c) { c.SetWidth(50); c.SetWidth(50); }, [](const Leaf& c) { return c.Width() == 50; }, 1},
      {"Dock", [](Leaf& c) { c.SetDock(Dock::Left); }, [](const Leaf& c) { return c.Dock() == Dock::Left; }, 1},
      {"Visibility", [](Leaf& c) { c.SetVisibility(Visibility::Hidden); },
       [](const Leaf& c) { return c.Visibility() == Visibility::Hidden; }, 1},
      {"ScaleFactor 0 (silent)", [](Leaf& c) { c.SetScaleFactor(0); }, [](const Leaf& c) { return c.ScaleFactor() == 0.01f; }, 0},
      {"ScaleFactor -2 (silent)", [](Leaf& c) { c.SetScaleFactor(-2); }, [](const Leaf& c) { return c.ScaleFactor() == 0.01f; }, 0},
      {"Rotation (silent)", [](Leaf& c) { c.SetRotation(30); }, [](const Leaf& c) { return c.Rotation() == 30; }, 0},
  };
  for (const Case& c : cases) {
    // A new leaf for each case, so that every count starts from the default values; the unchanged
    // ColumnSpan case relies on the default of 1.
    Leaf leaf("x");
    Notices n(leaf);
    c.set(leaf);
    EXPECT_TRUE(c.stored(leaf)) << c.name;
    EXPECT_EQ(n.layout, c.layoutNotices) << c.name;
  }
}

TEST(BaseControlTest, PositionAndVisibilityNoticesComeBeforeTheLayoutNotice) {
  Leaf leaf("x");
  std::vector<std::string> order;
  leaf.PositionChanged.Add([&](BaseControl*, const Engine::EventArgs&) { order.push_back("Position"); });
  leaf.VisibilityChanged.Add([&](BaseControl*, const Engine::EventArgs&) { order.push_back("Visibility"); });
  leaf.LayoutChanged.Add([&](BaseControl*, const Engine::EventArgs&) { order.push_back("Layout"); });
  leaf.SetX(4);
  leaf.SetVisibility(Visibility::Collapsed);
  // One shared list records all three events, so this checks their order as well as their number:
  // the specific notice comes first, and each of the two changes brings its own layout notice.
  EXPECT_EQ(order, (std::vector<std::string>{"Position", "Layout", "Visibility", "Layout"}));
}

TEST(BaseControlTest, ACollapsedControlTakesNoRoomAndAHiddenOneKeepsIt) {
  Leaf leaf("x");
  leaf.SetPosition({0, 0, 40, 20});
  leaf.SetMargin(Thickness(3));
  leaf.SetVisibility(Visibility::Hidden);
  EXPECT_EQ(leaf.LayoutWidth(), 40);
  // Margin() depends on visibility too: a hidden control still reports its 3, while a collapsed
  // one reports an empty margin, so a layout that adds margins to sizes reserves nothing for it.
  EXPECT_EQ(leaf.Margin(), Thickness(3));
  leaf.SetVisibility(Visibility::Collapsed);
  EXPECT_EQ(leaf.LayoutWidth(), 0);
  EXPECT_EQ(leaf.LayoutHeight(), 0);
  EXPECT_EQ(leaf.Margin(), Thickness::Empty);
}

// The root's collection listens to the middle panel, not to the leaf, so a change in the leaf has
// to be passed up level by level.
TEST(BaseControlTest, AChangeAnywhereInvalidatesEveryPanelUpToTheRoot) {
  auto root = std::make_shared<CanvasPanel>();
  auto middle = std::make_shared<StackPanel>();
  auto leaf = std::make_shared<Leaf>("x");
  root->Controls().Add(middle);
  middle->Controls().Add(leaf);
  root->SetRenderArea({0, 0, 100, 100});
  // Both panels must start valid. Flags left over from the Add calls would let the checks at the
  // end succeed without any notice arriving.
  root->UpdateLayoutRecursive();
  ASSERT_FALSE(root->IsInvalidated());
  ASSERT_FALSE(middle->IsInvalidated());
  leaf->SetMargin(Thickness(1));
  EXPECT_TRUE(middle->IsInvalidated());
  EXPECT_TRUE(root->IsInvalidated());
}

TEST(BaseControlTest, ADisabledParentDisablesItsChildren) {
  auto panel = std::make_shared<CanvasPanel>();
  auto leaf = std::make_shared<Leaf>("x");
  panel->Controls().Add(leaf);
  panel->SetIsEnabled(false);
  EXPECT_FALSE(leaf->IsEnabled());
  // This writes the leaf's own flag, which was never false. IsEnabled() also takes the parent into
  // account, so the answer changes only when the panel is enabled again, with no write to the
  // leaf.
  leaf->SetIsEnabled(true);
  EXPECT_FALSE(leaf->IsEnabled()) << "its own flag is still true";
  panel->SetIsEnabled(true);
  EXPECT_TRUE(leaf->IsEnabled());
}

TEST(BaseControlTest, ButtonsConvertToTheTreesButtons) {
  const Leaf leaf("x");
  const std::pair<int, MouseButton> cases[] = {
      {-1, MouseButton::None}, {0, MouseButton::Left}, {1, MouseButton::Right}, {2, MouseButton::Middle},
      {6, MouseButton::Mouse6}, {7, MouseButton::Other}, {100, MouseButton::Other},
  };
  // The cases sit on the edges of the ranges: -1 is the last value for None, 6 the last numbered
  // button and 7 the first that becomes Other.
  for (auto [button, expected] : cases) EXPECT_EQ(leaf.ConvertButton(button), expected) << button;
}

TEST(BaseControlTest, ARotatedControlStoresTheRotatedBoundsAndTheSameAreaNotifiesAgain) {
  Leaf leaf("x");
  Notices n(leaf);
  leaf.SetRotation(90);
  leaf.RotateRenderArea = true;
  leaf.SetRenderArea({0, 0, 40, 20});
  // The area turns about its centre (20, 10). At 90 degrees its half extents 20 and 10 change
  // places, so x runs from 10 to 30 and y from -10 to 30. The tolerance absorbs the rounding of
  // the trigonometry.
  EXPECT_NEAR(leaf.RenderArea().x, 10, 1e-4);
  EXPECT_NEAR(leaf.RenderArea().y, -10, 1e-4);
  EXPECT_NEAR(leaf.RenderArea().width, 20, 1e-4);
  EXPECT_NEAR(leaf.RenderArea().height, 40, 1e-4);
  leaf.SetRenderArea({0, 0, 40, 20});
  // The stored area is the rotated one, so the same unrotated input differs from it each time and
  // notifies again. With rotation off, the next call replaces the rotated bounds (the third
  // notice) and the one after it finds an equal area and stays silent.
  EXPECT_EQ(n.renderArea, 2);
  leaf.RotateRenderArea = false;
  leaf.SetRenderArea({0, 0, 40, 20});
  leaf.SetRenderArea({0, 0, 40, 20});
  EXPECT_EQ(n.renderArea, 3);
}

TEST(BaseControlTest, ANegativeRenderExtentHasNoSize) {
  Leaf leaf("x");
  leaf.SetRenderArea({0, 0, -5, 10});
  EXPECT_EQ(leaf.RenderSize(), Size(0, 10));
}

// ---- the collection ----

TEST(BaseControlCollectionTest, AddingSetsTheParentOnceAndRemovingClearsIt) {
  CanvasPanel panel;
  auto a = std::make_shared<Leaf>("a");
  panel.Controls().Add(a);
  // The second Add finds the child by pointer and returns early, so it is neither listed nor
  // listened to twice.
  panel.Controls().Add(a);
  EXPECT_EQ(panel.Controls().Count(), 1);
  EXPECT_EQ(a->Parent(), &panel);
  EXPECT_THROW(panel.Controls().Add(nullptr), Engine::ArgumentNullException);
  // EXPECT_THROW has checked the type; this second call is there to read the message.
  try {
    panel.Controls().Add(nullptr);
  } catch (const Engine::ArgumentNullException& e) {
    EXPECT_NE(std::string(e.what()).find("BaseControl is null"), std::string::npos);
  }
  EXPECT_TRUE(panel.Controls().Remove(a.get()));
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_FALSE(panel.Controls().Remove(a.get()));
  a->SetMargin(Thickness(4));
  // Add and Remove both raised a layout change; laying out clears that. The next margin must
  // differ from 4, or the setter would stay silent and the check would prove nothing.
  panel.UpdateLayoutRecursive();
  a->SetMargin(Thickness(5));
  EXPECT_FALSE(panel.IsInvalidated()) << "no longer listened to";
}

TEST(BaseControlCollectionTest, RemovingFromAnOldPanelKeepsTheLinkToTheNewOne) {
  CanvasPanel first, second;
  auto a = std::make_shared<Leaf>("a");
  first.Controls().Add(a);
  // Contains looks only at the panel's own list, so the child is now listed in both panels while
  // its single Parent link names the second. Removing it from the first finds a foreign parent,
  // leaves the link alone and only stops listening.
  second.Controls().Add(a);
  ASSERT_EQ(a->Parent(), &second);
  EXPECT_TRUE(first.Controls().Remove(a.get()));
  EXPECT_EQ(a->Parent(), &second);
  second.SetIsEnabled(false);
  EXPECT_FALSE(a->IsEnabled()) << "still under its new panel";
  first.Controls().Add(a);
  first.Controls().Clear();
  EXPECT_EQ(a->Parent(), nullptr) << "a clear takes its own link away";
}

// A control that refuses to be parented.
class Refusing : public Leaf {
 public:
  Refusing() : Leaf("refusing") {}
  // Only a real parent is refused. Null has to pass, because the collection clears links with it,
  // also from its destructor, where an escaping exception would end the program.
  void SetParent(IControl* parent) override {
    if (parent != nullptr) throw Engine::InvalidOperationException("no parent for me");
    Leaf::SetParent(parent);
  }
};

TEST(BaseControlCollectionTest, AChildThatRefusesItsParentIsNotListed) {
  CanvasPanel panel;
  // Attach calls SetParent before it subscribes and before the child is put in the list, so the
  // exception leaves nothing to undo.
  EXPECT_THROW(panel.Controls().Add(std::make_shared<Refusing>()), Engine::InvalidOperationException);
  EXPECT_EQ(panel.Controls().Count(), 0);
}

TEST(BaseControlCollectionTest, TheEnumeratorKeepsItsPlaceWhenTheListChanges) {
  struct Case {
    const char* name;
    int removeAtStep;  // after visiting this child (0-based)
    int removeIndex;   // the child removed
    std::vector<std::string> visited;
  };
  // When the count has changed, MoveNext looks up its current child and steps on from there. With
  // a removed after c was visited, c is found at 1 and the next is d at 2. With b itself removed
  // the lookup fails, the index stays 1 and the next is d at 2 in a, c, d, e.
  const Case cases[] = {
      {"before the current", 2, 0, {"a", "b", "c", "d", "e"}},
      {"the current", 1, 1, {"a", "b", "d", "e"}},  // c moved into b's place and is skipped
      {"after the current", 1, 3, {"a", "b", "c", "e"}},
  };
  for (const Case& c : cases) {
    CanvasPanel panel;
    std::vector<std::shared_ptr<Leaf>> kids;
    for (const char* n : {"a", "b", "c", "d", "e"}) {
      kids.push_back(std::make_shared<Leaf>(n));
      kids.back()->SetName(n);
      panel.Controls().Add(kids.back());
    }
    std::vector<std::string> visited;
    // The enumerator cannot be copied, as its Walk member forbids it; it is built in place from
    // the returned value. Declared after the panel, it is destroyed first, which its Walk needs to
    // count down in a living collection.
    auto e = panel.Controls().GetEnumerator();
    int step = 0;
    while (e.MoveNext()) {
      visited.push_back(e.Current()->Name());
      if (step++ == c.removeAtStep) panel.Controls().Remove(kids[static_cast<std::size_t>(c.removeIndex)].get());
    }
    EXPECT_EQ(visited, c.visited) << c.name;
  }
  CanvasPanel panel;
  panel.Controls().Add(std::make_shared<Leaf>("a"));
  auto e = panel.Controls().GetEnumerator();
  // Dispose sets the index to INT_MAX, which MoveNext tests before it increments. The one child is
  // still unvisited, so the false result comes from the disposal and not from the end of the list.
  e.Dispose();
  EXPECT_FALSE(e.MoveNext()) << "disposed";
}

// The panel holds the only reference to each child: one removed while the panel
// walks its children (drawing them, or routing an event front to back) is freed
// only once the walk is over, so its own handler may go on using it.
TEST(BaseControlCollectionTest, AChildRemovedDuringAWalkLivesUntilTheWalkEnds) {
  struct Case {
    const char* name;
    bool routing;  // a press routed to the children, else a draw
    const char* remover;
    bool clear;  // the remover clears the panel, else removes itself
    Log log;
  };
  // Routing runs from the last child to the first, so when c at index 2 goes, b and a keep their
  // places and none is skipped. In the clearing cases the remover still logs its "after" entry,
  // but no further child is visited.
  const Case cases[] = {
      {"drawn, removes itself", false, "b", false, {"a.Draw", "b.Draw", "b.after", "d.Draw"}},  // c took b's place
      {"drawn, clears the panel", false, "b", true, {"a.Draw", "b.Draw", "b.after"}},
      {"routed, removes itself", true, "c", false, {"d.Enter", "d.Down", "c.Enter", "c.Down", "c.after", "b.Enter", "b.Down", "a.Enter", "a.Down"}},
      {"routed, clears the panel", true, "c", true, {"d.Enter", "d.Down", "c.Enter", "c.Down", "c.after"}},
  };
  class Child : public Leaf {
   public:
    Child(const std::string& name, Log& log, const Case& c) : Leaf(name, &log), _log(log), _case(c) {
      SetName(name);
      SetPosition({0, 0, 50, 20});
      // The action runs inside the child's own handler, the moment at which losing its last owner
      // would matter most.
      MouseDown.Add([this](BaseControl*, MouseClickEventArgs&) {
        if (_case.routing) Act();
      });
    }

   protected:
    void Render() override {
      Leaf::Render();
      _log.push_back(Name() + ".Draw");
      if (!_case.routing) Act();
    }

   private:
    void Act() {
      if (Name() != _case.remover) return;
      // The collection is fetched before the removal, because Remove and Clear set Parent to null
      // and it could not be reached through this child afterwards.
      auto& children = dynamic_cast<Panel&>(*Parent()).Controls();
      if (_case.clear) {
        children.Clear();
      } else {
        children.Remove(this);
      }
      _log.push_back(Name() + ".after");  // read from a freed control, the sanitizer stops here
    }
    Log& _log;  // the test's own, which outlives the panel
    const Case& _case;
  };
  for (const Case& c : cases) {
    CanvasPanel panel;
    Log log;
    // Weak pointers watch the children without keeping them alive. Together with the move into
    // Add, this leaves the panel as the only owner.
    std::vector<std::weak_ptr<BaseControl>> kids;
    for (const char* n : {"a", "b", "c", "d"}) {
      auto child = std::make_shared<Child>(n, log, c);
      kids.push_back(child);
      panel.Controls().Add(std::move(child));
    }
    // The children need render areas before a press can hit them. They all have the same position,
    // so the point (10, 10) lies in each of them. The log is then cleared of anything written
    // during the layout.
    panel.SetRenderArea({0, 0, 100, 100});
    panel.UpdateLayoutRecursive();
    log.clear();
    if (c.routing) {
      Engine::GUI::Event press = Engine::GUI::Event::Mouse(Engine::GUI::EventType::MouseDown, {10, 10});
      panel.HandleEvent(&press);
    } else {
      panel.OnGUI();
    }
    EXPECT_EQ(log, c.log) << c.name;
    const std::size_t removed = c.clear ? 4 : 1;
    std::size_t freed = 0;
    // Counted after the pass has returned: by then the last walk has closed and emptied the list
    // of held children, so exactly the removed ones must be gone.
    for (const auto& k : kids) freed += k.expired() ? 1 : 0;
    EXPECT_EQ(freed, removed) << c.name << ": freed once the walk is over";
    EXPECT_EQ(panel.Controls().Count(), static_cast<int>(4 - removed)) << c.name;
  }
}

TEST(BaseControlCollectionTest, BringToFrontAndBackMoveOneChildWithoutANotice) {
  CanvasPanel panel;
  std::vector<std::shared_ptr<Leaf>> kids;
  for (const char* n : {"a", "b", "c"}) {
    kids.push_back(std::make_shared<Leaf>(n));
    kids.back()->SetName(n);
    panel.Controls().Add(kids.back());
  }
  // Clears what the Add calls invalidated, so that the last check shows that reordering raises no
  // layout change.
  panel.UpdateLayoutRecursive();
  auto names = [&] {
    std::string s;
    for (const auto& c : panel.Controls().List()) s += c->Name();
    return s;
  };
  kids[0]->BringToFront();
  EXPECT_EQ(names(), "bca");
  kids[0]->BringToFront();
  EXPECT_EQ(names(), "bca") << "the last stays last";
  // The kids vector keeps the order of creation, so this is c, now in the middle of "bca". Only
  // the part up to c is rotated, which gives "cba".
  kids[2]->BringToBack();
  EXPECT_EQ(names(), "cba");
  EXPECT_FALSE(panel.IsInvalidated());
}

// ---- value types ----

TEST(ValueTypesTest, SizeEqualityEmptinessAndErrors) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(Size::Empty.IsEmpty());
  EXPECT_TRUE(Size::Empty == Size::Empty);
  Size weird(1, 1);
  EXPECT_TRUE(Size::Empty.Equals(Size::Empty));
  EXPECT_FALSE(Size::Empty.Equals(weird));
  EXPECT_TRUE(Size(nan, 1).Equals(Size(nan, 1))) << "NaN equals NaN through Equals";
  EXPECT_FALSE(Size(nan, 1) == Size(nan, 1)) << "but not through ==";
  EXPECT_EQ(Size::Empty.GetHashCode(), 0u);
  // Returns the text of the exception, or an empty string when nothing was thrown, which equals
  // none of the expected messages, so a missing exception fails as well.
  auto message = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message([] { Size(-1, 0); }), "Width And Height of Size can not be negative");
  // The width 1 would be valid on an ordinary size, so the error can come only from the size being
  // empty.
  EXPECT_EQ(message([] { Size s = Size::Empty; s.SetWidth(1); }), "Can not modify empty size");
  EXPECT_EQ(message([] { Size s(1, 1); s.SetWidth(-1); }), "Width of Size can not be negative");
  EXPECT_EQ(message([] { Size s(1, 1); s.SetHeight(-1); }), "Height of Size can not be negative");
  EXPECT_EQ(Size(1.5f, 20).ToString(), "Width : 1.5, Height : 20");
  EXPECT_EQ(static_cast<Engine::Vector2>(Size(3, 4)), Engine::Vector2(3, 4));
}

TEST(ValueTypesTest, ThicknessFormsAndText) {
  EXPECT_EQ(Thickness(2), Thickness(2, 2, 2, 2));
  // With two values the first goes to left and right and the second to top and bottom. In the
  // four-value form below, Horizontal is 1 + 3 and Vertical is 2 + 4.
  EXPECT_EQ(Thickness(1, 2), Thickness(1, 2, 1, 2));
  EXPECT_EQ(Thickness(1, 2, 3, 4).Horizontal(), 4);
  EXPECT_EQ(Thickness(1, 2, 3, 4).Vertical(), 6);
  EXPECT_EQ(Thickness(1, 2.5f, 3, 4).ToString(), "1,2.5,3,4");
  EXPECT_TRUE(Thickness::Empty == Thickness(0));
  // Both have a horizontal sum of 1, so equality has to compare side by side and not the totals.
  EXPECT_NE(Thickness(1, 0, 0, 0), Thickness(0, 0, 1, 0));
}

// ---- commands ----

class UICommandTest : public ::testing::Test {
 protected:
  // Input is global state: the reset before guards against other tests, the one after keeps keys
  // set here from reaching them.
  void SetUp() override { Engine::Input::Reset(); }
  void TearDown() override { Engine::Input::Reset(); }
};

TEST_F(UICommandTest, DefaultInputReadsTheKeysOfThisFrame) {
  using Engine::Input;
  using Engine::KeyCode;
  struct Case {
    std::vector<KeyCode> keys;
    bool result;
    KeyCommand key;
  };
  // Pairs of keys fix the precedence: an arrow wins over Escape, and Tab over Return. Shift or
  // Control alone counts as input though it names no key command, while Alt alone does not.
  const Case cases[] = {
      {{KeyCode::Escape, KeyCode::UpArrow}, true, KeyCommand::Up},
      {{KeyCode::Escape}, true, KeyCommand::Cancel},
      {{KeyCode::LeftShift}, true, KeyCommand::None},
      {{KeyCode::RightControl}, true, KeyCommand::None},
      {{KeyCode::LeftAlt}, false, KeyCommand::None},
      {{KeyCode::Tab, KeyCode::Return}, true, KeyCommand::Tab},
      {{KeyCode::Return}, true, KeyCommand::Enter},
      {{}, false, KeyCommand::None},
  };
  for (const Case& c : cases) {
    // Without this the keys of earlier cases would stay down, and Escape from the first would show
    // up in the later ones.
    Input::Reset();
    for (KeyCode k : c.keys) Input::SetKey(k, true);
    UICommand command;
    EXPECT_EQ(command.GetDefaultInput(), c.result);
    EXPECT_EQ(command.Key, c.key);
  }
}

TEST_F(UICommandTest, ThePointerIsInGuiCoordinates) {
  Engine::Input::SetMousePosition({10, 900});  // y up: near the top of a 960-high screen
  UICommand command;
  // No key is down, so the call reports no input, yet it fills in the pointer. The y axis is
  // flipped: 960 - 900 = 60.
  command.GetDefaultInput();
  EXPECT_EQ(command.MousePosition, Engine::Vector2(10, 60));
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
