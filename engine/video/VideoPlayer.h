// VideoPlayer: the component that plays a VideoClip. Play starts it from the
// beginning (or goes on after Pause), Stop ends it; the picture is decoded off
// the main thread and each frame the one that is due is copied into texture():
// the target texture when it renders into one, else a texture of its own that a
// camera plane shows (CameraFarPlane: behind everything the camera draws, fitted
// into its view with the aspect kept; CameraNearPlane: over it). Time runs on
// the game's clock: a time scale of 0 holds the picture and the sound. The
// sound, when the clip has one and the output is AudioSource, goes as a stream
// through the target audio source (or the object's own), so its volume, the
// listener's master volume and pauses apply. A clip that cannot be played, or
// that turns out damaged while playing, ends playback with one error in the log
// and errorReceived; reaching the end raises loopPointReached (and starts again
// when looping). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioSource;
class AudioStream;
class Camera;
class VideoClip;
class VideoDecoder;
namespace UI {
class Texture;
}

enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1 };

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  const std::shared_ptr<VideoClip>& clip() const { return _clip; }
  // Stops what plays; the next Play takes the new clip.
  void SetClip(std::shared_ptr<VideoClip> clip);
  bool playOnAwake = true;
  bool isLooping = false;
  VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
  // The camera whose plane shows the picture; empty: the main camera.
  Ref<Camera> targetCamera;
  // Where RenderTexture puts the picture; empty: the player's own texture.
  std::shared_ptr<UI::Texture> targetTexture;
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::AudioSource;
  // The source the sound goes through; empty: the one on this object, if any.
  void SetTargetAudioSource(AudioSource* source);

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return _playing && !_paused; }
  bool isPaused() const { return _playing && _paused; }
  // Seconds played since the start.
  double time() const { return _time; }
  // The picture shown now; null before a clip has played.
  const std::shared_ptr<UI::Texture>& texture() const;
  // Frames copied into the texture since Play (what a benchmark counts).
  std::int64_t framesShown() const { return _framesShown; }
  // The sound going to the audio source while playing; null without sound.
  const std::shared_ptr<AudioStream>& audioStream() const { return _stream; }

  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&, const std::string&> errorReceived;

  // Whether it draws on that camera's plane now (far or near, as its mode says).
  bool DrawsOn(const Camera& camera) const;
  // Enabled players on active objects, in enabling order: what a backend walks
  // to draw camera planes. Each removes itself when disabled.
  static const std::vector<VideoPlayer*>& enabledPlayers();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Update() override;
  // Starts decoding from the beginning; false (error logged) when it cannot.
  bool Begin();
  void End();
  void Fail(const std::string& why);
  // Copies the frame due now, waiting up to `wait` seconds for it.
  void Show(double wait);
  AudioSource* Output() const;

  std::shared_ptr<VideoClip> _clip;
  std::unique_ptr<VideoDecoder> _decoder;
  std::shared_ptr<UI::Texture> _ownTexture;
  std::shared_ptr<UI::Texture> _shown;  // what texture() answers
  std::shared_ptr<AudioStream> _stream;
  std::vector<std::uint8_t> _frame;  // the frame on its way from the decoder
  Ref<AudioSource> _audioSource;
  double _time = 0;
  std::int64_t _framesShown = 0;
  bool _playing = false;
  bool _paused = false;
  bool _held = false;  // the sound is paused while the game's clock stands
};

}  // namespace Engine
