// TabPanel and TabButton: one tab page active at a time. The panel activates the
// tab at SelectedTab (ActivateTab) and sets each button's state by its TabIndex
// (not its place in Buttons), raising SelectedTabChanged on every apply. Buttons
// are gathered from the panel's object when their count differs from the tabs'.
// A button selected in the UI event system selects its tab and plays SoundName at
// most once per 0.1 s. A disabled button shows only DisabledState and reads not
// selected until the next apply while enabled. A button without a panel logs an
// error and ignores selections.
#pragma once

#include <string>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Tarvo::Framework::UI {

class TabButton;

class TabPanel : public StaticBehaviour {
 public:
  int StartTab = 0;
  std::vector<Engine::Ref<TabButton>> Buttons;
  std::vector<Engine::Ref<Engine::SceneObject>> Tabs;
  Engine::Event<Engine::Object*, const Engine::EventArgs&> SelectedTabChanged;

  int SelectedTab() const { return _SelectedTab; }
  void SetSelectedTab(int tab);
  Engine::SceneObject* SelectedTabObject() const;
  void ApplyChanges();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  virtual void OnSelectedTabChanged();
  virtual void ActivateTab(Engine::SceneObject& tab, bool active);

 private:
  int _SelectedTab = -1;
};

class TabButton : public StaticBehaviour, public Engine::UI::ISelectHandler {
 public:
  int TabIndex = 0;
  Engine::Ref<Engine::SceneObject> DeselectedState;
  Engine::Ref<Engine::SceneObject> SelectedState;
  Engine::Ref<Engine::SceneObject> DisabledState;
  std::string SoundName;

  bool IsSelected() const { return _IsSelected; }
  virtual void SetState(bool selected);
  // The event system selected this button.
  void OnSelect() override;

 protected:
  void OnEnable() override;
  void GetReferences() override;
  void OnDisable() override;

 private:
  Engine::Ref<TabPanel> _TabPanel;
  TimeWatch _SoundTW;
  bool _IsSelected = false;
};

}  // namespace Tarvo::Framework::UI
