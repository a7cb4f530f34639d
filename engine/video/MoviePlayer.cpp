/*
 * Builds a full-screen object for each movie and tells the caller how it goes through a shared
 * Progress. PlayFullScreenMovie puts canvas, picture, sound and player together and returns a
 * MoviePlayback; FullScreenMovie's Update then copies the player's time into Progress and destroys
 * the object once it reads ended. Finish and OnDestroy set that flag and MoviePlayback reads it,
 * so the playback still answers after the object has gone. One PlayerState holds the call log and
 * the current movie.
 */
#include "engine/video/MoviePlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace Engine {

namespace {

struct PlayerState {
  std::vector<std::string> calls;
  std::shared_ptr<MoviePlayback> current;
};
PlayerState& State() {
  static PlayerState state;
  return state;
}

UI::RectTransform& Stretched(SceneObject& object) {
  auto& rt = object.AddComponent<UI::RectTransform>();
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetSizeDelta({0, 0});
  return rt;
}

}  // namespace

// Done also when the movie object is gone, whatever took it away; _Opened stays false for a file
// that could not be played.
bool MoviePlayback::IsDone() const { return !_Opened || _Progress->ended || !_Movie; }

bool MoviePlayback::Played() const { return _Opened && !_Progress->failed; }

double MoviePlayback::TimeLeft() const {
  if (IsDone()) return 0;
  const VideoPlayer* player = _Movie->player();
  return std::max(0.0, _Length - (player != nullptr ? player->time() : _Progress->time));
}

void FullScreenMovie::Fit() {
  UI::RectTransform* picture = _Picture.Get();
  VideoPlayer* player = _Player.Get();
  if (picture == nullptr || player == nullptr || !player->clip()) return;
  const int sw = UI::Screen::width(), sh = UI::Screen::height();
  // Nothing to do until the screen changes; the fitted size starts at 0 x 0, so the first call
  // goes through.
  if (sw == _FittedWidth && sh == _FittedHeight) return;
  _FittedWidth = sw;
  _FittedHeight = sh;
  const float w = static_cast<float>(std::max(player->clip()->width(), 1));
  const float h = static_cast<float>(std::max(player->clip()->height(), 1));
  // A 160 x 60 movie on a 540 x 960 screen has factors 3.375 and 16: AspectFit takes the smaller
  // for 540 x 202.5, AspectFill the larger for 2560 x 960.
  const float fx = static_cast<float>(sw) / w, fy = static_cast<float>(sh) / h;
  Vector2 size(w, h);
  switch (_Scaling) {
    case FullScreenMovieScalingMode::None: break;
    case FullScreenMovieScalingMode::AspectFit: size = Vector2(w, h) * std::min(fx, fy); break;
    case FullScreenMovieScalingMode::AspectFill: size = Vector2(w, h) * std::max(fx, fy); break;
    case FullScreenMovieScalingMode::Fill: size = Vector2(static_cast<float>(sw), static_cast<float>(sh)); break;
  }
  picture->SetSizeDelta(size);
}

void FullScreenMovie::Update() {
  VideoPlayer* player = _Player.Get();
  // Finish sets ended, so the branch below returns before the missing player is used.
  if (player == nullptr) Finish(true);
  if (_Progress->ended) {
    Destroy(gameObject());
    return;
  }
  Fit();
  _Progress->time = player->time();
  // No controls are drawn: a mode that has them lets a press or the back key end the movie.
  const bool cancellable = _Controls != FullScreenMovieControlMode::Hidden;
  if (cancellable && (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Escape))) {
    player->Stop();
    Finish(false);
    Destroy(gameObject());
  }
}

// Called from the player's notices too: the object goes in the next step, not under the player's feet.
void FullScreenMovie::Finish(bool failed) {
  // The first ending counts: a later notice cannot turn a played movie into a failed one, or back.
  if (_Progress->ended) return;
  _Progress->ended = true;
  _Progress->failed = failed;
}

void FullScreenMovie::OnDestroy() {
  // A movie taken down from outside ends without being marked as failed.
  if (_Progress) _Progress->ended = true;
}

std::shared_ptr<MoviePlayback> Handheld::PlayFullScreenMovie(const std::string& path, const Color& background,
                                                             FullScreenMovieControlMode controlMode,
                                                             FullScreenMovieScalingMode scalingMode) {
  PlayerState& state = State();
  state.calls.push_back("PlayFullScreenMovie(" + path + ")");
  auto playback = std::make_shared<MoviePlayback>();
  playback->_Path = path;
  playback->_ControlMode = controlMode;
  auto clip = VideoClip::Load(path);
  playback->_Length = clip->length();

  auto root = SceneObject::Create("FullScreenMovie");
  root->DontDestroyOnLoad();
  Stretched(*root);
  auto& canvas = root->AddComponent<UI::Canvas>();
  canvas.SetSortingOrder(32767);  // over every other screen
  auto& back = root->AddComponent<UI::Image>();
  back.SetColor(background);  // also takes every press, so nothing below reacts
  auto picture = SceneObject::Create("Picture", root.Get());
  auto& rt = picture->AddComponent<UI::RectTransform>();
  rt.SetAnchorMin({0.5f, 0.5f});
  rt.SetAnchorMax({0.5f, 0.5f});
  auto& image = picture->AddComponent<UI::RawImage>();
  image.SetRaycastTarget(false);
  // A clip that did not open has size 0, and the texture is still made at least one pixel each
  // way.
  auto texture = std::make_shared<UI::Texture2D>(std::max(clip->width(), 1), std::max(clip->height(), 1));
  texture->name = clip->name();
  image.SetTexture(texture);
  root->AddComponent<AudioSource>().SetPlayOnAwake(false);

  auto& movie = root->AddComponent<FullScreenMovie>();
  movie._Progress = playback->_Progress;
  movie._Scaling = scalingMode;
  movie._Controls = controlMode;
  movie._Picture = &rt;
  auto& player = root->AddComponent<VideoPlayer>();
  player.playOnAwake = false;
  player.renderMode = VideoRenderMode::RenderTexture;
  player.targetTexture = texture;
  movie._Player = &player;
  // The handlers hold a Ref and test it, as a notice may come after the movie object is gone. They
  // are added before SetClip and Play so that an error raised there is heard.
  const Ref<FullScreenMovie> self(&movie);
  player.loopPointReached.Add([self](VideoPlayer&) {
    if (self) self->Finish(false);
  });
  player.errorReceived.Add([self](VideoPlayer&, const std::string&) {
    if (self) self->Finish(true);
  });
  player.SetClip(clip);
  playback->_Movie = &movie;
  // Play runs even for an unplayable clip, so that the player can report the reason. The screen is
  // then taken down at once, and state.current is left as it was.
  player.Play();
  playback->_Opened = clip->IsPlayable();
  if (!playback->_Opened) {
    if (root) Destroy(*root);
    return playback;
  }
  // Sized here too, so the picture need not wait for the first Update.
  movie.Fit();
  state.current = playback;
  return playback;
}

std::shared_ptr<const MoviePlayback> Handheld::Current() {
  PlayerState& state = State();
  // A finished movie is let go when someone asks, not when it ends.
  if (state.current && state.current->IsDone()) state.current = nullptr;
  return state.current;
}

const std::vector<std::string>& Handheld::CallLog() { return State().calls; }

void Handheld::ResetForTests() {
  PlayerState& state = State();
  if (state.current && state.current->_Movie) Destroy(state.current->_Movie->gameObject());
  state = PlayerState{};
}

}  // namespace Engine
