/*
 * Drives pages and dialogs through a menu frame by frame and checks what is on top or visible. The
 * fixture puts each page on its own scene object and hands it the menu; the tests add their pages
 * between NewMenu and Start, then show, step and compare. Animation state is reduced to one
 * letter, so a long run can be compared as a short list.
 */
#include "game/pages/UIPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/AskDialog.h"
#include "ui/testing/UiTestSupport.h"

namespace {

using Tarvo::Framework::GUI::DialogResult;

class UIPageTest : public Tarvo::Framework::UI::Testing::MenuFixture {
 protected:
  template <class P>
  P& Add(const std::string& name) {
    auto object = Engine::SceneObject::Create(name, root_.Get());
    object->AddComponent<Engine::UI::RectTransform>();
    object->AddComponent<Engine::UI::CanvasGroup>();
    P& page = object->AddComponent<P>();
    page.SetMenu(menu_);
    return page;
  }
  template <class P>
  void GiveAnims(P& page) {
    page.InAnim = Engine::SceneObject::Create("In", &page.gameObject()).Get();
    page.OutAnim = Engine::SceneObject::Create("Out", &page.gameObject()).Get();
  }
  // "I" / "O" / "-" for in, out, neither; "B" (both) would be the fault.
  template <class P>
  static std::string Anims(const P& page) {
    const bool in = page.InAnim->ActiveSelf();
    const bool out = page.OutAnim->ActiveSelf();
    return in && out ? "B" : in ? "I" : out ? "O" : "-";
  }
};

TEST_F(UIPageTest, APageWithoutAnimationsComesInAndGoesOut) {
  NewMenu();
  UIPage& start = Add<UIPage>("Start");
  UIPage& next = Add<UIPage>("Next");
  Start();
  menu_->Show(&start);
  StepFrames(100);
  menu_->Show(&next);
  StepFrames(200);
  EXPECT_EQ(menu_->TopPage(), &next);
  menu_->Back();
  StepFrames(200);
  EXPECT_EQ(menu_->TopPage(), &start);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0);
}

TEST_F(UIPageTest, ADialogOpenedTwiceShowsInComingInAndOutGoingOutNeverBoth) {
  NewMenu();
  UIPage& start = Add<UIPage>("Start");
  AskDialog& ask = Add<AskDialog>("Ask");
  GiveAnims(ask);
  ask.gameObject().SetActive(false);
  Start();
  menu_->Show(&start);
  StepFrames(100);

  std::vector<std::string> seen = {"off"};
  const auto note = [&] {
    const std::string now = ask.gameObject().ActiveSelf() ? Anims(ask) : "off";
    // Stores a state just when it differs from the last one, so the expected list does not depend
    // on how many of the 90 frames an animation takes.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  };
  // The second round fails if closing leaves an animation active or the dialog unable to open
  // again.
  for (int round = 0; round < 2; ++round) {
    ask.ShowDialog([](DialogResult) {});
    for (int i = 0; i < 90; ++i) {
      Step();
      note();
    }
    ask.Close(DialogResult::Yes);
    for (int i = 0; i < 90; ++i) {
      Step();
      note();
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "I", "O", "off", "I", "O", "off"}));
}

TEST_F(UIPageTest, EnablingHidesBothAnimations) {
  NewMenu();
  UIPage& page = Add<UIPage>("Page");
  GiveAnims(page);
  // Switched off before Start and on again afterwards, so the enable under test happens with both
  // animation objects already assigned.
  page.gameObject().SetActive(false);
  Start();
  page.gameObject().SetActive(true);
  EXPECT_EQ(Anims(page), "-");
}

}  // namespace
