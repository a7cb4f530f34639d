// Controls, menus and screens whose linked children, frames or components go
// away: what is gone reads as missing at once, and the next frames run on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "gui/ListBox.h"
#include "gui/Menu.h"
#include "gui/TestAudioController.h"
#include "gui/testing/ControlsTestSupport.h"
#include "gui/testing/GuiTestSupport.h"

namespace Tarvo::Framework::GUI {
namespace {

namespace G = Engine::GUI;
using Testing::Log;

// LostCase names the fixture in its function type, and the fixture takes LostCase as its
// parameter, so one of them has to be declared ahead.
class LostGuiTest;

// One scenario. The name becomes the test's name, so it must be unique and hold only letters,
// digits and underscores; run gets the fixture by reference, which is why the fixture's helpers
// are public.
struct LostCase {
  std::string name;
  std::function<void(LostGuiTest&)> run;
};

// Ten labels 20 high in a 200 x 100 list: child i lies at y 20 i.
class LostGuiTest : public Testing::FrameFixture, public ::testing::WithParamInterface<LostCase> {
 public:
  using FrameFixture::Step;
  void TearDown() override {
    Engine::Input::Reset();
    FrameFixture::TearDown();
  }
  // Call it once per case: a second call would add ten more labels and another log handler. The
  // log records SelectionChanged and nothing else.
  ListBox& List(SelectionMode mode) {
    frame.SetPosition({0, 0, 200, 100});
    host->frames = {&frame};
    for (int i = 0; i < 10; ++i) {
      auto l = std::make_shared<Label>();
      l->SetText("item " + std::to_string(i));
      l->SetHeight(20);
      list->Items().Add(l);  // the list holds the only reference
    }
    frame.Controls().Add(list);
    list->SelectionMode = mode;
    list->SelectionChanged.Add([this](BaseControl*, const Engine::EventArgs&) { log.push_back("SelectionChanged"); });
    Step();
    return *list;
  }
  void Mouse(G::EventType type, Engine::Vector2 p, G::EventModifiers m = G::EventModifiers::None) {
    G::Event e = G::Event::Mouse(type, p);
    e.modifiers = m;
    gui.Push(e);
  }
  // Aims at the middle of a row, not at a given item: after a removal the same number hits the
  // next label. Rows 0 to 4 lie inside the view 100 high, as nothing here scrolls.
  void Click(int child, G::EventModifiers m = G::EventModifiers::None) {
    const Engine::Vector2 p{10, 20.0f * static_cast<float>(child) + 10};
    Mouse(G::EventType::MouseDown, p, m);
    Mouse(G::EventType::MouseUp, p, m);
    Step();
  }
  // Reads through every selected pointer, so an entry left behind by a removed label would be a
  // read of freed memory. Texts are compared because indices shift when a child leaves.
  std::vector<std::string> SelectedTexts() {
    std::vector<std::string> out;
    for (BaseControl* c : list->SelectedItems()) out.push_back(dynamic_cast<Label&>(*c).Text());
    return out;
  }

