// References set in the scene that are destroyed from outside: each case destroys
// the target, runs frames and checks that the component behaves as it does when
// the reference was never set (under AddressSanitizer a dangling read fails).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/animation/Fading.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/animation/UIAnimations.h"
#include "ui/animation/ImageFillText.h"
#include "ui/animation/LinearText.h"
#include "ui/animation/LinearTextSound.h"
#include "ui/animation/SliderText.h"
#include "ui/pages/BlockScreen.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/InfoDialog.h"
#include "ui/pages/MainMenu.h"
#include "ui/pages/PauseMenu.h"
#include "ui/testing/UiTestSupport.h"
#include "ui/tutorial/ScreenMask.h"
#include "ui/tutorial/Tutorial.h"

namespace Tarvo::Framework::UI {
namespace {

using Testing::MenuFixture;
using Testing::TestDialog;
using Testing::TestPage;
using Type = Dialog::DialogElementType;

class AlwaysTutorial : public Tutorial {
 public:
  bool IsAvailable() override { return true; }
};

class MemoryTutorials : public TutorialManager {
 public:
  void SetAsViewed(int) override {}
  bool IsViewed(int) override { return false; }
};

class MissingReferenceTest;

struct Case {
  const char* name;
  std::function<void(MissingReferenceTest&)> run;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MissingReferenceTest : public MenuFixture, public testing::WithParamInterface<Case> {
 public:
  void SetUp() override {
    MenuFixture::SetUp();
    Engine::Input::Reset();
    Tutorial::IsShowing = false;
  }
  void TearDown() override {
    Engine::Input::Reset();
    Tutorial::IsShowing = false;
    Engine::Time::SetTimeScale(1);
    MenuFixture::TearDown();
  }
  Engine::SceneObject& Element(const std::string& name, Engine::SceneObject* parent = nullptr) {
    auto object = Engine::SceneObject::Create(name, parent);
    object->AddComponent<Engine::UI::RectTransform>();
    return *object;
  }
  template <class C>
  C& Add(const std::string& name, Engine::SceneObject* parent = nullptr) {
    return Element(name, parent).AddComponent<C>();
  }
  Engine::UI::Text& AddText(Dialog& dialog, Type type) {
    auto& text = Add<Engine::UI::Text>(std::to_string(static_cast<int>(type)), &dialog.gameObject());
    dialog.Elements.push_back({type, &text, nullptr});
    return text;
  }
  // A menu with a start page on show, and its dialogs.
  TestPage& StartMenu() {
    NewMenu();
    TestPage& start = NewPage<TestPage>("Start");
    Start();
    menu_->Show(&start);
    Step();
    return start;
  }
  // The animation A of `host` drives `target`, which it plays a frame on.
  template <class A>
  A& Animate(Engine::SceneObject& host, Engine::SceneObject& target) {
    A& a = host.AddComponent<A>();
    a.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    a.SetTarget(&target);
    a.Replay(0);
    Step(0.25);
    return a;
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      Step(dt);
      Engine::Input::EndFrame();
    }
  }
  using MenuFixture::logs;
  using MenuFixture::menu_;
  using MenuFixture::NewMenu;
  using MenuFixture::NewPage;
  using MenuFixture::Start;
  using MenuFixture::Step;
};

// ---- animations ------------------------------------------------------------------

void CanvasAlphaTarget(MissingReferenceTest& t) {
  auto& host = t.Element("Host");
  auto& target = t.Element("Target");
  auto& group = target.AddComponent<Engine::UI::CanvasGroup>();
  auto& a = t.Animate<CanvasAlphaAnimation>(host, target);
  EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
  Engine::Destroy(group);
  t.Frames(3);
  EXPECT_TRUE(a.IsPlaying);
}

void ColorTarget(MissingReferenceTest& t) {
  auto& host = t.Element("Host");
  auto& target = t.Element("Target");
  auto& image = target.AddComponent<Engine::UI::Image>();
  auto& a = t.Animate<ColorAnimation>(host, target);
  EXPECT_FLOAT_EQ(image.color().a, 0.25f);
  Engine::Destroy(image);
  t.Frames(3);
  EXPECT_TRUE(a.IsPlaying);
}

void ColorBlendTarget(MissingReferenceTest& t) {
  auto& host = t.Element("Host");
  auto& target = t.Element("Target");
  Engine::Ref<Engine::UI::Image> image = &target.AddComponent<Engine::UI::Image>();
  t.Animate<ColorBlendAnimation>(host, target);
  Engine::Destroy(target);  // the whole object
  t.Frames(3);
  EXPECT_FALSE(image);
}

void RectTransformTarget(MissingReferenceTest& t) {
  auto& host = t.Element("Host");
  auto& target = t.Element("Target");
  auto& a = t.Animate<RectTransformAnimation>(host, target);
  EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(target)->anchorMin().x, 0.25f);
  Engine::Destroy(target);
  t.Frames(2);
  EXPECT_TRUE(t.logs.Contains(Engine::LogLevel::Error, "RectTransformAnimation needs a RectTransform component"))
      << "as without a target: logged at each evaluation";
  EXPECT_EQ(Engine::UI::RectTransform::Of(host)->anchorMin().x, 0.0f) << "its own element is not driven instead";
  EXPECT_TRUE(a.IsPlaying);
}

// ---- value displays ----------------------------------------------------------------

void ImageFillTextImage(MissingReferenceTest& t) {
  auto& host = t.Element("Host");
  auto& label = host.AddComponent<Engine::UI::Text>();
  auto& fillText = host.AddComponent<ImageFillText>();
  auto& image = t.Add<Engine::UI::Image>("Image");
  fillText.Image = &image;
  image.SetFillAmount(0.5f);
  t.Frames(1);
  EXPECT_EQ(label.text(), "50");
  Engine::Destroy(image.gameObject());
  t.Frames(30);
  EXPECT_EQ(label.text(), "50") << "the text stays as it was";
}

void SliderTextSlider(MissingReferenceTest& t) {
  auto& host = t.Element("Host");
  auto& label = host.AddComponent<Engine::UI::Text>();
  auto& sliderText = host.AddComponent<SliderText>();
  auto& slider = t.Add<Engine::UI::Slider>("Slider");
  sliderText.Slider = &slider;
  slider.SetValue(0.5f);
  t.Frames(1);
  EXPECT_EQ(label.text(), "0.50");
  Engine::Destroy(slider);
  t.Frames(3);
  EXPECT_EQ(label.text(), "0.50");
}

void LinearTextSoundCounter(MissingReferenceTest& t) {
  Engine::HeadlessAudio device;
  auto& host = t.Element("Host");
  auto& audio = host.AddComponent<Engine::AudioSource>();
  audio.SetClip(std::make_shared<Engine::AudioClip>("Tick", 10.0f));
  auto& sound = host.AddComponent<LinearTextSound>();
  auto& gone = t.Element("Gone").AddComponent<LinearText>();
  auto& kept = t.Element("Kept").AddComponent<LinearText>();
  sound.Texts = {&gone, &kept};
  gone.Set(0, 1000, 10);
  t.Frames(1);
  EXPECT_TRUE(audio.isPlaying());
  Engine::Destroy(gone.gameObject());
  t.Frames(2);
  EXPECT_FLOAT_EQ(audio.volume(), 0.0f) << "no counter counts: the sound stops";
  kept.Set(0, 1000, 10);
  t.Frames(2);
  EXPECT_TRUE(audio.isPlaying());
  EXPECT_GT(audio.volume(), 0.0f) << "the one left still counts";
}

// ---- tutorial ----------------------------------------------------------------------

struct TutorialScene {
  AlwaysTutorial* tutorial = nullptr;
  TutorialPage* first = nullptr;
  TutorialPage* second = nullptr;
  Engine::UI::Button* button = nullptr;
};

// Two pages: the first waits for a button, the second for its time.
TutorialScene NewTutorial(MissingReferenceTest& t) {
  TutorialScene s;
  auto& object = t.Element("Tutorial");
  s.tutorial = &object.AddComponent<AlwaysTutorial>();
  s.first = &t.Add<TutorialPage>("First", &object);
  s.second = &t.Add<TutorialPage>("Second", &object);
  s.second->MaxDuration = 1.0f;
  s.tutorial->Pages = {s.first, s.second};
  s.button = &t.Add<Engine::UI::Button>("Target");
  s.first->TargetButton = s.button;
  return s;
}

void TutorialMidShowThenClick(MissingReferenceTest& t) {
  TutorialScene s = NewTutorial(t);
  t.Frames(1);
  s.tutorial->Show();
  ASSERT_EQ(s.tutorial->CurrentPage(), s.first);
  Engine::Destroy(s.tutorial->gameObject());
  t.Frames(1);
  s.button->onClick().Raise();
  t.Frames(3);
}

void TutorialPageOnShow(MissingReferenceTest& t) {
  TutorialScene s = NewTutorial(t);
  auto& info = t.Add<TutorialInfoPanel>("Info");
  s.first->Info = &info;
  t.Frames(1);
  s.tutorial->Show();
  ASSERT_TRUE(info.gameObject().ActiveSelf());
  Engine::Destroy(*s.first);
  t.Frames(2);
  EXPECT_EQ(s.tutorial->CurrentPage(), s.second) << "the lost page is skipped";
  s.button->onClick().Raise();  // the lost page's button is no longer heard
  t.Frames(1);
  EXPECT_EQ(s.tutorial->CurrentPage(), s.second);
  t.Frames(80);
  EXPECT_EQ(s.tutorial->CurrentPage(), nullptr);
  EXPECT_FALSE(Tutorial::IsShowing);
}

void TutorialPageBeforeItsTurn(MissingReferenceTest& t) {
  TutorialScene s = NewTutorial(t);
  s.tutorial->Interval = 0.5f;
  t.Frames(1);
  s.tutorial->Show();
  s.button->onClick().Raise();  // on to the second page after the interval
  Engine::Destroy(*s.second);
  t.Frames(60);
  EXPECT_EQ(s.tutorial->CurrentPage(), nullptr);
  EXPECT_FALSE(Tutorial::IsShowing) << "a page lost during the interval ends a show it was the last of";
}

void TutorialMenuPage(MissingReferenceTest& t) {
  t.StartMenu();
  TestPage& page = t.NewPage<TestPage>("Page");
  auto& managerObject = t.Element("Tutorials");
  managerObject.SetActive(false);
  auto& tutorial = t.Add<AlwaysTutorial>("Tutorial", &managerObject);
  tutorial.Page = &page;
  auto& manager = managerObject.AddComponent<MemoryTutorials>();
  managerObject.SetActive(true);
  Engine::Destroy(page);
  t.Frames(1);
  manager.ShowIfAvailable();
  t.Frames(1);
  EXPECT_TRUE(Tutorial::IsShowing) << "as without a page: shown at once";
}

void TutorialPageInfoPanel(MissingReferenceTest& t) {
  TutorialScene s = NewTutorial(t);
  auto& info = t.Add<TutorialInfoPanel>("Info");
  s.first->Info = &info;
  Engine::Destroy(info.gameObject());
  t.Frames(1);
  s.tutorial->Show();
  t.Frames(1);
  s.button->onClick().Raise();
  t.Frames(1);
  EXPECT_EQ(s.tutorial->CurrentPage(), s.second);
}

void TutorialInfoPanelTexts(MissingReferenceTest& t) {
  auto& info = t.Add<TutorialInfoPanel>("Info");
  auto& title = t.Add<Engine::UI::Text>("Title", &info.gameObject());
  auto& message = t.Add<Engine::UI::Text>("Message", &info.gameObject());
  auto& extra = t.Add<Engine::UI::Text>("Extra", &info.gameObject());
  info.Title = &title;
  info.Message = &message;
  info.Texts = {&extra};
  Engine::Destroy(title);
  Engine::Destroy(extra);
  t.Frames(1);
  info.Clear();
  info.SetTitle("title", false);
  info.SetText(0, "extra", false);
  info.SetMessage("message", false);
  EXPECT_EQ(message.text(), "message");
}

// ---- dialogs and menus -------------------------------------------------------------

void InfoDialogMediumDialog(MissingReferenceTest& t) {
  t.StartMenu();
  TestDialog& small = t.NewPage<TestDialog>("Small");
  Engine::UI::Text& smallMessage = t.AddText(small, Type::Message);
  TestDialog& medium = t.NewPage<TestDialog>("Medium");
  auto host = Engine::SceneObject::Create("Info");
  host->SetActive(false);
  InfoDialog& info = host->AddComponent<InfoDialog>();
  info.SmallDialog = &small;
  info.MediumDialog = &medium;
  info.StartUpDelay = 0;
  host->SetActive(true);
  Engine::Destroy(medium);
  t.Frames(1);
  InfoDialog::Show("t", "lost", InfoDialog::DialogSize::Medium, 0);
  InfoDialog::Show("t", "shown", InfoDialog::DialogSize::Small, 0);
  t.Frames(3);
  EXPECT_EQ(smallMessage.text(), "shown") << "the message for the lost dialog is dropped, the next comes";
  EXPECT_EQ(InfoDialog::PendingCount(), 0);
}

void InfoDialogShowingDialog(MissingReferenceTest& t) {
  t.StartMenu();
  TestDialog& small = t.NewPage<TestDialog>("Small");
  TestDialog& large = t.NewPage<TestDialog>("Large");
  Engine::UI::Text& largeMessage = t.AddText(large, Type::Message);
  auto host = Engine::SceneObject::Create("Info");
  host->SetActive(false);
  InfoDialog& info = host->AddComponent<InfoDialog>();
  info.SmallDialog = &small;
  info.LargeDialog = &large;
  info.StartUpDelay = 0;
  host->SetActive(true);
  InfoDialog::Show("t", "first", InfoDialog::DialogSize::Small, 0);
  t.Frames(2);
  InfoDialog::Show("t", "second", InfoDialog::DialogSize::Large, 0);
  Engine::Destroy(small.gameObject());  // while it shows "first"
  t.Frames(3);
  EXPECT_EQ(largeMessage.text(), "second") << "the queue is not held by the lost dialog";
}

void DialogElementText(MissingReferenceTest& t) {
  t.StartMenu();
  TestDialog& ask = t.NewPage<TestDialog>("Ask");
  Engine::UI::Text& title = t.AddText(ask, Type::Title);
  Engine::UI::Text& message = t.AddText(ask, Type::Message);
  Engine::Destroy(title);
  t.Frames(1);
  ask.ShowDialog(nullptr, {Dialog::ElementData(Type::Title, "title"), Dialog::ElementData(Type::Message, "message")});
  t.Frames(2);
  EXPECT_EQ(message.text(), "message");
  EXPECT_EQ(t.menu_->TopDialog(), &ask);
}

void MenuManagerDialogBlockScreen(MissingReferenceTest& t) {
  MenuManager& menu = t.NewMenu();
  TestPage& start = t.NewPage<TestPage>("Start");
  TestDialog& ask = t.NewPage<TestDialog>("Ask");
  auto& block = t.Add<BlockScreen>("DialogBlockScreen", &menu.gameObject());
  menu.DialogBlockScreen = &block;
  t.Start();
  menu.Show(&start);
  t.Frames(1);
  Engine::Destroy(block.gameObject());
  t.Frames(1);
  ask.ShowDialog(nullptr);
  t.Frames(3);
  EXPECT_EQ(menu.TopDialog(), &ask);
  ask.Close(GUI::DialogResult::OK);
  t.Frames(3);
  EXPECT_EQ(menu.DialogStackCount(), 0);
  EXPECT_EQ(menu.TopPage(), &start);
}

void MainMenuStartPage(MissingReferenceTest& t) {
  MainMenu& menu = t.NewMenu<MainMenu>();
  TestPage& start = t.NewPage<TestPage>("Start");
  menu.StartPage = &start;
  Engine::Destroy(start.gameObject());
  t.Frames(1);
  t.Start();
  t.Frames(60, 0.05);
  EXPECT_EQ(menu.PageStackCount(), 0) << "as without a start page: nothing shown";
}

void PauseMenuStartPage(MissingReferenceTest& t) {
  PauseMenu& menu = t.NewMenu<PauseMenu>();
  menu.PauseAudioListener = false;
  menu.PauseAudioSources = false;
  TestPage& paused = t.NewPage<TestPage>("Paused");
  menu.StartPage = &paused;
  t.Start();
  t.Frames(1);
  Engine::Destroy(paused);
  t.Frames(1);
  menu.PauseGame();
  t.Frames(1);
  EXPECT_TRUE(menu.IsVisible());
  EXPECT_EQ(menu.PageStackCount(), 0) << "as without a start page: paused, nothing shown";
}

const Case kCases[] = {
    {"CanvasAlphaAnimationTarget", CanvasAlphaTarget},
    {"ColorAnimationTarget", ColorTarget},
    {"ColorBlendAnimationTargetObject", ColorBlendTarget},
    {"RectTransformAnimationTargetObject", RectTransformTarget},
    {"ImageFillTextImage", ImageFillTextImage},
    {"SliderTextSlider", SliderTextSlider},
    {"LinearTextSoundListedCounter", LinearTextSoundCounter},
    {"TutorialMidShowThenItsButtonClicked", TutorialMidShowThenClick},
    {"TutorialPageOnShow", TutorialPageOnShow},
    {"TutorialPageDuringTheInterval", TutorialPageBeforeItsTurn},
    {"TutorialMenuPage", TutorialMenuPage},
    {"TutorialPageInfoPanel", TutorialPageInfoPanel},
    {"TutorialInfoPanelTexts", TutorialInfoPanelTexts},
    {"InfoDialogMediumDialog", InfoDialogMediumDialog},
    {"InfoDialogShowingDialog", InfoDialogShowingDialog},
    {"DialogElementText", DialogElementText},
    {"MenuManagerDialogBlockScreen", MenuManagerDialogBlockScreen},
    {"MainMenuStartPage", MainMenuStartPage},
    {"PauseMenuStartPage", PauseMenuStartPage},
};

TEST_P(MissingReferenceTest, ADestroyedTargetCountsAsMissing) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Ui, MissingReferenceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tarvo::Framework::UI
