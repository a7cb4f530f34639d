#include "ui/pages/MenuManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/pages/BlockScreen.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using Testing::Journal;
using Testing::MenuFixture;
using Testing::TestDialog;
using Testing::TestInOutDialog;
using Testing::TestInOutPage;
using Testing::TestPage;

// A manager that counts OnExit and lets tests set NeverEmpty.
class ExitMenu : public MenuManager {
 public:
  int exits = 0;
  void SetNever(bool v) { SetNeverEmpty(v); }

 protected:
  void OnExit() override {
    ++exits;
    MenuManager::OnExit();
  }
};

class MenuManagerTest : public MenuFixture {};

TEST_F(MenuManagerTest, NotHideablePageLeavesTheStackWhenAPageComesOver) {
  MenuManager& menu = NewMenu();
  TestPage& start = NewPage<TestPage>("Start");
  TestPage& game = NewPage<TestPage>("Game");
  TestPage& result = NewPage<TestPage>("Result");
  game.Hideable = false;
  Start();
  menu.Show(&start);
  Step();
  menu.Show(&game);
  Step();
  ASSERT_EQ(menu.TopPage(), &game);
  journal.clear();

  menu.Show(&result);
  Step();
  EXPECT_EQ(journal, (Journal{"Game.Hide(0,0)", "Result.Show(0)"}));
  EXPECT_EQ(menu.PageStackCount(), 2);
  EXPECT_EQ(menu.TopPage(), &result);
  EXPECT_TRUE(menu.IsInStack(static_cast<const MenuPage*>(&start)));
  EXPECT_FALSE(game.gameObject().ActiveSelf());
  EXPECT_TRUE(start.gameObject().ActiveSelf()) << "a covered, not VisibleOnTop page stays drawn";
}

TEST_F(MenuManagerTest, ShowingTheTopPageAgainDoesNothing) {
  MenuManager& menu = NewMenu();
  TestPage& start = NewPage<TestPage>("Start");
  int shows = 0;
  start.OnShow.Add([&](BasePage*, bool) { ++shows; });
  Start();
  menu.Show(&start);
  Step();
  menu.Show(&start);
  Step();
  EXPECT_EQ(journal, (Journal{"Start.Show(0)"}));
  EXPECT_EQ(shows, 1);
}

TEST_F(MenuManagerTest, BackThenShowLaysTheNewPageOverTheRevealedOneWithoutReshowing) {
  MenuManager& menu = NewMenu();
  TestInOutPage& start = NewPage<TestInOutPage>("Start");
  TestInOutPage& game = NewPage<TestInOutPage>("Game");
  TestInOutPage& result = NewPage<TestInOutPage>("Result");
  Start();
  menu.Show(&start);
  StepFrames(70);
  menu.Show(&game);
  StepFrames(70);
  journal.clear();

  // Game's out phase keeps the back busy, so the show is queued when it ends.
  menu.Back(&game);
  menu.Show(&result);
  StepFrames(150);
  EXPECT_EQ(journal, (Journal{"Game.Hide(0,0)", "Result.Show(0)"}));
  EXPECT_EQ(menu.PageStackCount(), 2);
  EXPECT_EQ(menu.TopPage(), &result);
}

TEST_F(MenuManagerTest, BackOnTheLastPage) {
  for (const bool neverEmpty : {true, false}) {
    SCOPED_TRACE(neverEmpty);
    TearDown();
    SetUp();
    ExitMenu& menu = NewMenu<ExitMenu>();
    TestPage& start = NewPage<TestPage>("Start");
    int exitEvents = 0;
    menu.Exit.Add([&](Engine::Object*, const Engine::EventArgs&) { ++exitEvents; });
    menu.SetNever(neverEmpty);
    Start();
    menu.Show(&start);
    Step();
    journal.clear();
    menu.Back();
    Step();
    EXPECT_EQ(menu.exits, 1);
    EXPECT_EQ(exitEvents, 1);
    if (neverEmpty) {
      EXPECT_TRUE(journal.empty());
      EXPECT_EQ(menu.TopPage(), &start);
    } else {
      EXPECT_EQ(journal, (Journal{"Start.Hide(0,0)"}));
      EXPECT_EQ(menu.PageStackCount(), 0);
    }
  }
}

TEST_F(MenuManagerTest, RefusedBackStillBlocksTheDialogBlockScreen) {
  MenuManager& menu = NewMenu();
  auto blocker = Engine::SceneObject::Create("DialogBlock", root_.Get());
  blocker->AddComponent<Engine::UI::RectTransform>();
  BlockScreen& block = blocker->AddComponent<BlockScreen>();
  menu.DialogBlockScreen = &block;
  TestPage& start = NewPage<TestPage>("Start");
  TestDialog& ask = NewPage<TestDialog>("Ask");
  Start();
  EXPECT_FALSE(block.IsBlocked());
  menu.Show(&start);
  Step();
  ask.ShowDialog(nullptr);
  Step();
  ASSERT_TRUE(block.IsBlocked());
  block.Unblock();

  start.Back();  // from a button of the covered page: refused
  Step();
  EXPECT_EQ(menu.TopDialog(), &ask);
  EXPECT_TRUE(block.IsBlocked());
}

