// Test helpers of the screen UI framework: a fixture with a fresh engine, UI and
// page statics on a manual clock, a menu under a canvas, and pages that record
// Show/Hide calls into one shared journal so tests compare whole sequences.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "core/testing/CoreTestSupport.h"
#include "core/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransform.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/InOutPage.h"
#include "ui/pages/InfoDialog.h"
#include "ui/pages/MenuManager.h"
#include "ui/tutorial/Tutorial.h"

namespace Tarvo::Framework::UI::Testing {

using Journal = std::vector<std::string>;

inline std::string Flags(bool a, bool b) { return std::string("(") + (a ? "1" : "0") + "," + (b ? "1" : "0") + ")"; }

// Records the stack's calls; Show/Hide then behave as the base class does.
template <class Base>
class Recorded : public Base {
 public:
  Journal* journal = nullptr;
  void Show(bool wasInStack) override {
    Note("Show(" + std::string(wasInStack ? "1" : "0") + ")");
    Base::Show(wasInStack);
  }
  void Hide(bool pushToStack, bool byDialog) override {
    Note("Hide" + Flags(pushToStack, byDialog));
    Base::Hide(pushToStack, byDialog);
  }
  void Note(const std::string& s) {
    if (journal) journal->push_back(this->gameObject().Name() + "." + s);
  }
};

using TestPage = Recorded<MenuPage>;
using TestInOutPage = Recorded<InOutPage>;
using TestDialog = Recorded<Dialog>;
using TestInOutDialog = Recorded<InOutDialog>;

class MenuFixture : public Framework::Testing::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Engine::UI::CanvasUpdate::ResetAll();
    InfoDialog::ResetForTests();
  }
  void TearDown() override {
    InfoDialog::ResetForTests();
    Engine::UI::CanvasUpdate::ResetAll();
    CoreFixture::TearDown();
  }

  // Registers a localization of English and Persian and selects `language`.
  static void SelectLanguage(Localization::Language language) {
    if (Localization::Instance() == nullptr || Localization::Instance()->Languages.empty()) {
      auto store = std::make_shared<Localization>();
      for (auto l : {Localization::Language::English, Localization::Language::Persian}) {
        auto data = std::make_shared<Localization::LanguageData>();
        data->Language = l;
        store->Languages.push_back(data);
      }
      Localization::Register(store);
    }
    Localization::SetSelectedLanguage(language);
  }

  // A canvas object carrying a manager of type M (not yet active: call Start()).
  template <class M = MenuManager>
  M& NewMenu() {
    root_ = Engine::SceneObject::Create("Menu");
    root_->SetActive(false);
    root_->AddComponent<Engine::UI::RectTransform>();
    root_->AddComponent<Engine::UI::Canvas>();
    M& menu = root_->AddComponent<M>();
    menu_ = &menu;
    return menu;
  }

  template <class P>
  P& NewPage(const std::string& name) {
    auto object = Engine::SceneObject::Create(name, root_.Get());
    object->AddComponent<Engine::UI::RectTransform>();
    object->AddComponent<Engine::UI::CanvasGroup>();
    P& page = object->AddComponent<P>();
    page.journal = &journal;
    page.SetMenu(menu_);  // scenes set it; a page switched off at start-up never looks
    return page;
  }

  void Start() { root_->SetActive(true); }

  Engine::Ref<Engine::SceneObject> root_;
  MenuManager* menu_ = nullptr;
  Journal journal;
};

// A menu fixture whose tests press the back key: keys and the tutorial's flag
// start and end clear.
class BackKeyMenuFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ClearInput();
  }
  void TearDown() override {
    ClearInput();
    MenuFixture::TearDown();
  }
  void PressBack() {
    Engine::Input::SetKey(Engine::KeyCode::Escape, true);
    Step();
    Engine::Input::SetKey(Engine::KeyCode::Escape, false);
    Engine::Input::EndFrame();
  }

 private:
  static void ClearInput() {
    Engine::Input::Reset();
    Tutorial::IsShowing = false;
  }
};

}  // namespace Tarvo::Framework::UI::Testing
