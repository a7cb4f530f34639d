// HeadlessAudio: the audio device without sound. While it lives it is the current
// device (the one before it comes back when it dies) and records every call in
// order, so tests read back what was played, stopped and turned up or down. It
// starts with a fresh listener (volume 1, not paused).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

struct AudioEvent {
  enum class Kind { Play, PlayOneShot, Stop, Volume, Pitch, ListenerVolume, ListenerPause, Pause, PlayScheduled, ScheduledEnd, Seek, PlayStream };
  Kind kind;
  std::string source;  // the name of the source's scene object; empty for the listener
  std::string clip;    // Play and PlayOneShot; empty otherwise
  float value = 0.0f;  // the volume (Play, PlayOneShot, Volume, ListenerVolume), the pitch, or 1 for a pause
  bool loop = false;   // Play
  double at = 0.0;     // PlayScheduled, ScheduledEnd: the audio clock time
  float offset = 0.0f; // PlayScheduled: the position it starts from

  // "Play <source> <clip> <volume>[ loop]", "PlayOneShot <source> <clip> <volume>",
  // "Stop <source>", "Volume <source> <volume>", "Pitch <source> <pitch>",
  // "ListenerVolume <volume>", "ListenerPause on|off", "Pause <source> on|off",
  // "PlayScheduled <source> <clip> <volume> at <time> from <offset>[ loop]",
  // "ScheduledEnd <source> <time>", "Seek <source> <position>",
  // "PlayStream <source> <volume>"; numbers
  // with up to three decimals, trailing zeros dropped.
  std::string ToString() const;
};

class HeadlessAudio final : public AudioDevice {
 public:
  HeadlessAudio();
  ~HeadlessAudio() override;
  HeadlessAudio(const HeadlessAudio&) = delete;
  HeadlessAudio& operator=(const HeadlessAudio&) = delete;

  void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
  void PlayScheduled(const AudioSource& source, const AudioClip& clip, float volume, bool loop, double dspTime,
                     float offset) override;
  void SetScheduledEnd(const AudioSource& source, double dspTime) override;
  void Seek(const AudioSource& source, float position) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
  void PlayStream(const AudioSource& source, std::shared_ptr<AudioStream> stream, float volume) override;
  void Stop(const AudioSource& source) override;
  void SetVolume(const AudioSource& source, float volume) override;
  void SetPitch(const AudioSource& source, float pitch) override;
  void SetPaused(const AudioSource& source, bool paused) override;
  void SetListenerVolume(float volume) override;
  void SetListenerPause(bool paused) override;

  const std::vector<AudioEvent>& events() const { return _events; }
  // The events as ToString() lines, optionally only those of one kind.
  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(AudioEvent::Kind kind) const;
  void Clear() { _events.clear(); }
  // Mixes `frames` frames of the streams that sound now (not paused, listener not
  // paused), as a sound card would take them; answers the frames that came from
  // a stream. Stop ends a stream.
  std::size_t PullStreams(std::size_t frames);

 private:
  std::vector<AudioEvent> _events;
  struct Stream {
    std::int64_t source = 0;
    std::shared_ptr<AudioStream> stream;
    bool paused = false;
  };
  std::vector<Stream> _streams;
  std::vector<std::int16_t> _scratch;
  AudioDevice* _previous;
};

}  // namespace Engine
