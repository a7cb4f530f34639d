/*
 * Exercises the mask, the tutorial, its manager and the hole fade on small scenes built in code.
 * The fixture sets a 500 x 1000 screen and a canvas, helpers add masks, tutorials and pages, and
 * the tests step time by hand and look at anchors, active flags, the current page and the time
 * scale. Tutorials are built first and shown after a step, since their pages and targets must be
 * in place by then.
 */
#include "ui/tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "core/animation/Fading.h"
#include "ui/tutorial/HoleFadeScreen.h"
#include "ui/tutorial/ScreenMask.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using Testing::MenuFixture;
using Testing::TestDialog;
using Testing::TestPage;

// Gives the abstract Tutorial an availability the test can switch.
class AlwaysTutorial : public Tutorial {
 public:
  bool available = true;
  bool IsAvailable() override { return available; }
};

// Keeps the viewed ids in memory, so a test can read what the manager recorded.
class SetManager : public TutorialManager {
 public:
  std::set<int> viewed;
  void SetAsViewed(int id) override { viewed.insert(id); }
  bool IsViewed(int id) override { return viewed.count(id) > 0; }
};

class TutorialTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Engine::Input::Reset();
    // The flag is static and outlives a test; left true, it would make Show return at once in the
    // next one.
    Tutorial::IsShowing = false;
    Engine::UI::Screen::SetSize(500, 1000);
    canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::RectTransform>();
    canvas->AddComponent<Engine::UI::Canvas>();
  }
  void TearDown() override {
    Engine::Input::Reset();
    Tutorial::IsShowing = false;
    Engine::UI::Screen::SetSize(540, 960);
    MenuFixture::TearDown();
  }
  // One frame, then the input's end of frame as a backend does it.
  void Frame(double dt = 1.0 / 60.0) {
    Step(dt);
    Engine::Input::EndFrame();
  }
  ScreenMask& NewMask() {
    auto object = Engine::SceneObject::Create("Mask", canvas.Get());
    object->AddComponent<Engine::UI::RectTransform>();
    return object->AddComponent<ScreenMask>();
  }
  TutorialPage& NewTutorialPage(AlwaysTutorial& t, const std::string& name) {
    auto object = Engine::SceneObject::Create(name, &t.gameObject());
    TutorialPage& page = object->AddComponent<TutorialPage>();
    // The order of these calls is the order in which the pages show.
    t.Pages.push_back(&page);
    return page;
  }
  AlwaysTutorial& NewTutorial(Engine::SceneObject* parent = nullptr) {
    auto object = Engine::SceneObject::Create("Tutorial", parent);
    return object->AddComponent<AlwaysTutorial>();
  }
  Engine::Ref<Engine::SceneObject> canvas;
};

TEST_F(TutorialTest, MaskPlacesTheFourBandsAroundTheArea) {
  ScreenMask& mask = NewMask();
  mask.Mask(Engine::Rect(100, 200, 50, 60));
  const auto anchors = [&](const char* band) {
    auto* rt = mask.Band(band);
    return std::make_pair(rt->anchorMin(), rt->anchorMax());
  };
  // Fractions of the screen: x 100 to 150 of 500 is 0.2 to 0.3, and y 200 to 260 of 1000 is 0.2 to
  // 0.26.
  EXPECT_EQ(anchors("Top"), std::make_pair(Engine::Vector2(0, 0), Engine::Vector2(1, 0.2f)));
  EXPECT_EQ(anchors("Bottom"), std::make_pair(Engine::Vector2(0, 0.26f), Engine::Vector2(1, 1)));
  EXPECT_EQ(anchors("Left"), std::make_pair(Engine::Vector2(0, 0.2f), Engine::Vector2(0.2f, 0.26f)));
  EXPECT_EQ(anchors("Right"), std::make_pair(Engine::Vector2(0.3f, 0.2f), Engine::Vector2(1, 0.26f)));
  EXPECT_EQ(mask.Hole()->anchorMin(), Engine::Vector2(0.2f, 0.2f));
  EXPECT_TRUE(mask.enabled());

  // The empty area leaves only "Bottom", over the whole screen.
  mask.Mask(Engine::Rect(0, 0, 0, 0));
  // Top has no height, Left has neither width nor height, and Right has no height, so SetPosition
  // switches them off.
  for (const char* band : {"Top", "Left", "Right"}) EXPECT_FALSE(mask.Band(band)->gameObject().ActiveSelf()) << band;
  EXPECT_TRUE(mask.Band("Bottom")->gameObject().ActiveSelf());
  EXPECT_FALSE(mask.Hole()->gameObject().ActiveSelf());

  // A null element is logged and ends in Unmask, so even the band that covered the screen goes.
  mask.Mask(static_cast<Engine::UI::RectTransform*>(nullptr));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Invalid element to mask"));
  EXPECT_FALSE(mask.Band("Bottom")->gameObject().ActiveSelf());
}

