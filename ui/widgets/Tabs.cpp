/*
 * Keeps a set of buttons and a set of tab objects in step with one selected index. A selection on
 * a button arrives in OnSelect and goes to SetSelectedTab on the panel found among its parents;
 * ApplyChanges then pushes the index out to the tabs and, through SetState, back to the buttons.
 * The index begins at -1, so no tab is selected until Start or a caller sets one.
 */
#include "ui/widgets/Tabs.h"

#include "core/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tarvo::Framework::UI {

// ---- TabPanel ----

void TabPanel::Awake() {
  StaticBehaviour::Awake();
  for (const auto& t : Tabs) {
    // Tabs left active in the scene are switched off before the first apply picks one.
    if (Engine::SceneObject* tab = t.Get()) tab->SetActive(false);
  }
}

void TabPanel::Start() {
  // A tab chosen before Start wins over StartTab, because _SelectedTab is then no longer negative.
  if (_SelectedTab < 0 && StartTab >= 0 && StartTab < static_cast<int>(Tabs.size())) SetSelectedTab(StartTab);
  ApplyChanges();
}

void TabPanel::OnEnable() {
  StaticBehaviour::OnEnable();
  ApplyChanges();
}

void TabPanel::SetSelectedTab(int tab) {
  if (tab == _SelectedTab) return;
  _SelectedTab = tab;
  ApplyChanges();
}

Engine::SceneObject* TabPanel::SelectedTabObject() const {
  if (_SelectedTab < 0 || _SelectedTab >= static_cast<int>(Tabs.size())) return nullptr;
  return Tabs[static_cast<std::size_t>(_SelectedTab)].Get();
}

void TabPanel::ApplyChanges() {
  if (Buttons.size() != Tabs.size()) {
    std::vector<Engine::Ref<TabButton>> found;
    for (TabButton* b : gameObject().GetComponentsInChildren<TabButton>(false)) found.emplace_back(b);
    // Padding with empty references makes the counts equal, so the next apply does not search
    // again: four tabs and two buttons found give two empty entries, which the loop below skips.
    if (found.size() < Tabs.size()) found.resize(Tabs.size());
    Buttons = std::move(found);
  }
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    if (Engine::SceneObject* tab = Tabs[i].Get()) ActivateTab(*tab, static_cast<int>(i) == _SelectedTab);
    if (i < Buttons.size()) {
      if (TabButton* b = Buttons[i].Get()) b->SetState(_SelectedTab == b->TabIndex);
    }
  }
  OnSelectedTabChanged();
}

void TabPanel::OnSelectedTabChanged() { SelectedTabChanged.Raise(this, Engine::EventArgs::Empty); }

void TabPanel::ActivateTab(Engine::SceneObject& tab, bool active) { tab.SetActive(active); }

// ---- TabButton ----

void TabButton::GetReferences() {
  StaticBehaviour::GetReferences();
  _TabPanel = Engine::Ref<TabPanel>(gameObject().GetComponentInParent<TabPanel>(true));
  if (!_TabPanel) Engine::Log::Error("TabButton must be a child of TabPanel");
}

void TabButton::SetState(bool selected) {
  auto set = [](const Engine::Ref<Engine::SceneObject>& o, bool active) {
    if (Engine::SceneObject* obj = o.Get()) obj->SetActive(active);
  };
  // A button that is switched off, or whose object is inactive through a parent, falls to the
  // disabled branch whatever the argument says.
  if (enabled() && gameObject().ActiveInHierarchy()) {
    _IsSelected = selected;
    set(SelectedState, selected);
    set(DeselectedState, !selected);
    set(DisabledState, false);
    return;
  }
  _IsSelected = false;
  set(SelectedState, false);
  set(DeselectedState, false);
  set(DisabledState, true);
}

void TabButton::OnEnable() {
  StaticBehaviour::OnEnable();
  SetState(_IsSelected);
}

void TabButton::OnDisable() { SetState(_IsSelected); }

void TabButton::OnSelect() {
  TabPanel* panel = _TabPanel.Get();
  if (panel == nullptr || !enabled()) return;
  if (TabIndex != panel->SelectedTab()) panel->SetSelectedTab(TabIndex);
  // The watch limits only the sound; the tab change above is never held back, and selecting the
  // current tab again can still play it.
  if (_SoundTW.IsOver() && !SoundName.empty()) {
    Audio::SoundManager::PlaySound(SoundName);
    _SoundTW.Begin(0.1f);
  }
}

}  // namespace Tarvo::Framework::UI
