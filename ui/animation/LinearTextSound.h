// LinearTextSound: the counting sound of counter texts: plays (fading in through
// a Fading on its object, if any) while any of its texts still counts, at the
// user's volume for Cat. It does nothing without its audio source.
#pragma once

#include <vector>

#include "core/audio/SoundCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/animation/LinearText.h"

namespace Engine {
class AudioSource;
}

namespace Tarvo::Framework {
class Fading;
}

namespace Tarvo::Framework::UI {

class LinearTextSound : public Engine::Component {
 public:
  Audio::SoundCategory Cat = Audio::SoundCategory::FX;
  std::vector<Engine::Ref<LinearText>> Texts;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::AudioSource> _Audio;
  Engine::Ref<Fading> _Fading;
  bool _PlayState = false;
};

}  // namespace Tarvo::Framework::UI