TEST_F(TutorialTest, PagesAdvanceEachByItsOwnRule) {
  AlwaysTutorial& t = NewTutorial(canvas.Get());
  // 1: a button page; 2: a hole page; 3: a timed page.
  TutorialPage& byButton = NewTutorialPage(t, "ByButton");
  auto buttonObject = Engine::SceneObject::Create("Target", canvas.Get());
  buttonObject->AddComponent<Engine::UI::RectTransform>();
  auto& button = buttonObject->AddComponent<Engine::UI::Button>();
  byButton.TargetButton = &button;
  TutorialPage& byHole = NewTutorialPage(t, "ByHole");
  byHole.HandleClick = true;
  byHole.Mask = &NewMask();
  auto holeObject = Engine::SceneObject::Create("HoleTarget", canvas.Get());
  auto& holeTarget = holeObject->AddComponent<Engine::UI::RectTransform>();
  holeTarget.SetSizeDelta({100, 100});  // centred: (200..300, 450..550) on 500 x 1000
  byHole.TargetMask = &holeTarget;
  TutorialPage& byTime = NewTutorialPage(t, "ByTime");
  // The two limits lie far apart, so that an advance soon after 1 second can come only from the
  // key and not from the timeout.
  byTime.MinDuration = 1.0f;
  byTime.MaxDuration = 3.0f;
  Step();
  Engine::UI::CanvasUpdate::Update();  // lays the canvas over the screen

  t.Show();
  ASSERT_TRUE(Tutorial::IsShowing);
  // The page routine runs inside Show up to its first wait, and the first page has none, so no
  // frame is needed here.
  EXPECT_EQ(t.CurrentPage(), &byButton);
  Engine::Input::SetKey(Engine::KeyCode::Space, true);
  // Ten seconds exceed the default MaxDuration of 5, which shows that a page with a button has no
  // timer running.
  for (int i = 0; i < 10; ++i) Frame(1.0);
  EXPECT_EQ(t.CurrentPage(), &byButton) << "keys and time do not move a button page";
  Engine::Input::SetKey(Engine::KeyCode::Space, false);
  Engine::UI::EventSystem::Click(button.gameObject());
  Frame();
  EXPECT_EQ(t.CurrentPage(), &byHole);

  Engine::Input::TouchDown(1, {20, 20});  // caught by a band
  Frame();
  Engine::Input::TouchUp(1, {20, 20});
  Frame();
  EXPECT_EQ(t.CurrentPage(), &byHole);
  // This point is the centre of the hole, while (20, 20) above lay outside it on both axes.
  Engine::Input::TouchDown(2, {250, 500});
  Frame();
  Engine::Input::TouchUp(2, {250, 500});
  Frame();  // the next page comes after the Interval wait, in the next frame
  EXPECT_EQ(t.CurrentPage(), &byTime);

  // Half a second passes before the key goes down, and two more frames bring the page to about 0.7
  // seconds, still under MinDuration. The key stays down, so the four frames after that cross 1
  // second and end the show.
  for (int i = 0; i < 5; ++i) Frame(0.1);
  Engine::Input::SetKey(Engine::KeyCode::Space, true);
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(t.CurrentPage(), &byTime) << "no early advance before MinDuration";
  for (int i = 0; i < 4; ++i) Frame(0.1);
  EXPECT_EQ(t.CurrentPage(), nullptr) << "a key after MinDuration advances";
  EXPECT_FALSE(Tutorial::IsShowing);
}

TEST_F(TutorialTest, TimeScaleZeroRunsPagesInRealTimeAndIsRestored) {
  AlwaysTutorial& t = NewTutorial();
  t.TimeScale = 0;
  NewTutorialPage(t, "Only").MaxDuration = 2.0f;
  Step();
  // Set before Show, so this is the value that must come back, not the default of 1.
  Engine::Time::SetTimeScale(0.5f);
  t.Show();
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
  // Three frames of one second pass the 2 second limit although the time scale is 0, so the page
  // timer cannot depend on scaled time.
  for (int i = 0; i < 3; ++i) Frame(1.0);
  EXPECT_FALSE(Tutorial::IsShowing);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
}

