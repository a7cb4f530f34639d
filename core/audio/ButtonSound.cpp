/*
 * Hooks the sound to the UI events in Start and unhooks it in OnDestroy, with the tokens that Add
 * returned linking the two. An object with both a button and a toggle gets both handlers.
 */
#include "core/audio/ButtonSound.h"

#include "core/audio/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Tarvo::Framework::Audio {

// Switching on and switching off sound alike.
void ButtonSound::PlayToggle(bool enable) { SoundManager::PlaySound(SoundName); }

void ButtonSound::Start() {
  if (auto* button = GetComponent<Engine::UI::Button>()) _Click = button->onClick().Add([this] { Play(); });
  if (auto* toggle = GetComponent<Engine::UI::Toggle>()) _Toggle = toggle->onValueChanged().Add([this](bool on) { PlayToggle(on); });
}

// The button may outlive this component: its handlers go with it.
void ButtonSound::OnDestroy() {
  if (auto* button = GetComponent<Engine::UI::Button>()) button->onClick().Remove(_Click);
  if (auto* toggle = GetComponent<Engine::UI::Toggle>()) toggle->onValueChanged().Remove(_Toggle);
}

}  // namespace Tarvo::Framework::Audio
