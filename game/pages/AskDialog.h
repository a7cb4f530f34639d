// AskDialog: the game's yes/no question. Its users show or hide its price line
// (Price) and its third button (SaveAndQuit, answering Abort) before they open
// it, and fill its texts through the dialog's elements.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/pages/UIDialog.h"

class AskDialog : public UIDialog {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> Price;
  Engine::Ref<Engine::SceneObject> SaveAndQuit;
};
