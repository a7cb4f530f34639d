#include "engine/backend/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("no audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
