// SdlAudio: sound through SDL2_mixer. Open() answers nullptr (and logs one info line)
// when no audio device opens, so a machine without sound runs silently. Sounds are
// WAV or OGG bytes, decoded once and kept by name; playing an unknown or undecodable
// sound does nothing and answers false.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Bytes.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudio {
 public:
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Load(const std::string& name, const Bytes& data);
  bool Play(const std::string& name, float volume = 1.0f);
  void StopAll();

 private:
  SdlAudio() = default;
  std::map<std::string, Mix_Chunk*> _chunks;
};

}  // namespace Engine
