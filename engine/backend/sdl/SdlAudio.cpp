#include "engine/backend/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Sound libraries print their own complaints on a machine without a sound card; the
// game says once that it runs silently instead.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  std::string error;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!error.empty()) {
    Log::Info("no audio device, sound is off (" + error + ")");
    return nullptr;
  }
  Mix_AllocateChannels(16);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Load(const std::string& name, const Bytes& data) {
  if (data.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    Log::Warning("can not decode sound " + name);
    return false;
  }
  if (auto it = _chunks.find(name); it != _chunks.end()) Mix_FreeChunk(it->second);
  _chunks[name] = chunk;
  return true;
}

bool SdlAudio::Play(const std::string& name, float volume) {
  auto it = _chunks.find(name);
  if (it == _chunks.end()) return false;
  const int channel = Mix_PlayChannel(-1, it->second, 0);
  if (channel < 0) return false;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  return true;
}

void SdlAudio::StopAll() { Mix_HaltChannel(-1); }

}  // namespace Engine
