#include "ui/pages/MenuSupport.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "ui/pages/BasePage.h"
#include "ui/pages/Dialog.h"
#include "ui/pages/MenuManager.h"

namespace Tarvo::Framework::UI {

bool MenuKeyDown() { return Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || Engine::Input::GetKeyDown(Engine::KeyCode::Menu); }

// Switches off the direct children of `owner` that carry a MenuPage (other than
// `except`) and are on.
void SwitchOffPages(Engine::SceneObject& owner, const MenuPage* except) {
  for (int i = 0; i < owner.ChildCount(); ++i) {
    Engine::SceneObject* child = owner.GetChild(i);
    if (child == nullptr || !child->ActiveSelf()) continue;
    auto* page = child->GetComponent<MenuPage>();
    if (page != nullptr && page != except) child->SetActive(false);
  }
}

// The top dialog, else the top page, answers the key itself?
bool TopProcessesMenuButton(const MenuManager& menu) {
  if (Dialog* dialog = menu.TopDialog()) return dialog->ProcessMenuButton();
  if (MenuPage* page = menu.TopPage()) return page->ProcessMenuButton();
  return false;
}

}  // namespace Tarvo::Framework::UI
