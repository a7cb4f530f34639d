/*
 * Keeps a page's control selected, moves the selection on the tab key, and tints colour groups.
 * Awake hooks Focus and Leave to the page's events and notes in _HookedTo which events it used, so
 * that OnDestroy unhooks the same ones. In between, Update restores a lost selection and
 * SelectNext walks a list of controls gathered on its first call. A ColorGroup works apart from
 * this: Select or Deselect starts a colour change, and its Update writes the colour to the
 * graphics until the change is over.
 */
#include "ui/pages/Navigation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/InOutPage.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Framework::UI {

using Engine::UI::EventSystem;

// ---- NavigationPage ----

void NavigationPage::Awake() {
  BasePage* page = GetComponent<BasePage>();
  if (page == nullptr) {
    Engine::Log::Warning("NavigationPage needs a BasePage component");
    return;
  }
  _Page = Engine::Ref<BasePage>(page);
  // The handlers hold a Ref instead of `this`, so an event raised after this component is
  // destroyed finds null and does nothing.
  auto self = Engine::Ref<NavigationPage>(this);
  auto focus = [self](Engine::Object*, const Engine::EventArgs&) {
    if (auto* s = self.Get()) s->Focus();
  };
  auto leave = [self](Engine::Object*, const Engine::EventArgs&) {
    if (auto* s = self.Get()) s->Leave();
  };
  // The in-out types are tried first because they are BasePages as well and would also fit the
  // last branch. The number stored here decides which static_cast OnDestroy makes, so the two must
  // stay in step.
  if (auto* io = dynamic_cast<InOutPage*>(page)) {
    _FocusToken = io->In.Add(focus);
    _LeaveToken = io->Out.Add(leave);
    _HookedTo = 1;
  } else if (auto* iod = dynamic_cast<InOutDialog*>(page)) {
    _FocusToken = iod->In.Add(focus);
    _LeaveToken = iod->Out.Add(leave);
    _HookedTo = 2;
  } else {
    _FocusToken = page->OnShow.Add([self](BasePage*, bool) {
      if (auto* s = self.Get()) s->Focus();
    });
    _LeaveToken = page->OnHide.Add([self](BasePage*, bool, bool) {
      if (auto* s = self.Get()) s->Leave();
    });
    _HookedTo = 3;
  }
}

void NavigationPage::OnDestroy() {
  BasePage* page = _Page.Get();
  // A destroyed page took its events with it, so there is nothing to unhook.
  if (page == nullptr) return;
  if (_HookedTo == 1) {
    auto* io = static_cast<InOutPage*>(page);
    io->In.Remove(_FocusToken);
    io->Out.Remove(_LeaveToken);
  } else if (_HookedTo == 2) {
    auto* iod = static_cast<InOutDialog*>(page);
    iod->In.Remove(_FocusToken);
    iod->Out.Remove(_LeaveToken);
  } else if (_HookedTo == 3) {
    page->OnShow.Remove(_FocusToken);
    page->OnHide.Remove(_LeaveToken);
  }
}

bool NavigationPage::WithinPage(const Engine::SceneObject* object) const {
  return object != nullptr && object->IsChildOf(gameObject());
}

void NavigationPage::SelectRemembered() {
  Engine::SceneObject* target = _LastSelectedObject.Get();
  // Also reached when the remembered control has been destroyed.
  if (target == nullptr) target = DefaultSelectedObject.Get();
  EventSystem::SetSelectedGameObject(target);
}

void NavigationPage::Focus() {
  if (!DefaultSelectedObject) return;
  // A selection already inside the page is kept, even if it is not the remembered one.
  if (WithinPage(EventSystem::currentSelectedGameObject())) return;
  EventSystem::SetSelectedGameObject(nullptr);
  SelectRemembered();
}

void NavigationPage::Leave() {
  if (!DefaultSelectedObject) return;
  Engine::SceneObject* current = EventSystem::currentSelectedGameObject();
  // A selection outside the page clears the memory, so the next Focus falls back to the default
  // and not to an older control.
  _LastSelectedObject = WithinPage(current) ? Engine::Ref<Engine::SceneObject>(current) : Engine::Ref<Engine::SceneObject>();
}

bool NavigationPage::PageOnTop() const {
  BasePage* page = _Page.Get();
  MenuManager* menu = page != nullptr ? page->Menu() : nullptr;
  if (menu == nullptr) return false;
  // An open dialog outranks the page stack: the top page does not count as on top while a dialog
  // is over it.
  Dialog* topDialog = menu->TopDialog();
  if (topDialog == nullptr) return static_cast<BasePage*>(menu->TopPage()) == page;
  return static_cast<BasePage*>(topDialog) == page;
}

