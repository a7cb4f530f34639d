/*
 * Plays a clip by keeping its own clock and copying the decoder's frame due at that time into a
 * texture. Play calls Begin for the texture, sound stream and decoder, then Show for the first
 * picture; Update advances the clock, calls Show again and chooses between going on, Fail and End.
 * Fail, an end without looping, a new clip and disabling all go through Stop.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {

namespace {
// Holds raw pointers, so a player must be erased before it dies; OnDisable and OnDestroy both do
// it.
std::vector<VideoPlayer*>& Enabled() {
  static std::vector<VideoPlayer*> players;
  return players;
}
// How long the main thread waits for a frame that is due: the first one of a
// playing, and one a busy decoder has not finished (never long enough to stall
// a frame noticeably, never a hang).
constexpr double kFirstFrameWait = 0.5;
constexpr double kFrameWait = 0.1;
}  // namespace

// Defined here because the header only forward-declares VideoDecoder, and unique_ptr needs the
// whole type to destroy it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

const std::vector<VideoPlayer*>& VideoPlayer::enabledPlayers() { return Enabled(); }

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void VideoPlayer::SetTargetAudioSource(AudioSource* source) { _audioSource = source; }

AudioSource* VideoPlayer::Output() const {
  if (audioOutputMode != VideoAudioOutputMode::AudioSource) return nullptr;
  if (_audioSource) return _audioSource.Get();
  return GetComponent<AudioSource>();
}

const std::shared_ptr<UI::Texture>& VideoPlayer::texture() const { return _shown; }

bool VideoPlayer::DrawsOn(const Camera& camera) const {
  if (renderMode != VideoRenderMode::CameraFarPlane && renderMode != VideoRenderMode::CameraNearPlane) return false;
  if (!_shown || !isActiveAndEnabled()) return false;
  const Camera* target = targetCamera ? targetCamera.Get() : Camera::main();
  return target == &camera;
}

void VideoPlayer::Play() {
  if (!isActiveAndEnabled()) return;
  if (_playing) {
    if (!_paused) return;
    _paused = false;
    // While the game's clock stands the source stays paused; Update resumes it once time moves.
    if (AudioSource* source = Output(); source != nullptr && _stream && !_held) source->UnPause();
    return;
  }
  if (!Begin()) return;
  _playing = true;
  _paused = false;
  Show(kFirstFrameWait);
}

void VideoPlayer::Pause() {
  if (!_playing || _paused) return;
  _paused = true;
  if (AudioSource* source = Output(); source != nullptr && _stream) source->Pause();
}

void VideoPlayer::Stop() {
  const bool was = _playing;
  _playing = false;
  _paused = false;
  _held = false;
  _decoder.reset();
  _time = 0;
  if (was && _stream) {
    // The source may have been given another stream since; that one is left playing. The last
    // picture stays in _shown.
    if (AudioSource* source = Output(); source != nullptr && source->stream() == _stream) source->Stop();
  }
  _stream.reset();
}

bool VideoPlayer::Begin() {
  if (!_clip) {
    Log::Warning("VideoPlayer on " + gameObject().Name() + " has no clip to play");
    return false;
  }
  if (!_clip->IsPlayable()) {
    Fail(_clip->error());
    return false;
  }
  const int w = _clip->width(), h = _clip->height();
  std::shared_ptr<UI::Texture> target = renderMode == VideoRenderMode::RenderTexture ? targetTexture : nullptr;
  if (!target) {
    // A texture of the right size is kept, so replays and loops make no new one.
    if (!_ownTexture || _ownTexture->width() != w || _ownTexture->height() != h) {
      _ownTexture = std::make_shared<UI::Texture2D>(w, h);
      _ownTexture->name = _clip->name();
    }
    target = _ownTexture;
  } else if (target->width() != w || target->height() != h) {
    target->Resize(w, h);
  }
  _shown = std::move(target);
  _frame.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  _stream.reset();
  AudioSource* source = _clip->hasAudio() ? Output() : nullptr;
  if (source != nullptr) {
    const AudioDevice* device = AudioDevice::Current();
    _stream = std::make_shared<AudioStream>(device != nullptr ? device->SampleRate() : 44100,
                                            device != nullptr ? device->ChannelCount() : 2);
  }
  // On a loop the old decoder lives until the new one is built; it holds its own stream, so its
  // sound cannot mix into the new one.
  _decoder = std::make_unique<VideoDecoder>(_clip->originalPath(), _clip->info(), _stream);
  _time = 0;
  _framesShown = 0;
  _held = false;
  if (source != nullptr) source->PlayStream(_stream);
  return true;
}

void VideoPlayer::Show(double wait) {
  if (!_decoder || !_shown) return;
  // A negative answer leaves the picture and the count as they were. A 0.3 s step over a 10 fps
  // clip counts one frame, the newest; the older ones are dropped.
  if (_decoder->Take(_time, wait, _frame.data()) >= 0) {
    _shown->LoadRawRgba(_frame.data());
    ++_framesShown;
  }
}

void VideoPlayer::Fail(const std::string& why) {
  const std::string path = _clip ? _clip->originalPath() : std::string();
  // Must come before Stop, which clears the _playing that picks the wording.
  Log::Error("The video \"" + path + "\" " + (_playing ? "stopped playing: " : "cannot be played: ") + why);
  Stop();
  errorReceived.Raise(*this, why);
}

void VideoPlayer::End() {
  // Begin without Stop keeps _playing set. Time past the end is not carried over: the new round
  // starts at 0.
  if (isLooping && Begin()) {
    Show(kFirstFrameWait);
    loopPointReached.Raise(*this);
    return;
  }
  Stop();
  loopPointReached.Raise(*this);
}

void VideoPlayer::Update() {
  if (!_playing || _paused || !_decoder) return;
  const float dt = Time::deltaTime();
  // The game's clock stands (time scale 0): the picture and the sound hold.
  const bool hold = !(dt > 0);
  if (hold != _held && _stream) {
    if (AudioSource* source = Output(); source != nullptr) hold ? source->Pause() : source->UnPause();
  }
  _held = hold;
  if (hold) return;
  _time += dt;
  Show(kFrameWait);
  // Asked only once every frame was taken, so the pictures decoded before the damage are still
  // shown.
  const std::string error = _decoder->Ended() ? _decoder->Error() : std::string();
  if (!error.empty()) {
    Fail(error);
    return;
  }
  const double length = _clip->length();
  // A clip of unknown length (0) ends when the clock passes its last decoded frame.
  if ((length > 0 && _time >= length) || (_decoder->Ended() && _time >= _decoder->DecodedUntil())) End();
}

void VideoPlayer::OnEnable() {
  Enabled().push_back(this);
  if (playOnAwake && _clip) Play();
}

void VideoPlayer::OnDisable() {
  std::erase(Enabled(), this);
  Stop();
}

// Harmless after OnDisable: the erase finds nothing and Stop has nothing left to end.
void VideoPlayer::OnDestroy() {
  std::erase(Enabled(), this);
  Stop();
}

}  // namespace Engine
