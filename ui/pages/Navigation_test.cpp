/*
 * Checks page navigation through real steps of the engine: the selection is set and cleared
 * through the event system, tab presses go through the input layer, and the tests read back what
 * is selected. The fixture builds a menu page with three buttons and keeps them in `buttons`, in
 * the order the tab key visits them.
 */
#include "ui/pages/Navigation.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/testing/UiTestSupport.h"

namespace Tarvo::Framework::UI {
namespace {

using Engine::UI::EventSystem;
using Testing::TestDialog;
using Testing::TestPage;

class NavigationTest : public Testing::MenuFixture {
 protected:
  // A page with three buttons and navigation selecting the first by default.
  TestPage& NewNavigatedPage(const std::string& name) {
    TestPage& page = NewPage<TestPage>(name);
    for (int i = 0; i < 3; ++i) {
      auto b = Engine::SceneObject::Create(name + std::to_string(i), &page.gameObject());
      b->AddComponent<Engine::UI::RectTransform>();
      b->AddComponent<Engine::UI::Image>();
      b->AddComponent<Engine::UI::Button>();
      buttons.push_back(b.Get());
    }
    auto& nav = page.gameObject().AddComponent<NavigationPage>();
    // The last three entries belong to this page, so this picks its first button even if an
    // earlier page added its own.
    nav.DefaultSelectedObject = buttons[buttons.size() - 3];
    return page;
  }
  void Tab() {
    // The key is down for one step only and the input frame is then closed, so the next call
    // counts as a new press.
    Engine::Input::SetKey(Engine::KeyCode::Tab, true);
    Step();
    Engine::Input::SetKey(Engine::KeyCode::Tab, false);
    Engine::Input::EndFrame();
  }
  static Engine::SceneObject* Selected() { return EventSystem::currentSelectedGameObject(); }

  std::vector<Engine::SceneObject*> buttons;
};

TEST_F(NavigationTest, KeepsASelectionWhileOnTopButNotUnderADialog) {
  MenuManager& menu = NewMenu();
  TestPage& page = NewNavigatedPage("Page");
  TestDialog& dialog = NewPage<TestDialog>("Dialog");
  Start();
  menu.Show(&page);
  Step();
  EXPECT_EQ(Selected(), buttons[0]) << "the default on show";

  EventSystem::SetSelectedGameObject(nullptr);  // a click on empty space
  // Six steps of 0.1 s make 0.6 s, just past the 0.5 s between two checks.
  for (int i = 0; i < 6; ++i) Step(0.1);
  EXPECT_EQ(Selected(), buttons[0]) << "back within 0.5 s";

  menu.Show(&dialog);
  Step();
  EventSystem::SetSelectedGameObject(nullptr);
  // At 1.2 s more than one check has run, so an empty selection is no matter of timing.
  for (int i = 0; i < 12; ++i) Step(0.1);
  EXPECT_EQ(Selected(), nullptr) << "not while a dialog covers the page";
}

TEST_F(NavigationTest, TabWrapsToTheFirstActiveControlAndReopeningRestores) {
  MenuManager& menu = NewMenu();
  TestPage& page = NewNavigatedPage("Page");
  TestPage& other = NewPage<TestPage>("Other");
  Start();
  menu.Show(&page);
  Step();
  // Set before the first tab, because that tab gathers the controls and takes its starting index
  // from the selection: 2 + 1 = 3 wraps to 0.
  EventSystem::SetSelectedGameObject(buttons[2]);
  Tab();
  EXPECT_EQ(Selected(), buttons[0]) << "past the last: the first";
  buttons[1]->SetActive(false);
  Tab();
  EXPECT_EQ(Selected(), buttons[2]) << "a switched-off control is stepped over";

  // Reopening selects what was selected when the page left.
  menu.Show(&other);
  Step();
  // Cleared while the other page is on top, so the selection found later must come from the page's
  // memory.
  EventSystem::SetSelectedGameObject(nullptr);
  menu.Back();
  Step();
  ASSERT_EQ(menu.TopPage(), &page);
  EXPECT_EQ(Selected(), buttons[2]);

  // All off: nothing changes; a control destroyed since the gathering is skipped too.
  buttons[0]->SetActive(false);
  Engine::Destroy(*buttons[1]);
  Step();
  Tab();
  // From index 2 the search passes 0 (off) and 1 (destroyed) and lands on 2 again.
  EXPECT_EQ(Selected(), buttons[2]);
  buttons[2]->SetActive(false);
  Tab();
  EXPECT_EQ(Selected(), buttons[2]) << "nothing to move to";
}

TEST_F(NavigationTest, WithoutAPageItWarns) {
  auto o = Engine::SceneObject::Create("Lone");
  o->AddComponent<NavigationPage>();
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "NavigationPage needs a BasePage component"));
}

}  // namespace
}  // namespace Tarvo::Framework::UI
