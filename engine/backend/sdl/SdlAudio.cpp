#include "engine/backend/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr int kChannels = 16;

int Volume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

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
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
  audio->_previous = AudioDevice::Current();
  AudioDevice::SetCurrent(audio.get());
  audio->SetListenerVolume(AudioListener::volume());
  if (AudioListener::pause()) audio->SetListenerPause(true);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (AudioDevice::Current() == this) AudioDevice::SetCurrent(_previous);
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
  for (auto& [id, chunk] : _clips) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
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
  Mix_Volume(channel, Volume(volume));
  if (static_cast<std::size_t>(channel) < _channels.size()) _channels[static_cast<std::size_t>(channel)] = Channel{};
  return true;
}

void SdlAudio::StopAll() { Mix_HaltChannel(-1); }

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
  auto it = _clips.find(clip.id());
  if (it != _clips.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  const Bytes& data = clip.data();
  if (!data.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) Log::Warning("can not decode sound " + clip.name());
  }
  _clips[clip.id()] = chunk;
  return chunk;
}

void SdlAudio::Start(const AudioSource& source, const AudioClip& clip, float volume, float scale, bool loop, bool main) {
  Mix_Chunk* chunk = Chunk(clip);
  if (chunk == nullptr) return;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size()) return;
  Mix_Volume(channel, Volume(volume * scale));
  // The mixer's pause holds only the channels playing when it began.
  if (AudioListener::pause()) Mix_Pause(channel);
  _channels[static_cast<std::size_t>(channel)] = Channel{source.InstanceId(), scale, main};
}

void SdlAudio::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source == source.InstanceId() && _channels[c].main) {
      Mix_HaltChannel(static_cast<int>(c));
      _channels[c] = Channel{};
    }
  }
  Start(source, clip, volume, 1.0f, loop, true);
}

void SdlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
  // Kept as a scale of the source's volume, so that a later change carries over.
  const float base = source.volume();
  Start(source, clip, base, base > 0.0f ? volume / base : 0.0f, false, false);
}

void SdlAudio::Stop(const AudioSource& source) {
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source != source.InstanceId()) continue;
    Mix_HaltChannel(static_cast<int>(c));
    _channels[c] = Channel{};
  }
}

void SdlAudio::SetPaused(const AudioSource& source, bool paused) {
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source != source.InstanceId()) continue;
    if (paused) {
      Mix_Pause(static_cast<int>(c));
    } else if (!AudioListener::pause()) {
      Mix_Resume(static_cast<int>(c));
    }
  }
}

void SdlAudio::SetVolume(const AudioSource& source, float volume) {
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source == source.InstanceId()) Mix_Volume(static_cast<int>(c), Volume(volume * _channels[c].scale));
  }
}

void SdlAudio::SetListenerVolume(float volume) { Mix_MasterVolume(Volume(volume)); }

void SdlAudio::SetListenerPause(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

int SdlAudio::ChannelsOf(const AudioSource& source) const {
  int count = 0;
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source == source.InstanceId() && Mix_Playing(static_cast<int>(c)) != 0) ++count;
  }
  return count;
}

}  // namespace Engine
