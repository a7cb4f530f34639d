#include "gui/GUICursor.h"

#include "base/helpers/GameScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GUI.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Texture.h"

namespace Tarvo::Framework::GUI {

void GUICursor::Awake() {
  gameObject().SetActive(false);
  Engine::Cursor::SetVisible(false);
  SetCursorTexture(Normal);
}

void GUICursor::OnGUI() {
  const std::shared_ptr<Engine::UI::Texture>& t = CursorTexture();
  if (!t) return;
  Engine::GUI::GUI::SetDepth(GUIDepth);
  const Engine::Vector2 mouse = Engine::Input::mousePosition();
  const Engine::Rect r(mouse.x + Offset.x, Offset.y + (static_cast<float>(GameScreen::Height()) - mouse.y),
                       static_cast<float>(t->width()), static_cast<float>(t->height()));
  Engine::GUI::GUI::DrawTexture(r, t.get());
}

}  // namespace Tarvo::Framework::GUI
