// SoundTrack and SoundKey: at each key's time the track's audio source plays the
// key's clip at the user's volume for the track's category times VolumeFactor
// (VolumeFactor alone without the application root), and the clip's subtitles
// are shown. Without PlayOneShot a key replaces what the source plays; with it
// the clip is layered as a one-shot. The track pauses, resumes and stops its
// source with the player; Stop leaves the source without a clip. Keys also fire
// in the authoring tools' preview. A key of another kind in Keys throws
// InvalidCastException when it fires. A missing source makes keys do nothing.
#pragma once

#include <memory>

#include "core/audio/SoundCategory.h"
#include "effects/sequence/EventTrack.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tarvo::Framework::Sequence {

class SoundKey : public EventOrientedKey {
 public:
  std::shared_ptr<Engine::AudioClip> Clip;
  float VolumeFactor = 1.0f;
  bool Loop = false;
  bool Visualize = false;

  // Filled by the track right before the key fires.
  Engine::Ref<Engine::AudioSource> Source;
  bool PlayOneShot = false;
  Audio::SoundCategory Category = Audio::SoundCategory::Cinematic;

  bool IsSingleExecution() const override { return true; }
  float Length() const override;
  void FireEvent() override;
};

class SoundTrack : public EventOrientedTrack {
 public:
  Engine::Ref<Engine::AudioSource> Source;
  Audio::SoundCategory Category = Audio::SoundCategory::Cinematic;
  bool PlayOneShot = false;

  TrackType Type() const override { return TrackType::Sound; }
  void Pause() override;
  void Resume() override;
  void Stop() override;
  float MaxTime() const override;

 protected:
  void InitializeEvent(EventOrientedKey& key) override;

 private:
  bool _IsPaused = false;
};

}  // namespace Tarvo::Framework::Sequence
