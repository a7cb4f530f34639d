// Keyboard and controller navigation of pages.
// NavigationPage (beside a BasePage): keeps one of the page's controls selected in
// the UI event system while the page is on top (re-selecting within 0.5 s when the
// selection is lost, not while a dialog covers it), remembers the selection when
// the page leaves and restores it when it comes back, and moves to the next active
// control on the tab key ("tab" or the "Tab" button), wrapping to the first. The
// controls are gathered once, on the first tab; one destroyed since is skipped.
// Without DefaultSelectedObject it does nothing; without a page it warns.
// NavigationItem: colour groups that a menu tints towards SelectedColor or back.
#pragma once

#include <string>
#include <vector>

#include "base/values/Lerp.h"
#include "base/values/TimeWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine::UI {
class Graphic;
class Selectable;
}  // namespace Engine::UI

namespace Tarvo::Framework::UI {

class BasePage;

class NavigationPage : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> DefaultSelectedObject;

  Engine::SceneObject* LastSelectedObject() const { return _LastSelectedObject.Get(); }
  void SelectNext();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Focus();
  void Leave();
  bool WithinPage(const Engine::SceneObject* object) const;
  bool PageOnTop() const;
  void SelectRemembered();

  Engine::Ref<BasePage> _Page;
  Engine::Ref<Engine::SceneObject> _LastSelectedObject;
  std::vector<Engine::Ref<Engine::UI::Selectable>> _AllSelectables;
  bool _Gathered = false;
  int _ActiveSelectableIndex = -1;
  TimeWatch _TW;
  // Subscriptions: to In/Out of an in-out page or dialog, else to OnShow/OnHide.
  std::uint64_t _FocusToken = 0;
  std::uint64_t _LeaveToken = 0;
  int _HookedTo = 0;  // 0 none, 1 in-out page, 2 in-out dialog, 3 base page
};

class NavigationItem : public Engine::Component {
 public:
  struct ColorGroup {
    std::string Name;
    float Duration = 0.2f;
    Engine::Color SelectedColor{0, 0.8f, 1, 1};
    Engine::Color DefaultColor{1, 1, 1, 1};
    std::vector<Engine::Ref<Engine::UI::Graphic>> Graphics;

    void Select(bool ignoreTimeScale);
    void Deselect(bool ignoreTimeScale);
    void Update();

   private:
    LerpColor _Color;
  };

  Engine::Ref<Engine::SceneObject> Source;
  bool IgnoreTimeScale = true;
  std::vector<ColorGroup> Groups;

  // What the editor's validation does: Source defaults to the own object, a zero
  // Duration to 0.2.
  void Validate();
};

}  // namespace Tarvo::Framework::UI
