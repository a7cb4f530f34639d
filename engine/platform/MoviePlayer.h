// The full-screen movie player. Play checks that the file is an MP4 (an ISO
// media file opening with "ftyp") and reads its length from the movie header
// ("moov"/"mvhd"); it then plays for that many seconds of real time and the
// returned playback reads as done once they have passed, so a routine awaits it
// (co_await playback). A missing file or one that is not an MP4 gives a playback
// that is done at once with Played() false. There are no real pixels here: a
// presenter (the window's placeholder) is told when a movie opens, and reads
// Current() each frame. Tests script the length (ScriptLength) and read the
// call log. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

class MoviePlayback {
 public:
  bool IsDone() const;
  bool Played() const { return _Played; }
  const std::string& Path() const { return _Path; }
  double Length() const { return _Length; }
  double TimeLeft() const;
  FullScreenMovieControlMode ControlMode() const { return _ControlMode; }

 private:
  friend class Handheld;
  std::string _Path;
  bool _Played = false;
  double _Length = 0;
  double _EndsAt = 0;  // real time
  FullScreenMovieControlMode _ControlMode = FullScreenMovieControlMode::Hidden;
};

class MoviePresenter {
 public:
  virtual ~MoviePresenter() = default;
  virtual void OpenMovie(const MoviePlayback& playback) = 0;
};

class Handheld {
 public:
  static std::shared_ptr<MoviePlayback> PlayFullScreenMovie(const std::string& path, const Color& background,
                                                            FullScreenMovieControlMode controlMode,
                                                            FullScreenMovieScalingMode scalingMode);
  // The movie playing now, or null.
  static std::shared_ptr<const MoviePlayback> Current();

  static void SetPresenter(MoviePresenter* presenter);
  // Later plays of an MP4 last this long (real seconds) instead of the header's length.
  static void ScriptLength(std::optional<double> seconds);
  static const std::vector<std::string>& CallLog();
  static void ResetForTests();
};

// The length in seconds of an MP4 from its header boxes; nullopt when the bytes
// are not an MP4 or its movie header is missing or damaged. ReadMp4LengthFile
// reads only the box headers and the movie header of a file.
std::optional<double> ReadMp4Length(std::span<const std::uint8_t> bytes);
std::optional<double> ReadMp4LengthFile(const std::string& path);

}  // namespace Engine
