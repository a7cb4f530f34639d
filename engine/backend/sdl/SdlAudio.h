// SdlAudio: sound through SDL2_mixer. Open() answers nullptr (and logs one info line)
// when no audio device opens, so a machine without sound runs silently. Sounds are
// WAV or OGG bytes, decoded once and kept by name (Load, Play) or by clip (the
// sources' AudioDevice calls); playing an unknown or undecodable sound does nothing.
// While it lives it is the current AudioDevice. Pitch is not applied (the mixer
// has no resampling per channel); volume is per channel.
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
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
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
  void Start(const AudioSource& source, const AudioClip& clip, float volume, float scale, bool loop, bool main);

  // Who started what plays on each channel, so a stop or a volume change never
  // reaches a channel that another source took over since.
  struct Channel {
    std::int64_t source = 0;
    float scale = 1.0f;  // one-shot volume over the source's volume
    bool main = false;
  };
  std::map<std::string, Mix_Chunk*> _chunks;
  std::map<std::int64_t, Mix_Chunk*> _clips;
  std::vector<Channel> _channels;
  AudioDevice* _previous = nullptr;
};

}  // namespace Engine
