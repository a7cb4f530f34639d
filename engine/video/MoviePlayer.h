// The full-screen movie player. PlayFullScreenMovie plays a movie file over
// everything else: a canvas above every other screen, filled with the background
// colour, with the picture scaled as the scaling mode says (AspectFit: the whole
// picture, letterboxed, aspect kept; AspectFill: the screen covered, aspect kept;
// Fill: stretched; None: pixel for pixel) and its sound through a source of its
// own. The returned playback reads as done once the movie has ended, so a routine
// awaits it (co_await playback). No controls are drawn: Hidden cannot be
// skipped or cancelled; the other modes end the movie on a pointer press or the
// back key. A file that cannot be played gives a playback that is done at
// once with Played() false (the player logs why); one that turns out damaged
// while playing ends there, also with Played() false. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {

class VideoPlayer;
namespace UI {
class RectTransform;
}

enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

class FullScreenMovie;

class MoviePlayback {
 public:
  bool IsDone() const;
  bool Played() const;
  const std::string& Path() const { return _Path; }
  double Length() const { return _Length; }
  double TimeLeft() const;
  FullScreenMovieControlMode ControlMode() const { return _ControlMode; }

  // What the showing component reports while the movie plays.
  struct Progress {
    double time = 0;
    bool ended = false;
    bool failed = false;
  };

 private:
  friend class Handheld;
  std::string _Path;
  bool _Opened = false;
  double _Length = 0;
  FullScreenMovieControlMode _ControlMode = FullScreenMovieControlMode::Hidden;
  std::shared_ptr<Progress> _Progress = std::make_shared<Progress>();
  Ref<FullScreenMovie> _Movie;
};

// The object that shows one full-screen movie; it destroys itself at the end.
class FullScreenMovie : public Component {
 public:
  VideoPlayer* player() const { return _Player.Get(); }

 protected:
  void OnDestroy() override;

 private:
  friend class Handheld;
  void Update() override;
  void Fit();
  void Finish(bool failed);

  Ref<VideoPlayer> _Player;
  Ref<UI::RectTransform> _Picture;
  std::shared_ptr<MoviePlayback::Progress> _Progress;
  FullScreenMovieScalingMode _Scaling = FullScreenMovieScalingMode::AspectFit;
  FullScreenMovieControlMode _Controls = FullScreenMovieControlMode::Hidden;
  int _FittedWidth = 0, _FittedHeight = 0;
};

class Handheld {
 public:
  static std::shared_ptr<MoviePlayback> PlayFullScreenMovie(const std::string& path, const Color& background,
                                                            FullScreenMovieControlMode controlMode,
                                                            FullScreenMovieScalingMode scalingMode);
  // The movie playing now, or null.
  static std::shared_ptr<const MoviePlayback> Current();
  static const std::vector<std::string>& CallLog();
  // Ends a movie that plays and forgets the calls (tests).
  static void ResetForTests();
};

}  // namespace Engine
