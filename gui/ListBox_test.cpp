// The list box in a frame: mouse, touch and key sequences as tables.
#include "gui/ListBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/input/Input.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

using Testing::Log;
namespace G = Engine::GUI;

// Ten labels 20 high in a 200 x 100 list: child i lies at y 20 i.
class ListBoxTest : public Testing::FrameFixture {
 protected:
  // Ten labels of 20 make 200 of content in a view 100 high, so the lower half is reached by
  // scrolling alone. The Step at the end runs a first frame before a test aims at a row by its
  // coordinates.
  void SetUp() override {
    FrameFixture::SetUp();
    frame.SetPosition({0, 0, 200, 100});
    host->frames = {&frame};
    for (int i = 0; i < 10; ++i) {
      auto l = std::make_shared<Label>();
      l->SetText("item " + std::to_string(i));
      l->SetHeight(20);
      list->Items().Add(l);
    }
    frame.Controls().Add(list);
    list->SelectionChanged.Add([this](BaseControl*, const Engine::EventArgs&) { log.push_back("SelectionChanged"); });
    list->SelectedClick.Add([this](BaseControl*, const Engine::EventArgs&) { log.push_back("SelectedClick"); });
    list->SelectedDoubleClick.Add([this](BaseControl*, const Engine::EventArgs&) { log.push_back("SelectedDoubleClick"); });
    Step();
  }
  // Touches put in through the static Input would otherwise outlive the test and reach the next
  // one.
  void TearDown() override {
    Engine::Input::Reset();
    FrameFixture::TearDown();
  }
  // Queues the event and no more; the caller's Step lets the list see it, so a press and a release
  // can share a frame or fall in two.
  void Mouse(G::EventType type, Engine::Vector2 p, G::EventModifiers m = G::EventModifiers::None) {
    G::Event e = G::Event::Mouse(type, p);
    e.modifiers = m;
    gui.Push(e);
  }
  void Click(Engine::Vector2 p, G::EventModifiers m = G::EventModifiers::None) {
    Mouse(G::EventType::MouseDown, p, m);
    Mouse(G::EventType::MouseUp, p, m);
    Step();
  }
  // Indices come in the order the selection holds them, not sorted, and the tests compare that
  // order. In single mode SelectedItems throws, so this serves the other two modes.
  std::vector<int> Selected() {
    std::vector<int> out;
    for (BaseControl* c : list->SelectedItems()) out.push_back(list->Items().IndexOf(c));
    return out;
  }
  // Goes straight to HandleCommand, so a changed selection shows without a Step, while the
  // scrolling that follows needs one.
  bool Key(KeyCommand key, bool shift = false) {
    UICommand c;
    c.Key = key;
    c.Shift = shift;
    return list->HandleCommand(c);
  }

  Frame frame{"main"};
  std::shared_ptr<ListBox> list = std::make_shared<ListBox>();
  Log log;
};

