// AudioDevice: where sources send their sound - SDL2_mixer in the window, a
// recorder in tests, none at all (silence). Every call names the source it comes
// from; a source has one main voice (Play, Stop, volume and pitch follow it) and
// any number of one-shots, which Stop ends too. One device is current at a time;
// it is not owned here: whoever sets it unsets it before it dies. Main thread only.
#pragma once

#include <memory>

namespace Engine {

class AudioClip;
class AudioSource;
class AudioStream;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts the clip as the source's main voice, replacing one that plays.
  virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
  // Starts the clip as the source's main voice at `dspTime` on the audio clock
  // (now or later), `offset` seconds into the clip.
  virtual void PlayScheduled(const AudioSource& source, const AudioClip& clip, float volume, bool loop, double dspTime,
                             float offset) = 0;
  // Ends the main voice at that clock time (a time past ends it now).
  virtual void SetScheduledEnd(const AudioSource& source, double dspTime) = 0;
  // Moves the main voice to that position.
  virtual void Seek(const AudioSource& source, float position) = 0;
  // Starts the clip once beside whatever the source plays.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
  // Starts the stream as the source's main voice, sounding until Stop; the
  // device reads it as it mixes (silence while it runs dry).
  virtual void PlayStream(const AudioSource& source, std::shared_ptr<AudioStream> stream, float volume) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  // The source's volume (0..1); one-shots keep their own scale of it.
  virtual void SetVolume(const AudioSource& source, float volume) = 0;
  virtual void SetPitch(const AudioSource& source, float pitch) = 0;
  // Holds or resumes everything the source plays, where it stands.
  virtual void SetPaused(const AudioSource& source, bool paused) = 0;
  // The listener's master volume (0..1) over every source, and its pause of all playback.
  virtual void SetListenerVolume(float volume) = 0;
  virtual void SetListenerPause(bool paused) = 0;

  // What the device mixes: samples a second and channels (a stream is made to match).
  virtual int SampleRate() const { return 44100; }
  virtual int ChannelCount() const { return 2; }

  // nullptr: no sound.
  static void SetCurrent(AudioDevice* device);
  static AudioDevice* Current();
};

}  // namespace Engine