TEST_F(MenuManagerTest, ShowingAPageUnderADialogLogsAndChangesNothing) {
  MenuManager& menu = NewMenu();
  TestPage& start = NewPage<TestPage>("Start");
  TestPage& store = NewPage<TestPage>("Store");
  TestDialog& ask = NewPage<TestDialog>("Ask");
  Start();
  menu.Show(&start);
  Step();
  ask.ShowDialog(nullptr);
  Step();
  menu.Show(&store);
  Step();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "can not show a page(Store) when showing a dialog(Ask).(page stack: Start/)"));
  EXPECT_EQ(menu.PageStackCount(), 1);
  EXPECT_EQ(menu.DialogStackCount(), 1);
}

TEST_F(MenuManagerTest, TwoShowsInOneFrameRunOneAfterTheOtherInRealTime) {
  MenuManager& menu = NewMenu();
  menu.Delay = 0.25f;
  TestInOutPage& first = NewPage<TestInOutPage>("First");
  TestInOutPage& second = NewPage<TestInOutPage>("Second");
  std::vector<std::string> events;
  first.In.Add([&](Engine::Object*, const Engine::EventArgs&) { events.push_back("First.In@" + std::to_string(Engine::Time::realtimeSinceStartup())); });
  second.In.Add([&](Engine::Object*, const Engine::EventArgs&) { events.push_back("Second.In@" + std::to_string(Engine::Time::realtimeSinceStartup())); });
  Start();
  Step(0.1);  // the queue was found empty: the next request waits Delay
  Engine::Time::SetTimeScale(0);
  const double t0 = Engine::Time::realtimeSinceStartup();
  menu.Show(&first);
  menu.Show(&second);
  for (int i = 0; i < 40; ++i) Step(0.05);
  ASSERT_EQ(events.size(), 2u);
  const double firstIn = std::stod(events[0].substr(events[0].find('@') + 1)) - t0;
  const double secondIn = std::stod(events[1].substr(events[1].find('@') + 1)) - t0;
  EXPECT_NEAR(firstIn, 0.25, 0.051) << "the first request waits Delay";
  // The second starts after the first's 1 s in phase, without a second Delay.
  EXPECT_GE(secondIn - firstIn, 1.0);
  EXPECT_LT(secondIn - firstIn, 1.0 + 0.25);
  EXPECT_EQ(menu.TopPage(), &second);
}

TEST_F(MenuManagerTest, VisibleOnTopInOutPageCoveredByPageOrDialog) {
  MenuManager& menu = NewMenu();
  TestInOutPage& start = NewPage<TestInOutPage>("Start");
  start.VisibleOnTop = true;
  TestInOutPage& store = NewPage<TestInOutPage>("Store");
  TestInOutDialog& ask = NewPage<TestInOutDialog>("Ask");
  ask.BackResult = GUI::DialogResult::Cancel;
  Start();
  menu.Show(&start);
  StepFrames(70);
  ASSERT_TRUE(start.IsVisible());

  // Covered by a dialog: hidden at once, shown again at once when it goes.
  journal.clear();
  ask.ShowDialog(nullptr);
  StepFrames(70);
  EXPECT_TRUE(start.gameObject().ActiveSelf());
  menu.Back();
  StepFrames(70);
  EXPECT_EQ(journal, (Journal{"Start.Hide(1,1)", "Ask.Show(0)", "Ask.Hide(0,0)", "Start.Show(1)"}));
  EXPECT_TRUE(start.IsVisible());

  // Covered by a page: plays its out phase, then goes off.
  menu.Show(&store);
  Step();
  EXPECT_TRUE(start.IsBusy());
  EXPECT_TRUE(start.gameObject().ActiveSelf());
  StepFrames(70);
  EXPECT_FALSE(start.gameObject().ActiveSelf());
  EXPECT_EQ(menu.TopPage(), &store);
}

TEST_F(MenuManagerTest, BackDuringAPhaseIsRefused) {
  MenuManager& menu = NewMenu();
  TestInOutPage& start = NewPage<TestInOutPage>("Start");
  TestInOutPage& store = NewPage<TestInOutPage>("Store");
  Start();
  menu.Show(&start);
  StepFrames(70);
  menu.Show(&store);
  Step();
  ASSERT_TRUE(store.IsBusy());
  EXPECT_FALSE(store.AllowBack());
  StepFrames(70);
  EXPECT_TRUE(store.AllowBack());
}

TEST_F(MenuManagerTest, IsolateAndRestorePageStates) {
  MenuManager& menu = NewMenu();
  TestPage& a = NewPage<TestPage>("A");
  TestPage& b = NewPage<TestPage>("B");
  TestPage& c = NewPage<TestPage>("C");
  Start();
  for (TestPage* p : {&a, &b, &c}) {
    menu.Show(p);
    Step();
  }
  b.gameObject().SetActive(false);
  menu.IsolateTopPage();
  EXPECT_FALSE(a.gameObject().ActiveSelf());
  EXPECT_TRUE(c.gameObject().ActiveSelf());
  menu.RestorePageStates();
  EXPECT_TRUE(a.gameObject().ActiveSelf());
  EXPECT_FALSE(b.gameObject().ActiveSelf());
  EXPECT_EQ(MenuManager::GetStackString({Engine::Ref<MenuPage>(&a), Engine::Ref<MenuPage>(&c)}), "C/A/");
}

}  // namespace
}  // namespace Tarvo::Framework::UI
