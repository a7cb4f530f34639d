// TestAudioController: a debug screen for the interactive music controller on the
// same object: one button per trigger (enabled while its trigger is off; a click
// sets it), the audio clock, and the current and next state's details. Without a
// controller it shows its frame with no trigger buttons.
#pragma once

#include <memory>
#include <vector>

#include "base/components/StaticBehaviour.h"
#include "engine/core/Ref.h"
#include "gui/Frame.h"
#include "gui/SimplePanels.h"

namespace Tarvo::Framework::Audio {

class AudioController;
class AudioState;

class TestAudioController : public DynamicBehaviour {
 public:
  GUI::Frame& Frame() { return _Frame; }
  const std::vector<std::shared_ptr<GUI::Button>>& Buttons() const { return _Buttons; }
  const GUI::Label& DspLabel() const { return *_Dsp; }
  const GUI::Label& CurrentDetails() const { return *_CurrentDetails; }
  const GUI::Label& NextDetails() const { return *_NextDetails; }
  // "{name}: {time:F3}\nStart: ..." as the screen shows a state; "" for none.
  static std::string Details(const AudioState* state);

 protected:
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void Button_Click(GUI::BaseControl* sender, const Engine::EventArgs& args);

  Engine::Ref<AudioController> _Controller;
  GUI::Frame _Frame{"Frame"};
  std::shared_ptr<GUI::StackPanel> _Panel = std::make_shared<GUI::StackPanel>();
  std::vector<std::shared_ptr<GUI::Button>> _Buttons;
  std::shared_ptr<GUI::Label> _Dsp = std::make_shared<GUI::Label>();
  std::shared_ptr<GUI::Label> _CurrentState = std::make_shared<GUI::Label>();
  std::shared_ptr<GUI::Label> _NextState = std::make_shared<GUI::Label>();
  std::shared_ptr<GUI::Label> _CurrentDetails = std::make_shared<GUI::Label>();
  std::shared_ptr<GUI::Label> _NextDetails = std::make_shared<GUI::Label>();
};

}  // namespace Tarvo::Framework::Audio
