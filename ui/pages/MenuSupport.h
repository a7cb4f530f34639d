// What the main menu and the pause menu share: the back key (Escape, or the menu
// key), switching off the pages under the menu's object, and asking the top
// dialog (else the top page) whether it answers the back key itself.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Tarvo::Framework::UI {

class MenuManager;
class MenuPage;

// Escape or the menu key went down this frame.
bool MenuKeyDown();

// Switches off the direct children of `owner` that carry a MenuPage (other than
// `except`) and are on.
void SwitchOffPages(Engine::SceneObject& owner, const MenuPage* except);

// The top dialog, else the top page, answers the key itself?
bool TopProcessesMenuButton(const MenuManager& menu);

}  // namespace Tarvo::Framework::UI