void NavigationPage::Update() {
  if (_TW.IsOver()) {
    _TW.Begin(0.5f);
    Engine::SceneObject* current = EventSystem::currentSelectedGameObject();
    if (DefaultSelectedObject && (current == nullptr || !current->ActiveInHierarchy() || !WithinPage(current)) &&
        PageOnTop()) {
      SelectRemembered();
    }
  }
  if (EventSystem::currentSelectedGameObject() != nullptr &&
      (Engine::Input::GetKeyDown("tab") || Engine::Input::GetButtonDown("Tab"))) {
    SelectNext();
  }
}

void NavigationPage::SelectNext() {
  if (!_Gathered) {
    _Gathered = true;
    // The argument true includes inactive controls. They have to be in the list now, since it is
    // not built again and they may be switched on later.
    for (Engine::UI::Selectable* s : gameObject().GetComponentsInChildren<Engine::UI::Selectable>(true)) {
      _AllSelectables.emplace_back(s);
    }
    if (!_AllSelectables.empty()) {
      // Stays -1 when the current selection is not in the list, so the step below starts at index
      // 0.
      _ActiveSelectableIndex = -1;
      Engine::SceneObject* current = EventSystem::currentSelectedGameObject();
      Engine::UI::Selectable* selected = current != nullptr ? current->GetComponent<Engine::UI::Selectable>() : nullptr;
      for (std::size_t i = 0; i < _AllSelectables.size() && selected != nullptr; ++i) {
        if (_AllSelectables[i].Get() == selected) _ActiveSelectableIndex = static_cast<int>(i);
      }
    }
  }
  const int n = static_cast<int>(_AllSelectables.size());
  if (n == 0) return;
  int index = _ActiveSelectableIndex + 1;
  if (index >= n) index = 0;
  // Marks where the search began, so it ends after one full turn when no control is usable. With
  // three controls and index 0 active, the search starts at 1; if that one is off, it takes 2.
  const int start = index;
  // A control destroyed since the gathering counts as switched off.
  auto usable = [&](int i) {
    Engine::UI::Selectable* s = _AllSelectables[static_cast<std::size_t>(i)].Get();
    return s != nullptr && s->gameObject().ActiveInHierarchy();
  };
  while (!usable(index)) {
    if (++index >= n) index = 0;
    if (index == start) return;
  }
  Engine::UI::Selectable* next = _AllSelectables[static_cast<std::size_t>(index)].Get();
  // An input field is also sent a click, as if the user had pressed it with the pointer.
  if (auto* field = next->GetComponent<Engine::UI::InputField>()) {
    Engine::UI::PointerEventData click;
    field->OnPointerClick(click);
  }
  EventSystem::SetSelectedGameObject(&next->gameObject());
  _ActiveSelectableIndex = index;
}

// ---- NavigationItem ----

void NavigationItem::ColorGroup::Select(bool ignoreTimeScale) {
  // A change still running is replaced by one from the full DefaultColor, not from the colour
  // reached so far.
  if (_Color.IsEnabledButNotOver()) _Color.Begin(DefaultColor, SelectedColor, Duration, ignoreTimeScale);
  else _Color.Begin(SelectedColor, Duration, ignoreTimeScale);
}

void NavigationItem::ColorGroup::Deselect(bool ignoreTimeScale) {
  if (_Color.IsEnabledButNotOver()) _Color.Begin(SelectedColor, DefaultColor, Duration, ignoreTimeScale);
  else _Color.Begin(DefaultColor, Duration, ignoreTimeScale);
}

void NavigationItem::ColorGroup::Update() {
  if (!_Color.IsEnabled()) return;
  const Engine::Color c = _Color.Value();
  for (const auto& g : Graphics) {
    if (Engine::UI::Graphic* graphic = g.Get()) graphic->SetColor(c);
  }
  // Ended only after the value was written, so the final colour still reaches the graphics.
  if (_Color.IsOver()) _Color.End();
}

void NavigationItem::Validate() {
  if (!Source) Source = Engine::Ref<Engine::SceneObject>(&gameObject());
  for (ColorGroup& g : Groups) {
    if (g.Duration == 0) g.Duration = 0.2f;
  }
}

}  // namespace Tarvo::Framework::UI
