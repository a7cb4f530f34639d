/*
 * Ties a video player to the page's visibility: Awake prepares it, and enabling or disabling the
 * object plays or stops it.
 */
#include "core/loading/SplashVideo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace Tarvo::Framework {

void SplashVideo::Awake() {
  Engine::VideoPlayer* player = GetComponent<Engine::VideoPlayer>();
  if (player == nullptr) player = &gameObject().AddComponent<Engine::VideoPlayer>();
  _VideoPlayer = player;
  player->renderMode = Engine::VideoRenderMode::CameraFarPlane;
  player->playOnAwake = false;
  // Clip is read only here, so it must be set before Awake runs; a later change does not reach the
  // player.
  player->SetClip(Clip);
  player->audioOutputMode = Engine::VideoAudioOutputMode::AudioSource;
  Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
  if (source == nullptr) {
    source = &gameObject().AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
  }
  player->SetTargetAudioSource(source);
}

void SplashVideo::OnEnable() {
  // The reference is empty until Awake has run.
  if (_VideoPlayer) _VideoPlayer->Play();
}

void SplashVideo::OnDisable() {
  if (_VideoPlayer) _VideoPlayer->Stop();
}

}  // namespace Tarvo::Framework