TEST_F(TutorialTest, DestroyedMidShowTheTutorialGivesBackTheScreenTheKeysAndTheTimeScale) {
  AlwaysTutorial& t = NewTutorial(canvas.Get());
  t.TimeScale = 0.25f;
  TutorialPage& page = NewTutorialPage(t, "ByButton");
  auto buttonObject = Engine::SceneObject::Create("Target", canvas.Get());
  auto& target = buttonObject->AddComponent<Engine::UI::RectTransform>();
  target.SetSizeDelta({100, 100});
  auto& button = buttonObject->AddComponent<Engine::UI::Button>();
  page.TargetButton = &button;
  // The same object is button and mask target, so this one page hooks both a click listener and a
  // mask, and both have to be undone.
  page.TargetMask = &target;
  ScreenMask& mask = NewMask();
  page.Mask = &mask;
  Step();
  Engine::UI::CanvasUpdate::Update();
  // Differs from the tutorial's 0.25 and from the default of 1, so the check below can tell which
  // value was restored.
  Engine::Time::SetTimeScale(0.75f);
  t.Show();
  Frame();
  ASSERT_TRUE(Tutorial::IsShowing);
  ASSERT_TRUE(mask.Band("Bottom")->gameObject().ActiveSelf());

  Engine::Destroy(t.gameObject());
  Frame();
  EXPECT_FALSE(Tutorial::IsShowing) << "the back key is heard again";
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.75f);
  EXPECT_FALSE(mask.Band("Bottom")->gameObject().ActiveSelf()) << "the screen is unmasked";
  EXPECT_EQ(mask.VisibleElement(), nullptr);
  // The button outlives the tutorial, whose listener was removed in OnDestroy.
  Engine::UI::EventSystem::Click(button.gameObject());  // reaches no destroyed tutorial
  Frame();

  AlwaysTutorial& next = NewTutorial();
  NewTutorialPage(next, "Only");
  Step();
  next.Show();
  // Had IsShowing stayed true, Show would have returned at once and there would be no current
  // page.
  EXPECT_EQ(next.CurrentPage(), next.Pages[0].Get()) << "another tutorial can show";
}

TEST_F(TutorialTest, ManagerRecordsATutorialItCouldNotShowAndCanShowRightAfterThePageShows) {
  MenuManager& menu = NewMenu();
  TestPage& start = NewPage<TestPage>("Start");
  TestDialog& ask = NewPage<TestDialog>("Ask");
  Start();
  auto managerObject = Engine::SceneObject::Create("Tutorials");
  // The manager collects its tutorials and reads their ids in Awake, so the object stays inactive
  // until the child and its id are set.
  managerObject->SetActive(false);
  auto& manager = managerObject->AddComponent<SetManager>();
  AlwaysTutorial& first = NewTutorial(managerObject.Get());
  first.Id = 7;
  first.Page = &start;
  NewTutorialPage(first, "P");
  managerObject->SetActive(true);

  menu.Show(&start);
  Step();
  // The dialog makes the test for the top page fail, so only the 0.4 second allowance after the
  // page's appearance can let the tutorial through.
  ask.ShowDialog(nullptr);
  Step();
  // Shown a moment ago: the tutorial may come although a dialog covers the page.
  Tutorial::IsShowing = true;  // another tutorial is up
  manager.ShowIfAvailable();
  Step(0.25);
  // The id is recorded although no page came up, because the manager records it after Show
  // whatever Show did.
  EXPECT_EQ(manager.viewed, (std::set<int>{7}));
  EXPECT_EQ(first.CurrentPage(), nullptr) << "Show did nothing while another tutorial showed";
}

TEST_F(TutorialTest, HoleFadeOutEndsCoveredAndFadeInEndsOpen) {
  auto object = Engine::SceneObject::Create("HoleFade", canvas.Get());
  // Kept inactive until the fader, its times and the mask are there, because HoleFadeScreen looks
  // up both components in Awake.
  object->SetActive(false);
  object->AddComponent<Engine::UI::RectTransform>();
  auto& fading = object->AddComponent<Fading>();
  fading.FadeInTime = fading.FadeOutTime = 1.0f;
  ScreenMask& mask = object->AddComponent<ScreenMask>();
  auto& hole = object->AddComponent<HoleFadeScreen>();
  object->SetActive(true);
  // Centred on the screen of 500 x 1000 with aspect 1: twice max(500, 1000) square.
  EXPECT_EQ(hole.FillRect().size(), Engine::Vector2(2000, 2000));

  hole.FadeOut({100, 100});
  EXPECT_EQ(hole.FillRect().size(), Engine::Vector2(2 * 1800, 2 * 1800)) << "off-centre holes need a larger fill";
  // Three seconds are well past the one second fade, so Update has reached its end state and
  // disabled the component.
  for (int i = 0; i < 30; ++i) Step(0.1);
  EXPECT_FALSE(hole.enabled());
  EXPECT_TRUE(mask.Band("Bottom")->gameObject().ActiveSelf());
  for (const char* band : {"Top", "Left", "Right"}) EXPECT_FALSE(mask.Band(band)->gameObject().ActiveSelf()) << band;

  hole.FadeIn({250, 500});
  // A tenth of the fade has passed, so alpha is below 1 and the hole has a size.
  Step(0.1);
  EXPECT_TRUE(mask.Hole()->gameObject().ActiveSelf()) << "the hole opens from the point";
  for (int i = 0; i < 30; ++i) Step(0.1);
  // The end of a fade in is Unmask, so here Bottom is hidden as well, unlike after the fade out.
  for (const char* band : {"Top", "Bottom", "Left", "Right"}) EXPECT_FALSE(mask.Band(band)->gameObject().ActiveSelf()) << band;
}

}  // namespace
}  // namespace Tarvo::Framework::UI
