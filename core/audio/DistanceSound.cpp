/*
 * Awake looks up the source; OnEnable then measures the distance to the camera once and hands the
 * matching range to PlaySound. Later movement changes nothing until the next enabling.
 */
#include "core/audio/DistanceSound.h"

#include "base/helpers/MathHelper.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tarvo::Framework::Audio {

void DistanceSound::Awake() {
  StaticBehaviour::Awake();
  _Audio = SourceOf("DistanceSound", *this);
}

void DistanceSound::OnEnable() {
  StaticBehaviour::OnEnable();
  Engine::Camera* camera = Engine::Camera::main();
  Engine::AudioSource* source = _Audio.Get();
  // The source's play-on-awake flag serves as the switch: when it is off, nothing plays here.
  if (camera == nullptr || source == nullptr || !source->playOnAwake()) return;
  const Engine::Vector3 here = transform().position();
  const Engine::Vector3 eye = camera->transform().position();
  const float distance = Horizontal ? MathHelper::HorizontalDistance(here, eye) : Engine::Vector3::Distance(here, eye);
  for (const SoundRange& range : Ranges) {
    // The first bound above the distance wins, so the list must ascend: with bounds 10 and 20, a
    // distance of 10 takes the second and 20 takes none.
    if (range.Distance > distance) {
      PlaySound(range);
      return;
    }
  }
}

void DistanceSound::PlaySound(const SoundRange& sd) { PlayRandom(sd.Sounds, _Audio, *this); }

}  // namespace Tarvo::Framework::Audio