// The rows run in order on one list, and each starts from the selection and the click time the row
// before it left. Moving or dropping a row changes what the later ones should expect.
TEST_F(ListBoxTest, SingleSelectionByMouse) {
  struct Row {
    const char* what;
    std::function<void()> act;
    int selected;
    Log raised;
  };
  const Row rows[] = {
      {"a press alone selects nothing",
       [&] {
         Mouse(G::EventType::MouseDown, {10, 30});
         Step();
       },
       -1, {}},
      {"the release selects",
       [&] {
         Mouse(G::EventType::MouseUp, {10, 30});
         Step();
       },
       1, {"SelectionChanged"}},
      {"a second click soon after is a double click", [&] { Click({10, 30}); }, 1, {"SelectedDoubleClick"}},
      {"a later one a click",
       [&] {
         // These frames must outlast the DoubleClickInterval of 0.4, or the click would be logged
         // as a second double click.
         StepFrames(30);
         Click({10, 30});
       },
       1, {"SelectedClick"}},
      {"a release more than half an item away drops the candidate",
       [&] {
         // Child 2 spans y 40 to 60. The move from 50 to 61 is 11, over the half item of 10, so
         // child 1 stays selected.
         Mouse(G::EventType::MouseDown, {10, 50});
         Mouse(G::EventType::MouseUp, {10, 61});
         Step();
       },
       1, {}},
      {"a touch drag of more than 5 px drops it",
       [&] {
         Mouse(G::EventType::MouseDown, {10, 50});
         Step();
         Engine::Input::TouchDown(0, {10, 50});
         Step();
         // Ending the input frame after each Step keeps touch down, move and up in separate
         // frames, so the 6 px move is seen as a drag.
         Engine::Input::EndFrame();
         Engine::Input::TouchMove(0, {10, 56});
         Step();
         Engine::Input::EndFrame();
         Engine::Input::TouchUp(0, {10, 56});
         // The mouse release is exactly where the press was, so the mouse distance is 0 and the
         // touch drag alone can have dropped the candidate.
         Mouse(G::EventType::MouseUp, {10, 50});
         Step();
         Engine::Input::EndFrame();
       },
       1, {}},
      {"a small move still selects",
       [&] {
         // The move is 8, under the limit of 10, so child 2 is selected.
         Mouse(G::EventType::MouseDown, {10, 50});
         Mouse(G::EventType::MouseUp, {10, 58});
         Step();
       },
       2, {"SelectionChanged"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    log.clear();
    r.act();
    EXPECT_EQ(list->SelectedIndex(), r.selected);
    EXPECT_EQ(log, r.raised);
  }
  // The list has two bases, so the cast gives the IFocusable address that the frame hands back.
  EXPECT_EQ(frame.FocusedControl(), static_cast<IFocusable*>(list.get())) << "a selection focuses the list";
  EXPECT_THROW(list->SelectedItems(), Engine::InvalidOperationException);
  EXPECT_EQ(Testing::Thrown<Engine::InvalidOperationException>([&] { list->SelectedItems(); }),
            "The ListBox.SelectionMode property is set to SelectionMode.Single");
}

TEST_F(ListBoxTest, KeysInSingleModeAndTheAutoScroll) {
  EXPECT_TRUE(Key(KeyCommand::Down));
  EXPECT_EQ(list->SelectedIndex(), 0) << "nothing selected: child 0";
  EXPECT_TRUE(Key(KeyCommand::End));
  EXPECT_EQ(list->SelectedIndex(), 9);
  log.clear();
  EXPECT_TRUE(Key(KeyCommand::Down));
  EXPECT_EQ(list->SelectedIndex(), 9) << "at the last child Down changes nothing";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Key(KeyCommand::Left)) << "not a key of a vertical list";
  EXPECT_TRUE(Key(KeyCommand::Up));
  // No Step ran after End, so child 8 is the first keyed item the view has to follow; child 9
  // would have asked for 100.
  Step();
  EXPECT_FLOAT_EQ(list->ScrollPosition().y, 80) << "the keyed item in view: 8 x 20 + 20 - 100";
  EXPECT_TRUE(Key(KeyCommand::Home));
  Step();
  EXPECT_FLOAT_EQ(list->ScrollPosition().y, 0);
  // The log was cleared after End, and neither Down at the last child nor Left adds to it: the two
  // entries are Up and Home.
  EXPECT_EQ(log, (Log{"SelectionChanged", "SelectionChanged"}));
}

TEST_F(ListBoxTest, ExtendedAndMultipleSelection) {
  list->SelectionMode = SelectionMode::Extended;
  Click({10, 110 - 60}, G::EventModifiers::Shift);  // child 2, nothing selected yet
  EXPECT_TRUE(Selected().empty()) << "a shift-click with nothing selected changes nothing";
  Click({10, 50});
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  Step();
  list->SetScrollPosition({0, 20});
  Step();
  Click({10, 90}, G::EventModifiers::Shift);  // scrolled by 20: child 5
  // The range runs from the clicked child back to child 2, the one selected before, with the
  // clicked child first.
  EXPECT_EQ(Selected(), (std::vector<int>{5, 4, 3, 2}));
  // With the scroll of 20, y 50 is content y 70, inside child 3 (60 to 80). It leaves the middle
  // of the selection and the others keep their order.
  Click({10, 50}, G::EventModifiers::Control);  // child 3
  EXPECT_EQ(Selected(), (std::vector<int>{5, 4, 2}));
  EXPECT_TRUE(Key(KeyCommand::Down, true));
  // The selection grows below child 5, not below 2, its last entry, which would have given 3.
  EXPECT_EQ(Selected(), (std::vector<int>{5, 4, 2, 6}));
  EXPECT_FALSE(Key(KeyCommand::Down)) << "without Shift the multiple modes leave keys alone";

  // Changing the mode keeps what is selected, as the five entries below show. The scroll goes back
  // to 0 so that y 10 means child 0 again.
  list->SelectionMode = SelectionMode::Multiple;
  list->SetScrollPosition({0, 0});
  Step();
  Click({10, 10});
  EXPECT_EQ(Selected(), (std::vector<int>{5, 4, 2, 6, 0})) << "a click toggles";
  EXPECT_EQ(list->SelectedItem(), nullptr) << "only single mode has one selected item";
}

TEST_F(ListBoxTest, RemovedChildrenLeaveTheSelectionAndTheScrollbarRoomFollowsOrientation) {
  list->SetSelectedIndex(3);
  log.clear();
  list->Items().Remove(list->Items()[3].get());
  EXPECT_EQ(list->SelectedIndex(), -1);
  // In single mode the loss is raised during Remove, with no Step between.
  EXPECT_EQ(log, (Log{"SelectionChanged"}));
  list->SetSelectedIndex(42);
  EXPECT_EQ(list->SelectedIndex(), 8) << "past the end: the last";

  Step();
  // 200 less the default scrollbar thickness of 16.
  EXPECT_EQ(list->Items()[0]->RenderArea().width, 184.0f) << "clear of the vertical scrollbar";
  list->SetPadding(Thickness(4));
  EXPECT_EQ(list->Padding(), Thickness(4));
  list->SetOrientation(Orientation::Horizontal);
  // Padding() answers without the scrollbar's room. Room left behind on the old side would show
  // here as 4 + 16 = 20.
  EXPECT_EQ(list->Padding(), Thickness(4)) << "the room moved to the bottom with the orientation";
  list->SetScrollbarThickness(10);
  // The old 16 has to come out before the new 10 goes in; otherwise the side would read 4 + 16 -
  // 10 = 10.
  EXPECT_EQ(list->Padding(), Thickness(4));
}

}  // namespace
}  // namespace Tarvo::Framework::GUI
