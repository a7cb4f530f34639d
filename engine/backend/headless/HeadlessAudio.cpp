#include "engine/backend/headless/HeadlessAudio.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

const char* KindName(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play: return "Play";
    case AudioEvent::Kind::PlayOneShot: return "PlayOneShot";
    case AudioEvent::Kind::Stop: return "Stop";
    case AudioEvent::Kind::Volume: return "Volume";
    case AudioEvent::Kind::Pitch: return "Pitch";
    case AudioEvent::Kind::ListenerVolume: return "ListenerVolume";
    case AudioEvent::Kind::ListenerPause: return "ListenerPause";
    case AudioEvent::Kind::Pause: return "Pause";
    case AudioEvent::Kind::PlayScheduled: return "PlayScheduled";
    case AudioEvent::Kind::ScheduledEnd: return "ScheduledEnd";
    case AudioEvent::Kind::Seek: return "Seek";
    case AudioEvent::Kind::PlayStream: return "PlayStream";
  }
  return "?";
}

}  // namespace

std::string AudioEvent::ToString() const {
  if (kind == Kind::ListenerVolume) return std::string(KindName(kind)) + " " + Number(value);
  if (kind == Kind::ListenerPause) return std::string(KindName(kind)) + (value != 0.0f ? " on" : " off");
  std::string line = std::string(KindName(kind)) + " " + source;
  if (kind == Kind::Stop) return line;
  if (kind == Kind::Pause) return line + (value != 0.0f ? " on" : " off");
  if (kind == Kind::ScheduledEnd) return line + " " + Number(static_cast<float>(at));
  if (kind == Kind::PlayScheduled) {
    line += " " + clip + " " + Number(value) + " at " + Number(static_cast<float>(at)) + " from " + Number(offset);
    return loop ? line + " loop" : line;
  }
  if (kind == Kind::Play || kind == Kind::PlayOneShot) line += " " + clip;
  line += " " + Number(value);
  if (loop) line += " loop";
  return line;
}

HeadlessAudio::HeadlessAudio() : _previous(AudioDevice::Current()) {
  AudioListener::ResetForTests();
  AudioDevice::SetCurrent(this);
}

HeadlessAudio::~HeadlessAudio() {
  if (AudioDevice::Current() == this) AudioDevice::SetCurrent(_previous);
}

void HeadlessAudio::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  std::erase_if(_streams, [&source](const Stream& s) { return s.source == source.InstanceId(); });
  _events.push_back({AudioEvent::Kind::Play, source.gameObject().Name(), clip.name(), volume, loop});
}

void HeadlessAudio::PlayScheduled(const AudioSource& source, const AudioClip& clip, float volume, bool loop,
                                  double dspTime, float offset) {
  AudioEvent e{AudioEvent::Kind::PlayScheduled, source.gameObject().Name(), clip.name(), volume, loop};
  e.at = dspTime;
  e.offset = offset;
  _events.push_back(e);
}

void HeadlessAudio::SetScheduledEnd(const AudioSource& source, double dspTime) {
  AudioEvent e{AudioEvent::Kind::ScheduledEnd, source.gameObject().Name(), {}, 0.0f, false};
  e.at = dspTime;
  _events.push_back(e);
}

void HeadlessAudio::Seek(const AudioSource& source, float position) {
  _events.push_back({AudioEvent::Kind::Seek, source.gameObject().Name(), {}, position, false});
}

void HeadlessAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
  _events.push_back({AudioEvent::Kind::PlayOneShot, source.gameObject().Name(), clip.name(), volume, false});
}

void HeadlessAudio::PlayStream(const AudioSource& source, std::shared_ptr<AudioStream> stream, float volume) {
  std::erase_if(_streams, [&source](const Stream& s) { return s.source == source.InstanceId(); });
  _events.push_back({AudioEvent::Kind::PlayStream, source.gameObject().Name(), {}, volume, false});
  if (stream) _streams.push_back({source.InstanceId(), std::move(stream), false});
}

std::size_t HeadlessAudio::PullStreams(std::size_t frames) {
  if (AudioListener::pause()) return 0;
  std::size_t got = 0;
  for (Stream& s : _streams) {
    if (s.paused) continue;
    _scratch.resize(frames * static_cast<std::size_t>(s.stream->channels()));
    got += s.stream->Read(_scratch.data(), frames);
  }
  return got;
}

void HeadlessAudio::Stop(const AudioSource& source) {
  std::erase_if(_streams, [&source](const Stream& s) { return s.source == source.InstanceId(); });
  _events.push_back({AudioEvent::Kind::Stop, source.gameObject().Name(), {}, 0.0f, false});
}

void HeadlessAudio::SetVolume(const AudioSource& source, float volume) {
  _events.push_back({AudioEvent::Kind::Volume, source.gameObject().Name(), {}, volume, false});
}

void HeadlessAudio::SetPitch(const AudioSource& source, float pitch) {
  _events.push_back({AudioEvent::Kind::Pitch, source.gameObject().Name(), {}, pitch, false});
}

void HeadlessAudio::SetListenerVolume(float volume) {
  _events.push_back({AudioEvent::Kind::ListenerVolume, {}, {}, volume, false});
}

void HeadlessAudio::SetPaused(const AudioSource& source, bool paused) {
  for (Stream& s : _streams)
    if (s.source == source.InstanceId()) s.paused = paused;
  _events.push_back({AudioEvent::Kind::Pause, source.gameObject().Name(), {}, paused ? 1.0f : 0.0f, false});
}

void HeadlessAudio::SetListenerPause(bool paused) {
  _events.push_back({AudioEvent::Kind::ListenerPause, {}, {}, paused ? 1.0f : 0.0f, false});
}

std::vector<std::string> HeadlessAudio::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(_events.size());
  for (const auto& e : _events) lines.push_back(e.ToString());
  return lines;
}

std::vector<std::string> HeadlessAudio::Lines(AudioEvent::Kind kind) const {
  std::vector<std::string> lines;
  for (const auto& e : _events) {
    if (e.kind == kind) lines.push_back(e.ToString());
  }
  return lines;
}

}  // namespace Engine
