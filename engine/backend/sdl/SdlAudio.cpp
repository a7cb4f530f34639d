/*
 * Plays clips, named sounds and streams on a fixed set of SDL2_mixer channels, with one record per
 * channel in _channels saying which source owns it. Clip playback runs through Start, which
 * decodes by way of Chunk, takes a free channel and writes the record; later calls find their
 * channels by the source's id in those records. A record outlives its sound: it stays until the
 * channel is reused or its source is halted, so whether something still sounds is asked of the
 * mixer. Delayed starts wait in _scheduled until Pump runs. Chunks and streams must outlive the
 * mixer's use of them, which sets the order of halting, freeing and clearing throughout.
 */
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
#include "engine/audio/AudioStream.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"

namespace Engine {

namespace {
constexpr int kChannels = 16;

// Clamps before scaling to the mixer's 0 to 128 range: 0.5 gives 64, and 7.0 gives 128.
int Volume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// On the mixer's thread: the stream's samples replace the looped silence.
void StreamEffect(int, void* buffer, int length, void* stream) {
  auto& s = *static_cast<AudioStream*>(stream);
  // One frame is a sample for each channel, so a 4096-byte stereo buffer asks the stream for 4096
  // / 4 = 1024 frames.
  const auto frame = static_cast<std::size_t>(s.channels()) * sizeof(std::int16_t);
  s.Read(static_cast<std::int16_t*>(buffer), static_cast<std::size_t>(length) / frame);
}

// Sound libraries print their own complaints on a machine without a sound card; the
// game says once that it runs silently instead.
class QuietStderr {
 public:
  // Works on the descriptor, not on a C or C++ stream, so it also silences libraries that write to
  // it directly. It affects the whole process until the destructor runs.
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
  // A copy would restore and close the same saved descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  std::string error;
  {
    // The error text is gathered inside this scope and logged after it, when stderr is back in
    // place.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
    } else if (const QualitySettings& q = QualitySettings::Current();
               Mix_OpenAudio(q.OutputRate(), MIX_DEFAULT_FORMAT, q.OutputChannels(), q.OutputBufferFrames()) != 0) {
      error = Mix_GetError();
      // Balances the SDL_InitSubSystem above, since no object exists whose destructor would do it.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!error.empty()) {
    Log::Info("no audio device, sound is off (" + error + ")");
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)));
  Uint16 format = 0;
  // The device may open with another rate or channel count than was asked for, so the real values
  // are read back; PlayStream compares streams against them.
  Mix_QuerySpec(&audio->_rate, &format, &audio->_channelCount);
  // Streams are 16-bit, as the mixer was opened.
  audio->_silenceData.assign(4096 * static_cast<std::size_t>(std::max(audio->_channelCount, 1)) * 2, 0);
  // The chunk points into _silenceData without copying it, so that vector must not be resized or
  // freed while the chunk exists. For stereo it holds 4096 * 2 * 2 = 16384 bytes.
  audio->_silence = Mix_QuickLoad_RAW(audio->_silenceData.data(), static_cast<Uint32>(audio->_silenceData.size()));
  audio->_previous = AudioDevice::Current();
  AudioDevice::SetCurrent(audio.get());
  // The listener may have been set before this device existed, so its volume and pause are applied
  // now.
  audio->SetListenerVolume(AudioListener::volume());
  if (AudioListener::pause()) audio->SetListenerPause(true);
  return audio;
}

// Effects come off first, because they read streams that the channel records own. Then all
// channels halt before any chunk is freed, and partial chunks go before the clips whose samples
// they point into.
SdlAudio::~SdlAudio() {
  if (AudioDevice::Current() == this) AudioDevice::SetCurrent(_previous);
  for (std::size_t c = 0; c < _channels.size(); ++c)
    if (_channels[c].stream) Mix_UnregisterAllEffects(static_cast<int>(c));
  Mix_HaltChannel(-1);
  for (Channel& c : _channels)
    if (c.part != nullptr) Mix_FreeChunk(c.part);
  if (_silence != nullptr) Mix_FreeChunk(_silence);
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
  // The 1 makes the mixer close rw, on failure too. The decoded chunk has its own samples, so data
  // need not outlive the call.
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    Log::Warning("can not decode sound " + name);
    return false;
  }
  // Reached only after the new bytes decoded, so a failed reload keeps the old sound. Freeing a
  // chunk also stops any channel still playing it.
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
  if (static_cast<std::size_t>(channel) < _channels.size()) {
    if (Mix_Chunk* old = _channels[static_cast<std::size_t>(channel)].part; old != nullptr) Mix_FreeChunk(old);
    // The empty record drops the previous owner's id, so that source's later stop or volume change
    // does not touch this sound.
    _channels[static_cast<std::size_t>(channel)] = Channel{};
  }
  return true;
}