  Frame frame{"main"};
  std::shared_ptr<ListBox> list = std::make_shared<ListBox>();
  Log log;
};

TEST_P(LostGuiTest, WhatIsGoneReadsAsMissing) { GetParam().run(*this); }

// Nothing is built here but the names and the functions; each function makes its own controls when
// its test runs.
std::vector<LostCase> Cases() {
  return {
      {"MultipleSelectionLosesARemovedItemAtOnce",
       [](LostGuiTest& t) {
         ListBox& list = t.List(SelectionMode::Multiple);
         t.Click(0);
         t.Click(2);
         t.Click(4);
         ASSERT_EQ(t.SelectedTexts(), (std::vector<std::string>{"item 0", "item 2", "item 4"}));
         t.log.clear();
         list.Items().Remove(list.Items()[2].get());  // freed here
         EXPECT_EQ(t.SelectedTexts(), (std::vector<std::string>{"item 0", "item 4"})) << "before any frame";
         t.Step();
         // The multiple modes prune at once but leave the event to the next Render, so the log has
         // its single entry after the Step.
         EXPECT_EQ(t.log, (Log{"SelectionChanged"})) << "reported once, by the next frame";
         t.Click(3);
         EXPECT_EQ(t.SelectedTexts(), (std::vector<std::string>{"item 0"})) << "the rows moved up: row 3 holds item 4, toggled off";
       }},
      {"ExtendedSelectionIsEmptiedByAClear",
       [](LostGuiTest& t) {
         ListBox& list = t.List(SelectionMode::Extended);
         t.Click(1);
         t.Click(3, G::EventModifiers::Shift);
         // The shift-click on row 3 extends from row 1, which gives rows 1, 2 and 3.
         ASSERT_EQ(list.SelectedItems().size(), 3u);
         list.Items().Clear();
         EXPECT_TRUE(list.SelectedItems().empty());
         // Draws a frame with no children left; there is nothing to compare, it just has to run
         // through.
         t.Step();
       }},
      {"APressCandidateRemovedBeforeTheReleaseSelectsNothing",
       [](LostGuiTest& t) {
         ListBox& list = t.List(SelectionMode::Single);
         t.Mouse(G::EventType::MouseDown, {10, 70});  // child 3
         t.Step();
         list.Items().Remove(list.Items()[3].get());
         t.Mouse(G::EventType::MouseUp, {10, 70});  // now child 4 lies there
         // The release is at the very place of the press, so distance does not drop the candidate.
         // Had the list kept just the index 3, the label that moved up into it would be selected
         // now.
         t.Step();
         EXPECT_EQ(list.SelectedIndex(), -1);
         EXPECT_TRUE(t.log.empty());
       }},
      {"AMenuForgetsADestroyedFrame",
       [](LostGuiTest& t) {
         auto view = std::make_unique<Frame>("view");
         auto dialog = std::make_unique<Frame>("dialog");
         Menu menu({view.get(), dialog.get()});
         menu.ShowFrame("view");
         // ShowFrame merely notes the request; the Update after it puts the frame on the stack.
         // The dialog below needs the same pair of calls.
         menu.Update();
         menu.ShowDialog("dialog");
         menu.Update();
         ASSERT_EQ(menu.TopDialog(), dialog.get());
         dialog.reset();
         // No Update has run since the reset, so the dialog must have left the stack as it was
         // destroyed.
         EXPECT_EQ(menu.TopDialog(), nullptr);
         EXPECT_EQ(menu.FindFrame("dialog"), nullptr);
         menu.Update();
         EXPECT_THROW(menu.ShowDialog("dialog"), Engine::ArgumentException) << "no such frame any more";
         view.reset();
         EXPECT_EQ(menu.TopFrame(), nullptr);
         menu.Update();
         // With no view on the stack Back returns without noting a request, and the Update after
         // it finds nothing to do.
         menu.Back();
         menu.Update();
       }},
      {"AMenuDestroyedFirstLetsItsFramesGo",
       [](LostGuiTest&) {
         Frame view("view");
         {
           Menu menu({&view});
           menu.ShowFrame("view");
           menu.Update();
         }
         EXPECT_EQ(view.Menu(), nullptr);
         // The constructor throws for a frame that still has a menu, so getting past this line
         // already shows that the first menu let go.
         Menu next({&view});  // free to join another
         EXPECT_EQ(view.Menu(), &next);
       }},
      {"TheAudioTestScreenWithoutItsController",
       [](LostGuiTest& t) {
         Engine::SceneObject& o = *Engine::SceneObject::Create("audio");
         // Kept inactive until the triggers are set, so the screen becomes active with both of
         // them in place: two triggers, two buttons.
         o.SetActive(false);
         auto& controller = o.AddComponent<Audio::AudioController>();
         controller.Triggers = {"calm", "battle"};
         auto& screen = o.AddComponent<Audio::TestAudioController>();
         o.SetActive(true);
         t.Step();
         ASSERT_EQ(screen.Buttons().size(), 2u);
         Engine::Destroy(controller);
         t.Step();
         t.Step();
         // The buttons are still there after their controller has gone. Raising Click directly
         // reaches the handler without a mouse position.
         screen.Buttons()[1]->Click.Raise(screen.Buttons()[1].get(), Engine::EventArgs::Empty);
         t.Step();
         EXPECT_EQ(screen.CurrentDetails().Text(), "");
       }},
  };
}

// Names the tests after the cases, so a failure shows the scenario instead of an index.
INSTANTIATE_TEST_SUITE_P(Gui, LostGuiTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvo::Framework::GUI
