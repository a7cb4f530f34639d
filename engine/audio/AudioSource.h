// AudioSource: the component that plays clips on its scene object. One main clip
// (Play, Stop, loop, play on awake) and one-shots at a volume scale. Volume is
// clamped to 0..1; changes reach the device only when the value changes. Playing
// is counted on the listener's audio time (real time, standing still while the
// listener is paused) from the start against the clip's length (a looping clip
// plays until stopped), so it reads the same with or without a device. Disabling
// the component stops it; enabling it with playOnAwake plays its clip.
// Scheduled play: PlayScheduled starts the clip at a time of the audio clock
// (AudioListener::dspTime) from the playback position set before, and
// SetScheduledEndTime ends it at another; the device is told in advance, so joins
// do not depend on the frame. A scheduled source counts as playing from the call.
// PlayStream plays sound made as it goes (a movie's track) instead of the clip,
// until Stop; pause, volume and the listener apply as to a clip.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;
class AudioStream;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // Does not stop what plays; the next Play takes the new clip.
  void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
  float volume() const { return _volume; }
  void SetVolume(float volume);
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  // The main clip from its start; nothing without a clip or while not active and enabled.
  void Play();
  // The main clip from `time` (position) at `dspTime` on the audio clock; a time
  // already past starts it now, further into the clip. Nothing without a clip or
  // while not active and enabled.
  void PlayScheduled(double dspTime);
  // The stream as the main voice, from now until Stop; nothing without a stream
  // or while not active and enabled.
  void PlayStream(std::shared_ptr<AudioStream> stream);
  const std::shared_ptr<AudioStream>& stream() const { return _stream; }
  // Ends what plays (or is scheduled) at that clock time; nothing when nothing plays.
  void SetScheduledEndTime(double dspTime);
  // The playback position in seconds (0 .. clip length): where a scheduled start
  // begins, or how far the clip has played. Setting it while playing jumps there.
  float time() const;
  void SetTime(float seconds);
  void Stop();
  bool isPlaying() const;
  // Holds the main clip where it stands (isPlaying is false meanwhile); UnPause
  // goes on from there. Nothing when it does not play / is not paused.
  void Pause();
  void UnPause();
  bool isPaused() const { return _paused; }
  // The clip once at volume x volumeScale; nothing for a null clip or while inactive.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<AudioClip> _clip;
  std::shared_ptr<AudioStream> _stream;  // while a stream is the main voice
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  bool _playing = false;
  bool _paused = false;
  double _pausedAt = 0.0;
  double _playStart = 0.0;         // clock time of the clip's position 0
  double _scheduledStart = 0.0;    // clock time the clip begins to sound
  double _scheduledEnd = -1.0;     // clock time it ends; below 0: at the clip's end
  float _startPosition = 0.0f;     // position set while not playing
  float _playLength = 0.0f;
  double _oneShotsEnd = 0.0;  // audio time when the last one-shot started ends
};

}  // namespace Engine