// Leaves the channel records as they are; partial chunks of the halted channels are freed by the
// next Pump or when the channel is reused.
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
  // A failure is stored as nullptr too, so a broken clip is decoded and warned about only once.
  _clips[clip.id()] = chunk;
  return chunk;
}

int SdlAudio::Start(std::int64_t source, const AudioClip& clip, float volume, float scale, bool loop, bool main,
                    float offset) {
  Mix_Chunk* chunk = Chunk(clip);
  if (chunk == nullptr) return -1;
  Mix_Chunk* part = nullptr;
  if (offset > 0.0f) {
    // A start into the clip plays a chunk over the rest of the decoded samples.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const Uint32 frame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    // Whole frames are counted before multiplying by the frame size, so the cut never falls inside
    // a sample: 0.5 s at 44100 Hz, 16-bit stereo, skips 22050 * 4 = 88200 bytes.
    const Uint32 skip = frame == 0 ? 0 : static_cast<Uint32>(static_cast<double>(offset) * rate) * frame;
    if (skip >= chunk->alen) return -1;
    // The part shares the decoded clip's memory instead of copying it; freeing the part leaves
    // those samples alone.
    part = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
    if (part == nullptr) return -1;
  }
  const int channel = Mix_PlayChannel(-1, part != nullptr ? part : chunk, loop && part == nullptr ? -1 : 0);
  // No channel was free, or it has no record. The part has no owner yet, so it is freed here.
  if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size()) {
    if (part != nullptr) Mix_FreeChunk(part);
    return -1;
  }
  // The channel was free: a part it played before is finished with.
  if (Mix_Chunk* old = _channels[static_cast<std::size_t>(channel)].part; old != nullptr) Mix_FreeChunk(old);
  // A channel keeps the volume of its last use, so each start has to set it.
  Mix_Volume(channel, Volume(volume * scale));
  // The mixer's pause holds only the channels playing when it began.
  if (AudioListener::pause()) Mix_Pause(channel);
  _channels[static_cast<std::size_t>(channel)] = Channel{source, scale, main, part, nullptr};
  return channel;
}

void SdlAudio::FreePart(std::size_t c) {
  if (_channels[c].part == nullptr) return;
  // The mixer must let go of the chunk before it is freed.
  Mix_HaltChannel(static_cast<int>(c));
  Mix_FreeChunk(_channels[c].part);
  _channels[c].part = nullptr;
}

void SdlAudio::Halt(std::size_t c) {
  if (_channels[c].stream) Mix_UnregisterAllEffects(static_cast<int>(c));
  Mix_HaltChannel(static_cast<int>(c));
}

void SdlAudio::PlayStream(const AudioSource& source, std::shared_ptr<AudioStream> stream, float volume) {
  // Comes before the checks, so a stream that can not be played still ends the source's earlier
  // main voice.
  HaltMain(source.InstanceId());
  // The effect copies samples without converting them, so rate and channel count must equal the
  // device's.
  if (!stream || _silence == nullptr || stream->rate() != _rate || stream->channels() != _channelCount) return;
  const int channel = Mix_PlayChannel(-1, _silence, -1);
  if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size()) return;
  const auto c = static_cast<std::size_t>(channel);
  if (Mix_Chunk* old = _channels[c].part; old != nullptr) Mix_FreeChunk(old);
  Mix_Volume(channel, Volume(volume));
  if (AudioListener::pause()) Mix_Pause(channel);
  // The record takes shared ownership before the effect gets its raw pointer, which keeps the
  // stream alive while the mixer's thread reads it.
  _channels[c] = Channel{source.InstanceId(), 1.0f, true, nullptr, stream};
  Mix_RegisterEffect(channel, StreamEffect, nullptr, stream.get());
}

// Ends the main voice and any waiting starts, but leaves one-shots playing. The record is cleared
// last, since clearing it may destroy the stream that Halt detaches.
void SdlAudio::HaltMain(std::int64_t source) {
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source == source && _channels[c].main) {
      Halt(c);
      FreePart(c);
      _channels[c] = Channel{};
    }
  }
  std::erase_if(_scheduled, [source](const Scheduled& s) { return s.source == source; });
}

