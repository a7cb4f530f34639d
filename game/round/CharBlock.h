// One letter cell of a row: a letter (None when empty) and its judged state.
// Its looks (Empty, Filled, Submitted), label and background are set on the
// block's template; the block only switches them and tints the background.
// Setting a different letter re-activates Filled, which restarts its appearance.
// Missing looks are skipped.
#pragma once

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/round/KeyState.h"
#include "game/round/PersianChar.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class CharBlock : public Tarvo::Framework::StaticBehaviour {
 public:
  // Set in the editor.
  Engine::Ref<Engine::SceneObject> Empty;
  Engine::Ref<Engine::SceneObject> Filled;
  Engine::Ref<Engine::SceneObject> Submitted;
  Engine::Ref<Engine::UI::Text> Text;
  Engine::Ref<Engine::UI::Image> Background;

  PersianChar Char() const { return _Char; }
  void SetChar(PersianChar c);
  KeyState State() const { return _State; }
  void SetState(KeyState state);
  void SetState(KeyState state, PersianChar c);
  void ResetState();
  void RefreshUI();

 private:
  // Stores the letter; a change re-activates Filled. No refresh.
  void StoreChar(PersianChar c);

  PersianChar _Char = PersianChar::None;
  KeyState _State = KeyState::Normal;
};
