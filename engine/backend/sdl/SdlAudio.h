// SdlAudio: sound through SDL2_mixer. Open() answers nullptr (and logs one info line)
// when no audio device opens, so a machine without sound runs silently. Sounds are
// WAV or OGG bytes, decoded once and kept by name (Load, Play) or by clip (the
// sources' AudioDevice calls); playing an unknown or undecodable sound does nothing.
// While it lives it is the current AudioDevice. Pitch is not applied (the mixer
// has no resampling per channel); volume is per channel. Scheduled starts wait in a
// list that Pump() (once a frame) starts when the audio clock reaches them, so they
// are as exact as the frame, not the sample; scheduled ends are handed to the
// mixer's channel expiry, exact to the millisecond. A stream plays on a channel of
// its own: the channel loops silence and an effect on it puts the stream's
// samples in its place, so the channel's volume, the master volume and pauses
// apply as to any clip.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Bytes.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudio final : public AudioDevice {
 public:
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Load(const std::string& name, const Bytes& data);
  bool Play(const std::string& name, float volume = 1.0f);
  void StopAll();

  void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
  void PlayScheduled(const AudioSource& source, const AudioClip& clip, float volume, bool loop, double dspTime,
                     float offset) override;
  void SetScheduledEnd(const AudioSource& source, double dspTime) override;
  void Seek(const AudioSource& source, float position) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
  void PlayStream(const AudioSource& source, std::shared_ptr<AudioStream> stream, float volume) override;
  int SampleRate() const override { return _rate; }
  int ChannelCount() const override { return _channelCount; }
  // Starts the scheduled voices that are due and frees finished partial chunks.
  void Pump();
  // Whether voices wait to start at a time (Pump starts them).
  bool HasScheduled() const { return !_scheduled.empty(); }
  void Stop(const AudioSource& source) override;
  void SetPaused(const AudioSource& source, bool paused) override;
  void SetVolume(const AudioSource& source, float volume) override;
  void SetPitch(const AudioSource& source, float pitch) override {}
  void SetListenerVolume(float volume) override;
  void SetListenerPause(bool paused) override;

  // Channels now sounding for that source (tests).
  int ChannelsOf(const AudioSource& source) const;

 private:
  SdlAudio() = default;
  // The decoded clip, decoded on first use; nullptr when it does not decode.
  Mix_Chunk* Chunk(const AudioClip& clip);
  // The channel, or -1.
  int Start(std::int64_t source, const AudioClip& clip, float volume, float scale, bool loop, bool main,
            float offset = 0.0f);
  void HaltMain(std::int64_t source);
  void FreePart(std::size_t channel);
  // Halts the channel, taking a stream's effect off it first.
  void Halt(std::size_t channel);

  // Who started what plays on each channel, so a stop or a volume change never
  // reaches a channel that another source took over since.
  struct Channel {
    std::int64_t source = 0;
    float scale = 1.0f;  // one-shot volume over the source's volume
    bool main = false;
    Mix_Chunk* part = nullptr;  // a chunk that starts into a clip, owned here
    std::shared_ptr<AudioStream> stream;  // read by the channel's effect while it plays
  };
  struct Scheduled {
    std::int64_t source = 0;
    const AudioClip* clip = nullptr;  // a source keeps its clip while it is scheduled
    std::shared_ptr<const AudioClip> keep;
    float volume = 1.0f;
    bool loop = false;
    double at = 0.0;
    float offset = 0.0f;
    double end = -1.0;
  };
  std::vector<Scheduled> _scheduled;
  std::map<std::string, Mix_Chunk*> _chunks;
  std::map<std::int64_t, Mix_Chunk*> _clips;
  std::vector<Channel> _channels;
  AudioDevice* _previous = nullptr;
  int _rate = 44100;
  int _channelCount = 2;
  std::vector<std::uint8_t> _silenceData;
  Mix_Chunk* _silence = nullptr;  // what a stream's channel loops under its effect
};

}  // namespace Engine
