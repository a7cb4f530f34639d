// GUICursor: a cursor drawn by the GUI pass in place of the system's, which it
// hides when created. Its scene object starts switched off (a pause menu shows
// it); while on, the texture is drawn at its own size with its top-left corner at
// the mouse moved by Offset (the mouse counts from the bottom, the GUI from the
// top). Without a texture it draws nothing.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine::UI {
class Texture;
}

namespace Tarvo::Framework::GUI {

class GUICursor : public Engine::Component {
 public:
  int GUIDepth = 12;
  std::shared_ptr<Engine::UI::Texture> Normal;
  Engine::Vector2 Offset{32, 32};
  virtual const std::shared_ptr<Engine::UI::Texture>& CursorTexture() const { return _CursorTexture; }
  virtual void SetCursorTexture(std::shared_ptr<Engine::UI::Texture> texture) { _CursorTexture = std::move(texture); }

 protected:
  void Awake() override;
  void OnGUI() override;

 private:
  std::shared_ptr<Engine::UI::Texture> _CursorTexture;
};

}  // namespace Tarvo::Framework::GUI