void SdlAudio::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  HaltMain(source.InstanceId());
  Start(source.InstanceId(), clip, volume, 1.0f, loop, true);
}

void SdlAudio::PlayScheduled(const AudioSource& source, const AudioClip& clip, float volume, bool loop, double dspTime,
                             float offset) {
  HaltMain(source.InstanceId());
  Scheduled s;
  s.source = source.InstanceId();
  s.keep = source.clip();
  s.clip = &clip;
  s.volume = volume;
  s.loop = loop;
  s.at = dspTime;
  s.offset = offset;
  _scheduled.push_back(std::move(s));
  // Starts a voice that is already due now instead of at the next frame.
  Pump();
}

void SdlAudio::SetScheduledEnd(const AudioSource& source, double dspTime) {
  for (Scheduled& s : _scheduled)
    if (s.source == source.InstanceId()) s.end = dspTime;
  // Mix_ExpireChannel takes a delay from now, not a clock time: an end 1.5 s ahead becomes 1500
  // ms.
  const double left = dspTime - AudioListener::AudioTime();
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source != source.InstanceId() || !_channels[c].main) continue;
    if (left <= 0.0) {
      Mix_HaltChannel(static_cast<int>(c));
    } else {
      Mix_ExpireChannel(static_cast<int>(c), static_cast<int>(left * 1000.0));
    }
  }
}

void SdlAudio::Seek(const AudioSource& source, float position) {
  for (Scheduled& s : _scheduled)
    if (s.source == source.InstanceId()) s.offset = position;
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source != source.InstanceId() || !_channels[c].main) continue;
    // Started again from the new position; the clip is the source's own.
    if (!source.clip()) return;
    HaltMain(source.InstanceId());
    Start(source.InstanceId(), *source.clip(), source.volume(), 1.0f, source.loop(), true, position);
    // Start may have put the new voice on a later channel; going on would find it there and
    // restart it again.
    return;
  }
}

void SdlAudio::Pump() {
  const double now = AudioListener::AudioTime();
  // Finished partial chunks are found by polling here, on the caller's thread, not from a mixer
  // callback.
  for (std::size_t c = 0; c < _channels.size(); ++c)
    if (_channels[c].part != nullptr && Mix_Playing(static_cast<int>(c)) == 0) FreePart(c);
  for (std::size_t i = 0; i < _scheduled.size();) {
    if (_scheduled[i].at > now) {
      ++i;
      continue;
    }
    // Copied because the erase destroys the entry; the copy's keep holds the source's clip through
    // Start. The index stays put, as the next entry moves into this place.
    const Scheduled s = _scheduled[i];
    _scheduled.erase(_scheduled.begin() + static_cast<std::ptrdiff_t>(i));
    // A negative end means none was set. A voice whose whole span has passed is dropped unplayed.
    if (s.end >= 0.0 && s.end <= now) continue;
    // Late by a frame at most: start that much further in, so the clip keeps time.
    const float offset = s.offset + static_cast<float>(now - s.at);
    const int channel = Start(s.source, *s.clip, s.volume, 1.0f, s.loop, true, offset);
    if (channel >= 0 && s.end >= 0.0) Mix_ExpireChannel(channel, static_cast<int>((s.end - now) * 1000.0));
  }
}

void SdlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
  // Kept as a scale of the source's volume, so that a later change carries over.
  const float base = source.volume();
  // With the source at 0.5 and a volume of 0.25 the scale is 0.5; raising the source to 1.0 later
  // gives 0.5. A source at zero gets scale 0, which avoids dividing by it.
  Start(source.InstanceId(), clip, base, base > 0.0f ? volume / base : 0.0f, false, false);
}

void SdlAudio::Stop(const AudioSource& source) {
  for (std::size_t c = 0; c < _channels.size(); ++c) {
    if (_channels[c].source != source.InstanceId()) continue;
    Halt(c);
    FreePart(c);
    _channels[c] = Channel{};
  }
  std::erase_if(_scheduled, [&source](const Scheduled& s) { return s.source == source.InstanceId(); });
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
    // The mixer counts a paused channel as playing, so waiting voices are included; finished ones
    // are not, though their records remain.
    if (_channels[c].source == source.InstanceId() && Mix_Playing(static_cast<int>(c)) != 0) ++count;
  }
  return count;
}

}  // namespace Engine
